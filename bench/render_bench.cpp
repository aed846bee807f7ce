// The cost of drawing a frame, offscreen at 540 × 960 on Mesa llvmpipe, on a championship
// autopilot run after a minute of play, through the renderer's public interface:
//  - the road camera's frame as the renderer draws it straight onto the window (mesh
//    gathering, culling, batching, instanced draws, sky and ground, shadows, particles, texts,
//    sprites) beside two loops drawing the same meshes, sky, ground and shadows, gathered once
//    (the sky, ground and shadows with the renderer's own classes): the well-written one (per-instance model matrix, colour and lit switch
//    streamed into one orphaned buffer each frame, one instanced draw per shape, the
//    renderer's own mesh shader; goal: ratio ≤ 1.1) and the plainest one (one draw call per
//    mesh with uniforms; goal: ratio ≤ 1.5);
//  - the road frame through the offscreen frame and its edge smoothing against the same frame
//    drawn straight, for reference (the window drops the smoothing when frames run late);
//  - the whole frame, interface included, for reference;
//  - an idle start-menu frame (the car list, the turning preview, the purse, the first run
//    behind them), stepped and drawn, beside the road frame of the championship, stepped and
//    drawn (goal ≤ 1.5);
//  - heap allocations per steady drawn road frame and per idle start-menu frame, of the game
//    (goal: 0), of Bullet and of the GL driver (reported).
// Each ratio is the median of the ratios of alternating short blocks (support/block_ratio),
// with its spread. glFinish() ends every timed frame so the GPU work counts. `--png=FILE`
// also writes the championship frame as a PNG; `--baseline-png=FILE` only writes the
// instanced loop's frame there, and the road frame of the same moment to FILE.road.png. The program prints the figures, one BENCH
// line each, and exits 1 when a goal is missed.
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot.hpp"
#include "boot/Data.hpp"
#include "content/GameScene.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "platform/blob_shadow.hpp"
#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/ground_plane.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "render/gl_util.hpp"
#include "render/gl_window.hpp"
#include "render/renderer.hpp"
#include "render/scene_backdrop.hpp"
#include "render/scene_camera.hpp"
#include "render/mesh_shader.hpp"
#include "render/scene_meshes.hpp"
#include "render/scene_shadows.hpp"
#include "run/MainCamera.hpp"
#include "support/bench_line.hpp"
#include "support/block_ratio.hpp"
#include "support/championship.hpp"
#include "support/heap_counter.hpp"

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
  // Whether the road goes through the offscreen frame and its edge-smoothing pass (as
  // scripted runs draw it) or straight onto the window (as the window does once frames
  // run late).
  void SmoothRoad(bool smooth) { renderer_.SetRoadScale(1.0f, smooth); }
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

// The plainest drawing of the same meshes: one draw call per mesh, its matrix, colour and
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

const rt::Vec3 kSun = glm::normalize(rt::Vec3(-0.35f, 0.85f, -0.4f));  // the road's sun, unit, world axes
constexpr float kAmbient = 0.5f, kSunStrength = 0.55f;

// A mesh the road camera sees, as both baselines draw it.
struct SeenMesh {
  rt::Mat4 model;
  rt::Vec4 color;
  float lit;
  int shape;
};

// The meshes the road camera sees now (shown, on its layers, within its view), in scene
// order, gathered once: the baselines pay for drawing only.
struct RoadView {
  rt::Mat4 viewProj{1.0f};
  std::array<rt::Vec4, 6> planes{};  // the view's frustum
  rt::Vec3 eye{0.0f};                // the camera's position, world units
  std::vector<SeenMesh> meshes;
  std::vector<const rt::BlobShadow*> shadows;  // every car's, culled as the renderer does when drawn
  render::BackdropGround ground;
};

