// The cost of drawing a frame, offscreen at 540 × 960 on Mesa llvmpipe, on a championship
// autopilot run after a minute of play:
//  - the road camera's frame as the renderer draws it (mesh gathering, culling, batching,
//    instanced draws, particles, texts, sprites) beside a bare loop drawing the same meshes
//    one draw call each with a uniform matrix and the same lighting (goal: ratio ≤ 1.5);
//  - the whole frame, interface included, for reference;
//  - heap allocations per steady drawn frame, counted by a counting operator new (goal: 0);
//  - an idle start-menu frame (the car list, the turning preview, the purse, the first run
//    behind them), stepped and drawn, beside the road camera's frame of the championship,
//    timed in alternating blocks, the median of the blocks' ratios (goal ≤ 1.5), and its heap
//    allocations (goal: 0).
// glFinish() ends every timed frame so the GPU work counts. `--png=FILE` also writes the
// championship frame as a PNG. The program prints the figures and exits 1 when a goal is missed.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot.hpp"
#include "boot/Data.hpp"
#include "content/GameScene.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "render/gl_util.hpp"
#include "render/gl_window.hpp"
#include "render/renderer.hpp"
#include "render/scene_camera.hpp"
#include "render/scene_meshes.hpp"
#include "run/MainCamera.hpp"
#include "support/championship.hpp"
#include "support/counting_new.hpp"
#include "support/timings.hpp"

namespace {

constexpr int kW = 540, kH = 960;    // pixels: the portrait window

// A championship run played by the bot without error, in an offscreen GL window.
class Game {
 public:
  explicit Game(std::uint64_t seed) : window_(OpenWindow()), renderer_(window_->glslHeader()), run_(seed) {}
  void Frame() { run_.Frame(); }
  void Draw() { renderer_.Draw(run_.scene(), kW, kH); }
  // Another game's scene through the same renderer (its textures and programs are shared).
  void DrawScene(rt::Scene& scene) { renderer_.Draw(scene, kW, kH); }
  // Whether the interface is drawn; the game plays on with it either way (the player presses
  // its buttons between runs).
  void ShowInterface(bool shown) { renderer_.SetInterfaceDrawn(shown); }
  rt::Scene& scene() { return run_.scene(); }
  const rt::Camera& roadCamera() const { return *run_.game().mainCamera->mainCamera; }
  const std::string& glslHeader() const { return window_->glslHeader(); }

 private:
  static std::unique_ptr<render::GlWindow> OpenWindow() {
    std::string error;
    auto w = render::OpenOffscreenWindow(kW, kH, error);
    if (!w) {
      std::fprintf(stderr, "no offscreen GL context: %s\n", error.c_str());
      std::exit(1);
    }
    return w;
  }
  std::unique_ptr<render::GlWindow> window_;  // the GL context, made before the renderer and kept longer
  render::Renderer renderer_;
  ChampionshipRun run_;
};

Game& Warm() { return WarmedUp<Game>(); }

// The simplest drawing of the same meshes: one draw call per mesh, its matrix, colour and
// lighting switch as uniforms, the same per-vertex lighting as the renderer's shader.
constexpr const char* kBareVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform vec4 uColor;
uniform float uLit;
uniform mat4 uViewProj;
uniform vec3 uSun;
uniform vec2 uLight;
flat out vec4 vColor;
void main() {
  vec3 c0 = uModel[0].xyz, c1 = uModel[1].xyz, c2 = uModel[2].xyz;
  vec3 inv = 1.0 / max(vec3(dot(c0, c0), dot(c1, c1), dot(c2, c2)), vec3(1e-12));
  vec3 n = normalize(mat3(c0, c1, c2) * (aNormal * inv));
  float shade = uLight.x + uLight.y * max(dot(n, uSun), 0.0);
  vColor = vec4(uColor.rgb * mix(1.0, shade, uLit), 1.0);
  gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";
constexpr const char* kBareFragment = R"(
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

class Bare {
 public:
  explicit Bare(Game& game) : camera_(game.roadCamera()) {
    program_ = render::BuildProgram(game.glslHeader(), kBareVertex, kBareFragment);
    uModel_ = glGetUniformLocation(program_, "uModel");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uLit_ = glGetUniformLocation(program_, "uLit");
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uSun_ = glGetUniformLocation(program_, "uSun");
    uLight_ = glGetUniformLocation(program_, "uLight");
    for (int s = 0; s < 3; ++s) {
      const auto v = render::UnitMesh(static_cast<rt::MeshRenderer::Shape>(s));
      counts_[s] = static_cast<GLsizei>(v.size());
      glGenVertexArrays(1, &vaos_[s]);
      glGenBuffers(1, &vbos_[s]);
      glBindVertexArray(vaos_[s]);
      glBindBuffer(GL_ARRAY_BUFFER, vbos_[s]);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(render::MeshVertex)), v.data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(render::MeshVertex), nullptr);
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(render::MeshVertex), reinterpret_cast<void*>(3 * sizeof(float)));
    }
    glBindVertexArray(0);
    // The meshes the road camera sees now (shown, on its layers, within its view), gathered
    // once: the bare loop pays for drawing only.
    const rt::Mat4 viewProj = render::CameraProjection(camera_, static_cast<float>(kW) / kH) * render::CameraView(camera_.gameObject());
    viewProj_ = viewProj;
    const rt::Mat4& m = viewProj;
    const rt::Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
        r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<rt::Vec4, 6> planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (rt::Vec4& p : planes) p /= glm::length(rt::Vec3(p));
    for (const auto& obj : game.scene().objects()) {
      if (!obj->activeInHierarchy() || !(camera_.cullingMask & (1 << obj->layer))) continue;
      const auto* r = obj->GetComponent<rt::MeshRenderer>();
      if (!r || !r->material) continue;
      const rt::Mat4& w = obj->localToWorld();
      const float radius = 0.5f * std::sqrt(glm::dot(rt::Vec3(w[0]), rt::Vec3(w[0])) + glm::dot(rt::Vec3(w[1]), rt::Vec3(w[1])) +
                                            glm::dot(rt::Vec3(w[2]), rt::Vec3(w[2])));
      bool inside = true;
      for (const rt::Vec4& p : planes) inside = inside && glm::dot(p, rt::Vec4(rt::Vec3(w[3]), 1.0f)) >= -radius;
      if (inside) meshes_.push_back({w, r->material->color, r->material->lit ? 1.0f : 0.0f, static_cast<int>(r->shape)});
    }
  }
  ~Bare() {
    glDeleteVertexArrays(3, vaos_.data());
    glDeleteBuffers(3, vbos_.data());
    glDeleteProgram(program_);
  }
  void Draw() {
    glViewport(0, 0, kW, kH);
    glClearColor(0.55f, 0.78f, 0.95f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProj_[0][0]);
    const rt::Vec3 sun = glm::normalize(rt::Vec3(-0.35f, 0.85f, -0.4f));
    glUniform3f(uSun_, sun.x, sun.y, sun.z);
    glUniform2f(uLight_, 0.5f, 0.55f);
    for (const Mesh& mesh : meshes_) {
      glBindVertexArray(vaos_[mesh.shape]);
      glUniformMatrix4fv(uModel_, 1, GL_FALSE, &mesh.model[0][0]);
      glUniform4fv(uColor_, 1, &mesh.color[0]);
      glUniform1f(uLit_, mesh.lit);
      glDrawArrays(GL_TRIANGLES, 0, counts_[mesh.shape]);
    }
    glBindVertexArray(0);
  }
  int meshes() const { return static_cast<int>(meshes_.size()); }

 private:
  struct Mesh {
    rt::Mat4 model;
    rt::Vec4 color;
    float lit;
    int shape;
  };
  const rt::Camera& camera_;
  GLuint program_ = 0;
  GLint uModel_ = -1, uColor_ = -1, uLit_ = -1, uViewProj_ = -1, uSun_ = -1, uLight_ = -1;
  std::array<GLuint, 3> vaos_{}, vbos_{};
  std::array<GLsizei, 3> counts_{};
  rt::Mat4 viewProj_{1.0f};
  std::vector<Mesh> meshes_;
};

int gMeshes = 0;