RoadView SeenByRoadCamera(Game& game) {
  RoadView out;
  const rt::Camera& camera = game.roadCamera();
  out.viewProj = render::CameraProjection(camera, static_cast<float>(kW) / kH) * render::CameraView(camera.gameObject());
  const rt::Mat4& m = out.viewProj;
  const rt::Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
      r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  std::array<rt::Vec4, 6> planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (rt::Vec4& p : planes) p /= glm::length(rt::Vec3(p));
  out.planes = planes;
  out.eye = camera.gameObject().position();
  for (const auto& obj : game.scene().objects()) {
    if (!obj->activeInHierarchy() || !(camera.cullingMask & (1 << obj->layer))) continue;
    if (const auto* s = obj->GetComponent<rt::BlobShadow>()) out.shadows.push_back(s);
    if (const auto* g = obj->GetComponent<rt::GroundPlane>()) {
      // Lit as an upward face of the road, as the renderer lights it.
      const float shade = kAmbient + kSunStrength * std::max(kSun.y, 0.0f);
      out.ground.shown = true;
      out.ground.y = obj->position().y;
      out.ground.color = rt::Vec3(g->color) * shade;
      out.ground.stripColor = rt::Vec3(g->stripColor) * shade;
      out.ground.stripHalfWidth = std::max(g->stripHalfWidth, 0.0f);
    }
    const auto* r = obj->GetComponent<rt::MeshRenderer>();
    if (!r || !r->material) continue;
    const rt::Mat4& w = obj->localToWorld();
    const float radius = 0.5f * std::sqrt(glm::dot(rt::Vec3(w[0]), rt::Vec3(w[0])) + glm::dot(rt::Vec3(w[1]), rt::Vec3(w[1])) +
                                          glm::dot(rt::Vec3(w[2]), rt::Vec3(w[2])));
    bool inside = true;
    for (const rt::Vec4& p : planes) inside = inside && glm::dot(p, rt::Vec4(rt::Vec3(w[3]), 1.0f)) >= -radius;
    if (inside) out.meshes.push_back({w, r->material->color, r->material->lit ? 1.0f : 0.0f, static_cast<int>(r->shape)});
  }
  return out;
}

// The frame's fixed state, as the renderer's road pass sets it: sky clear, depth, back faces
// culled (the view's z mirror turns outward faces clockwise), no blending.
void RoadState() {
  glViewport(0, 0, kW, kH);
  glClearColor(0.55f, 0.78f, 0.95f, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
}


// The unit shapes in vertex buffers, one vertex array each, attributes 0 and 1 from them.
struct ShapeBuffers {
  std::array<GLuint, 3> vaos{}, vbos{};
  std::array<GLsizei, 3> counts{};
  ShapeBuffers() {
    for (int s = 0; s < 3; ++s) {
      const auto v = render::UnitMesh(static_cast<rt::MeshRenderer::Shape>(s));
      counts[s] = static_cast<GLsizei>(v.size());
      glGenVertexArrays(1, &vaos[s]);
      glGenBuffers(1, &vbos[s]);
      glBindVertexArray(vaos[s]);
      glBindBuffer(GL_ARRAY_BUFFER, vbos[s]);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(render::MeshVertex)), v.data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(render::MeshVertex), nullptr);
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(render::MeshVertex), reinterpret_cast<void*>(3 * sizeof(float)));
    }
    glBindVertexArray(0);
  }
  ~ShapeBuffers() {
    glDeleteVertexArrays(3, vaos.data());
    glDeleteBuffers(3, vbos.data());
  }
};

// What the road pass draws besides its meshes, with the renderer's own classes: the sky and
// ground behind them, then the cars' shadows, fogged like the meshes.
class WorldExtras {
 public:
  WorldExtras(const std::string& glslHeader, const RoadView& view) : view_(view), backdrop_(glslHeader), shadows_(glslHeader) {}
  void Draw() {
    backdrop_.Draw(view_.viewProj, view_.eye, sky_, view_.ground);
    shadows_.Clear();
    for (const rt::BlobShadow* s : view_.shadows) shadows_.Add(*s, view_.planes);
    shadows_.Draw(view_.viewProj, view_.eye, sky_.FogUniform());
  }
  const render::SkyLook& sky() const { return sky_; }

 private:
  const RoadView& view_;
  render::SkyLook sky_;
  render::Backdrop backdrop_;
  render::BlobShadows shadows_;
};

class PlainLoop {
 public:
  PlainLoop(const std::string& glslHeader, const RoadView& view) : view_(view), extras_(glslHeader, view) {
    program_ = render::BuildProgram(glslHeader, kBareVertex, kBareFragment);
    uModel_ = glGetUniformLocation(program_, "uModel");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uLit_ = glGetUniformLocation(program_, "uLit");
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uSun_ = glGetUniformLocation(program_, "uSun");
    uLight_ = glGetUniformLocation(program_, "uLight");
  }
  ~PlainLoop() { glDeleteProgram(program_); }
  void Draw() {
    RoadState();
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &view_.viewProj[0][0]);
    glUniform3f(uSun_, kSun.x, kSun.y, kSun.z);
    glUniform2f(uLight_, kAmbient, kSunStrength);
    for (const SeenMesh& mesh : view_.meshes) {
      glBindVertexArray(shapes_.vaos[mesh.shape]);
      glUniformMatrix4fv(uModel_, 1, GL_FALSE, &mesh.model[0][0]);
      glUniform4fv(uColor_, 1, &mesh.color[0]);
      glUniform1f(uLit_, mesh.lit);
      glDrawArrays(GL_TRIANGLES, 0, shapes_.counts[mesh.shape]);
    }
    glBindVertexArray(0);
    extras_.Draw();
  }

 private:
  const RoadView& view_;
  WorldExtras extras_;
  ShapeBuffers shapes_;
  GLuint program_ = 0;
  GLint uModel_ = -1, uColor_ = -1, uLit_ = -1, uViewProj_ = -1, uSun_ = -1, uLight_ = -1;
};

// The well-written loop: the instances of each shape side by side in one stream buffer,
// orphaned and filled once a frame, and one instanced draw per shape with the renderer's own
// mesh shader.
class InstancedLoop {
 public:
  InstancedLoop(const std::string& glslHeader, const RoadView& view) : view_(view), extras_(glslHeader, view) {
    // Every mesh fogged (the renderer draws those nearer than the fog with the plain stage).
    program_ = render::BuildProgram(glslHeader, render::kMeshVertex, render::kFoggedFragment);
    uEye_ = glGetUniformLocation(program_, "uEye");
    uFog_ = glGetUniformLocation(program_, "uFog");
    uFogColor_ = glGetUniformLocation(program_, "uFogColor");
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uSun_ = glGetUniformLocation(program_, "uSun");
    uLight_ = glGetUniformLocation(program_, "uLight");
    glGenBuffers(1, &stream_);
    for (GLuint vao : shapes_.vaos) {
      glBindVertexArray(vao);
      for (GLuint a = 2; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
      }
    }
    glBindVertexArray(0);
    // Grouped by shape once; the frame copies the groups as they are.
    for (const SeenMesh& m : view.meshes) {
      Instance inst;
      std::memcpy(inst.model, &m.model[0][0], sizeof inst.model);
      std::memcpy(inst.color, &m.color[0], sizeof inst.color);
      inst.lit = m.lit;
      byShape_[static_cast<std::size_t>(m.shape)].push_back(inst);
    }
  }
  ~InstancedLoop() {
    glDeleteBuffers(1, &stream_);
    glDeleteProgram(program_);
  }
  void Draw() {
    RoadState();
    std::size_t total = 0;
    for (const auto& list : byShape_) total += list.size();
    glBindBuffer(GL_ARRAY_BUFFER, stream_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(Instance)), nullptr, GL_STREAM_DRAW);  // orphan
    std::array<std::size_t, 3> first{};
    std::size_t at = 0;
    for (std::size_t s = 0; s < byShape_.size(); ++s) {
      first[s] = at;
      if (!byShape_[s].empty())
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at * sizeof(Instance)),
                        static_cast<GLsizeiptr>(byShape_[s].size() * sizeof(Instance)), byShape_[s].data());
      at += byShape_[s].size();
    }
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &view_.viewProj[0][0]);
    glUniform3f(uSun_, kSun.x, kSun.y, kSun.z);
    glUniform2f(uLight_, kAmbient, kSunStrength);
    const rt::Vec2 fog = extras_.sky().FogUniform();
    const rt::Vec3 fogColor = extras_.sky().horizon;
    glUniform3f(uEye_, view_.eye.x, view_.eye.y, view_.eye.z);
    glUniform2f(uFog_, fog.x, fog.y);
    glUniform3f(uFogColor_, fogColor.r, fogColor.g, fogColor.b);
    constexpr GLsizei kStride = sizeof(Instance);
    for (std::size_t s = 0; s < byShape_.size(); ++s) {
      if (byShape_[s].empty()) continue;
      glBindVertexArray(shapes_.vaos[s]);
      const std::size_t base = first[s] * sizeof(Instance);
      for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(base + col * 16));
      glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
      glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(base + offsetof(Instance, lit)));
      glDrawArraysInstanced(GL_TRIANGLES, 0, shapes_.counts[s], static_cast<GLsizei>(byShape_[s].size()));
    }
    glBindVertexArray(0);
    extras_.Draw();
  }

 private:
  struct Instance {
    float model[16];  // column-major
    float color[4];
    float lit;        // 1 lit by the sun, 0 flat
  };
  const RoadView& view_;
  WorldExtras extras_;
  ShapeBuffers shapes_;
  GLuint program_ = 0, stream_ = 0;
  GLint uViewProj_ = -1, uSun_ = -1, uLight_ = -1, uEye_ = -1, uFog_ = -1, uFogColor_ = -1;
  std::array<std::vector<Instance>, 3> byShape_;
};