void BM_RoadFrame(benchmark::State& state) {
  Game& g = Warm();
  g.ShowInterface(false);
  for (auto _ : state) {
    g.Draw();
    glFinish();
  }
  g.ShowInterface(true);
}
BENCHMARK(BM_RoadFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_BareMeshes(benchmark::State& state) {
  Bare bare(Warm());
  gMeshes = bare.meshes();
  for (auto _ : state) {
    bare.Draw();
    glFinish();
  }
}
BENCHMARK(BM_BareMeshes)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_WholeFrame(benchmark::State& state) {
  Game& g = Warm();
  for (auto _ : state) {
    g.Draw();
    glFinish();
  }
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  std::string png;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--png=", 6) == 0) png = argv[i] + 6;
  benchmark::Initialize(&argc, argv);
  TimingCapture reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double sceneNs = reporter.ns("BM_RoadFrame");
  const double bareNs = reporter.ns("BM_BareMeshes");
  const double fullNs = reporter.ns("BM_WholeFrame");

  // Allocations of steady drawn frames (the game stepping between them, as in play): the
  // road camera's pass alone, and the whole frame (which also draws the screens between
  // runs, whose new texts are rasterised once each).
  Game& g = Warm();
  auto allocsPerDraw = [&g](bool interface) {
    g.ShowInterface(interface);
    // Pictures are painted the first time they are drawn: 20 s of play first, so the coin
    // pop-ups have shown their digits and the frames counted are steady ones.
    for (int i = 0; i < 1000; ++i) {
      g.Frame();
      g.Draw();
    }
    const int frames = 500;
    long allocs = 0;
    for (int i = 0; i < frames; ++i) {
      g.Frame();
      const long before = AllocationCount();
      g.Draw();
      allocs += AllocationCount() - before;
    }
    g.ShowInterface(true);
    return static_cast<double>(allocs) / frames;
  };
  const double roadAllocs = allocsPerDraw(false), wholeAllocs = allocsPerDraw(true);

  // The idle start menu against the road frame, in alternating short blocks so the machine's
  // load changes both alike; each block's ratio, then their median.
  IdleStartMenu menu(7);
  auto menuFrame = [&] {
    menu.Frame();
    g.ShowInterface(true);
    g.DrawScene(menu.scene());
    glFinish();
  };
  auto roadFrame = [&] {
    g.Frame();
    g.ShowInterface(false);
    g.Draw();
    glFinish();
  };
  for (int i = 0; i < 200; ++i) menuFrame();  // every picture and text of the menu painted
  auto blockSeconds = [](auto&& frame) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  };
  std::vector<double> menuRatios;
  for (int b = 0; b < 15; ++b) {
    const double road = blockSeconds(roadFrame), idle = blockSeconds(menuFrame);
    menuRatios.push_back(idle / road);
  }
  std::sort(menuRatios.begin(), menuRatios.end());
  const double menuRatio = menuRatios[menuRatios.size() / 2];
  long menuAllocs = 0;
  const int menuFrames = 500;
  for (int i = 0; i < menuFrames; ++i) {
    const long before = AllocationCount();
    menuFrame();
    menuAllocs += AllocationCount() - before;
  }
  g.ShowInterface(true);
  const double menuAllocsPerFrame = static_cast<double>(menuAllocs) / menuFrames;

  if (!png.empty()) {
    g.Draw();
    const bool ok = render::WritePng(png, kW, kH, render::ReadFrameRgb(kW, kH));
    std::printf("championship frame written to %s: %s\n", png.c_str(), ok ? "ok" : "FAILED");
  }

  const double ratio = bareNs > 0 ? sceneNs / bareNs : 0;
  std::printf("\nroad frame: %.0f us, bare loop over the same %d meshes: %.0f us\n", sceneNs / 1000, gMeshes, bareNs / 1000);
  std::printf("road frame / bare loop: %.2f (goal <= 1.5)\n", ratio);
  std::printf("whole frame with the interface: %.0f us\n", fullNs / 1000);
  std::printf("heap allocations per steady road frame: %.3f (goal 0); per whole frame: %.3f\n", roadAllocs, wholeAllocs);
  std::printf("idle start-menu frame / road frame: median %.2f over %zu blocks, from %.2f to %.2f (goal <= 1.5)\n",
              menuRatio, menuRatios.size(), menuRatios.front(), menuRatios.back());
  std::printf("heap allocations per idle start-menu frame (stepped and drawn): %.3f (goal 0)\n", menuAllocsPerFrame);
  const bool ok = ratio > 0 && ratio <= 1.5 && roadAllocs == 0.0 && menuRatio <= 1.5 && menuAllocsPerFrame == 0.0;
  return ok ? 0 : 1;
}