// Heap allocations of `frames` calls of `frame`, each counted in its own window, and where
// the first game allocation came from.
template <class F>
HeapCounts CountFrames(F&& frame, int frames, std::string& traces) {
  HeapCounts sum;
  for (int i = 0; i < frames; ++i) {
    HeapWindow window;
    frame();
    const HeapCounts c = window.Stop();
    if (c.game > 0 && traces.empty()) traces = HeapWindow::Backtraces();
    sum.game += c.game;
    sum.bullet += c.bullet;
    sum.driver += c.driver;
  }
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  if (!HeapWindow::SelfCheck()) return 2;
  std::string png, baselinePng, loop;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--png=", 6) == 0) png = argv[i] + 6;
    if (std::strncmp(argv[i], "--baseline-png=", 15) == 0) baselinePng = argv[i] + 15;
    if (std::strncmp(argv[i], "--loop=", 7) == 0) loop = argv[i] + 7;
  }
  Game& g = Warm();

  // The road frame: the scene held still (the baselines draw one moment of it), drawn again
  // and again, against both baselines drawing what the road camera sees at that moment.
  const RoadView view = SeenByRoadCamera(g);
  PlainLoop plain(g.glslHeader(), view);
  InstancedLoop instanced(g.glslHeader(), view);
  auto roadDraw = [&] {
    g.ShowInterface(false);
    g.Draw();
    glFinish();
  };
  auto instancedDraw = [&] {
    instanced.Draw();
    glFinish();
  };
  auto plainDraw = [&] {
    plain.Draw();
    glFinish();
  };
  if (!baselinePng.empty()) {
    // What the instanced loop draws, to compare with the road frame of the same moment.
    instanced.Draw();
    const bool ok = render::WritePng(baselinePng, kW, kH, render::ReadFrameRgb(kW, kH));
    std::printf("instanced loop's frame written to %s: %s\n", baselinePng.c_str(), ok ? "ok" : "FAILED");
    g.ShowInterface(false);
    g.Draw();
    const std::string road = baselinePng + ".road.png";
    render::WritePng(road, kW, kH, render::ReadFrameRgb(kW, kH));
    std::printf("road frame of the same moment written to %s\n", road.c_str());
    return 0;
  }
  // `--loop=road|instanced|plain|menu` only draws that one 1000 times, for a profiler to
  // look at (the idle start menu stepped as well).
  if (loop == "menu") {
    IdleStartMenu menu(7);
    g.ShowInterface(true);
    for (int i = 0; i < 1200; ++i) {
      menu.Frame();
      g.DrawScene(menu.scene());
      glFinish();
    }
    return 0;
  }
  if (!loop.empty()) {
    const std::function<void()> draw = loop == "road" ? std::function<void()>(roadDraw)
                                       : loop == "instanced" ? std::function<void()>(instancedDraw)
                                                             : std::function<void()>(plainDraw);
    for (int i = 0; i < 1000; ++i) draw();
    return 0;
  }
  // The drawing against the baselines: the road straight onto the window, as the baselines
  // draw it; the edge smoothing's offscreen pass is timed on its own below.
  g.SmoothRoad(false);
  InterleavedRatio(roadDraw, instancedDraw, 4, 5);  // shader variants compiled, caches warm
  InterleavedRatio(roadDraw, plainDraw, 2, 5);
  const BlockRatio vsInstanced = InterleavedRatio(roadDraw, instancedDraw, 150, 4);
  const BlockRatio vsPlain = InterleavedRatio(roadDraw, plainDraw, 100, 4);
  auto smoothedDraw = [&] {
    g.SmoothRoad(true);
    roadDraw();
    g.SmoothRoad(false);
  };
  InterleavedRatio(smoothedDraw, roadDraw, 2, 5);
  const BlockRatio smoothing = InterleavedRatio(smoothedDraw, roadDraw, 60, 4);
  g.SmoothRoad(true);

  // Where a frame's time goes: the calls (the main thread gathering and submitting, with
  // llvmpipe's vertex work) against the wait in glFinish for the rasteriser threads.
  struct Split {
    std::vector<double> submit, wait;
  } roadSplit, instancedSplit;
  auto split = [](Split& into, auto&& draw) {
    const auto t0 = std::chrono::steady_clock::now();
    draw();
    const auto t1 = std::chrono::steady_clock::now();
    glFinish();
    const auto t2 = std::chrono::steady_clock::now();
    into.submit.push_back(std::chrono::duration<double>(t1 - t0).count());
    into.wait.push_back(std::chrono::duration<double>(t2 - t1).count());
  };
  for (int i = 0; i < 200; ++i) {
    split(roadSplit, [&] {
      g.ShowInterface(false);
      g.Draw();
    });
    split(instancedSplit, [&] { instanced.Draw(); });
  }

  // The whole frame with the interface, for reference.
  g.ShowInterface(true);
  std::vector<double> whole;
  for (int i = 0; i < 100; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    g.Draw();
    glFinish();
    whole.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }

  // Allocations of steady drawn frames, the game stepping between them as in play (its step
  // is run_bench's to count): the road camera's pass, and the whole frame (which also draws
  // the screens between runs, whose new texts are rasterised once each). Pictures are painted
  // the first time they are drawn: 12 s of play first, so the coin pop-ups have shown their
  // digits and the frames counted are steady ones.
  std::string roadTraces, wholeTraces, menuTraces;
  for (int i = 0; i < 600; ++i) {
    g.Frame();
    roadDraw();
  }
  HeapCounts roadHeap;
  for (int i = 0; i < 300; ++i) {
    g.Frame();
    const HeapCounts c = CountFrames(roadDraw, 1, roadTraces);
    roadHeap.game += c.game;
    roadHeap.driver += c.driver;
    roadHeap.bullet += c.bullet;
  }
  auto wholeDraw = [&] {
    g.ShowInterface(true);
    g.Draw();
    glFinish();
  };
  HeapCounts wholeHeap;
  for (int i = 0; i < 300; ++i) {
    g.Frame();
    const HeapCounts c = CountFrames(wholeDraw, 1, wholeTraces);
    wholeHeap.game += c.game;
    wholeHeap.driver += c.driver;
    wholeHeap.bullet += c.bullet;
  }

  // The idle start menu against the road frame, both stepped and drawn.
  IdleStartMenu menu(7);
  auto menuFrame = [&] {
    menu.Frame();
    g.ShowInterface(true);
    g.DrawScene(menu.scene());
    glFinish();
  };
  auto roadFrame = [&] {
    g.Frame();
    roadDraw();
  };
  for (int i = 0; i < 200; ++i) menuFrame();  // every picture and text of the menu painted
  const BlockRatio vsMenu = InterleavedRatio(menuFrame, roadFrame, 20, 10);
  const HeapCounts menuHeap = CountFrames(menuFrame, 300, menuTraces);
  g.ShowInterface(true);

  if (!png.empty()) {
    g.Draw();
    const bool ok = render::WritePng(png, kW, kH, render::ReadFrameRgb(kW, kH));
    std::printf("championship frame written to %s: %s\n", png.c_str(), ok ? "ok" : "FAILED");
  }

  const HeapRates road = PerFrame(roadHeap, 300), wholeRates = PerFrame(wholeHeap, 300), idle = PerFrame(menuHeap, 300);
  std::printf("road frame: %.2f ms median (p99 %.2f); instanced loop over the same %zu meshes %.2f ms; plain loop %.2f ms\n",
              vsInstanced.MeasuredMs(0.5), vsInstanced.MeasuredMs(0.99), view.meshes.size(), vsInstanced.BaselineMs(0.5),
              vsPlain.BaselineMs(0.5));
  std::printf("road frame / instanced loop: median %.3f over %d blocks, p10 %.3f, p90 %.3f (goal <= 1.1)\n", vsInstanced.median,
              vsInstanced.blocks, vsInstanced.p10, vsInstanced.p90);
  std::printf("where the time goes, medians: road frame %.2f ms in the calls + %.2f ms waiting in glFinish; instanced loop "
              "%.2f + %.2f ms\n",
              Quantile(roadSplit.submit, 0.5) * 1e3, Quantile(roadSplit.wait, 0.5) * 1e3, Quantile(instancedSplit.submit, 0.5) * 1e3,
              Quantile(instancedSplit.wait, 0.5) * 1e3);
  std::printf("road frame / plain loop: median %.3f over %d blocks, p10 %.3f, p90 %.3f (goal <= 1.5)\n", vsPlain.median,
              vsPlain.blocks, vsPlain.p10, vsPlain.p90);
  std::printf("whole frame with the interface: %.2f ms median (p99 %.2f)\n", Quantile(whole, 0.5) * 1e3, Quantile(whole, 0.99) * 1e3);
  std::printf("idle start-menu frame / road frame, stepped and drawn: median %.3f over %d blocks, p10 %.3f, p90 %.3f (goal <= 1.5)\n",
              vsMenu.median, vsMenu.blocks, vsMenu.p10, vsMenu.p90);
  std::printf("heap allocations per steady road frame drawn: game %.3f (goal 0), GL driver %.3f\n", road.game, road.driver);
  std::printf("heap allocations per whole frame drawn: game %.3f, GL driver %.3f\n", wholeRates.game, wholeRates.driver);
  std::printf("heap allocations per idle start-menu frame, stepped and drawn: game %.3f, Bullet %.3f (goal 0), GL driver %.3f\n",
              idle.game, idle.bullet, idle.driver);
  std::printf("%s%s%s", roadTraces.c_str(), wholeTraces.c_str(), menuTraces.c_str());

  BenchLine a("road_frame", "road frame drawn (renderer)", "instanced loop, same meshes");
  a.Ratio(vsInstanced).Times(vsInstanced);
  bool ok = a.Goal("<=1.1", vsInstanced.median <= 1.1);
  a.Print();
  BenchLine b("road_frame_plain", "road frame drawn (renderer)", "one draw call per mesh, same meshes");
  b.Ratio(vsPlain).Times(vsPlain);
  ok = b.Goal("<=1.5", vsPlain.median <= 1.5) && ok;
  b.Print();
  BenchLine sm("road_smoothing", "road frame through the offscreen frame and edge smoothing", "road frame straight onto the window");
  sm.Ratio(smoothing).Times(smoothing);
  sm.Goal("none (reference)", true);
  sm.Print();
  BenchLine c("menu_frame", "idle start-menu frame, stepped and drawn", "road frame, stepped and drawn");
  c.Ratio(vsMenu).Times(vsMenu);
  ok = c.Goal("<=1.5", vsMenu.median <= 1.5) && ok;
  c.Print();
  BenchLine d("whole_frame", "whole frame drawn, interface included");
  d.Num("ms_p50", Quantile(whole, 0.5) * 1e3).Num("ms_p99", Quantile(whole, 0.99) * 1e3).Allocs(wholeRates, false, true);
  d.Goal("none (reference)", true);
  d.Print();
  BenchLine e("road_frame_heap", "heap allocations per steady road frame drawn");
  e.Allocs(road, false, true);
  ok = e.Goal("0 (game)", road.game == 0) && ok;
  e.Print();
  BenchLine f("menu_frame_heap_idle", "heap allocations per idle start-menu frame, stepped and drawn");
  f.Allocs(idle, true, true);
  ok = f.Goal("0 (game and Bullet)", idle.game == 0 && idle.bullet == 0) && ok;
  f.Print();
  return ok ? 0 : 1;
}
