#include "render/scene_pass.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "platform/blob_shadow.hpp"
#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/ground_plane.hpp"
#include "platform/particles.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "render/gl_util.hpp"
#include "render/mesh_shader.hpp"
#include "render/scene_backdrop.hpp"
#include "render/scene_camera.hpp"
#include "render/scene_meshes.hpp"
#include "render/scene_particles.hpp"
#include "render/scene_shadows.hpp"
#include "render/sprites.hpp"
#include "render/text_engine.hpp"

namespace render {
namespace {

using rt::Mat4;
using rt::Vec3;
using rt::Vec4;
using Shape = rt::MeshRenderer::Shape;

// A clear midday blue, a little lighter towards white so the road's colours stand out.
constexpr float kSky[3] = {0.55f, 0.78f, 0.95f};
constexpr int kWidgetLitLayer = 8, kWidgetUnlitLayer = 9;  // layers of the models under widgets
constexpr int kTextPixels = 64;                            // raster size of one line of 3D text
constexpr std::size_t kMaxParticles = 16384;               // a hard cap on one frame's particles

// Particles: a unit quad turned to face the camera in eye space, then shaped per kind.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aShapeSpin;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
flat out float vShape;
void main() {
  float c = cos(aShapeSpin.y), s = sin(aShapeSpin.y);
  vec2 corner = mat2(c, s, -s, c) * aCorner;
  vec4 eye = uView * vec4(aCenterSize.xyz, 1.0);
  eye.xy += corner * aCenterSize.w;
  gl_Position = uProj * eye;
  vUv = aCorner * 2.0;
  vColor = aColor;
  vShape = aShapeSpin.x;
}
)";
constexpr const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in float vShape;
out vec4 fragColor;
void main() {
  vec2 a = abs(vUv);
  float alpha;
  if (vShape < 0.5) {
    float r2 = dot(vUv, vUv);
    alpha = clamp(1.0 - r2, 0.0, 1.0);
    alpha *= alpha;
  } else if (vShape < 1.5) {
    alpha = 1.0;
  } else {
    alpha = 1.0 - smoothstep(0.8, 1.0, sqrt(a.x) + sqrt(a.y));
  }
  alpha *= vColor.a;
  if (alpha < 0.01) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)";

// Texts and sprites: a textured quad in its object's plane.
constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uMvp;
out vec2 vUv;
void main() {
  vUv = vec2(aCorner.x, 1.0 - aCorner.y);
  gl_Position = uMvp * vec4(aCorner - 0.5, 0.0, 1.0);
}
)";
constexpr const char* kQuadFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * uColor;
  if (c.a < 0.004) discard;
  fragColor = c;
}
)";

// The per-instance input of the mesh shader.
struct MeshInstance {
  float model[16];
  float color[4];
  float lit;  // 1 lit, 0 unlit
};

struct QuadDraw {
  GLuint texture;
  Mat4 model;  // unit quad → world
  Vec4 color;
  float depth;  // eye-space distance, for drawing far to near
};

const std::type_info& kMeshType = typeid(rt::MeshRenderer);
const std::type_info& kParticleType = typeid(rt::ParticleSystem);
const std::type_info& kTextType = typeid(rt::TextMesh);
const std::type_info& kSpriteType = typeid(rt::SpriteRenderer);
const std::type_info& kShadowType = typeid(rt::BlobShadow);
const std::type_info& kGroundType = typeid(rt::GroundPlane);

// The road's sun: high, over the left shoulder of the road camera (a unit vector towards it).
const Vec3 kSun = glm::normalize(Vec3(-0.35f, 0.85f, -0.4f));
constexpr rt::Vec2 kRoadLight{0.5f, 0.55f};  // ambient, sun strengths of the road

// Frustum planes (a·x + b·y + c·z + d ≥ 0 inside) of a view-projection matrix.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
  const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
      r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  std::array<Vec4, 6> p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vec4& v : p) v /= glm::length(Vec3(v));
  return p;
}

bool HasWidgetAncestor(const rt::GameObject& o) {
  for (const rt::GameObject* p = o.parent(); p; p = p->parent())
    if (p->GetComponent<rt::RectTransform>()) return true;
  return false;
}

int CountLines(const std::string& s) { return 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

}  // namespace

struct ScenePass::Impl {
  TextEngine& text;
  Sprites& sprites;
  // The mesh shader with its fragment stages: plain flat colour, and faded into the fog.
  struct MeshProgram {
    GLuint id = 0;
    GLint uViewProj = -1, uSun = -1, uLight = -1, uEye = -1, uFog = -1, uFogColor = -1;
    MeshProgram(const std::string& header, const char* fragment) : id(BuildProgram(header, kMeshVertex, fragment)) {
      uViewProj = glGetUniformLocation(id, "uViewProj");
      uSun = glGetUniformLocation(id, "uSun");
      uLight = glGetUniformLocation(id, "uLight");
      uEye = glGetUniformLocation(id, "uEye");
      uFog = glGetUniformLocation(id, "uFog");
      uFogColor = glGetUniformLocation(id, "uFogColor");
    }
  };
  MeshProgram flatProgram, foggedProgram;
  GLuint particleProgram = 0, quadProgram = 0;
  GLint uParticleView = -1, uParticleProj = -1, uQuadMvp = -1, uQuadColor = -1, uQuadTexture = -1;
  struct ShapeMesh {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
  };
  std::array<ShapeMesh, 3> shapes;
  GLuint instanceBuffer = 0;
  GLsizeiptr instanceCapacity = 0;  // bytes
  GLuint quadVao = 0, quadVbo = 0;
  GLuint particleVao = 0, particleCorners = 0, particleBuffer = 0;
  GLsizeiptr particleCapacity = 0;  // bytes
  rt::Material fallback;  // for a renderer with no material: plain white, lit
  SkyLook sky;
  Backdrop backdrop;
  BlobShadows shadows;
  BackdropGround ground;  // this frame's ground plane, if the scene shows one

  // Per-frame lists, cleared but never shrunk, so a steady frame allocates nothing. Colour
  // and the lit switch travel with each instance, so every material of a shape shares one
  // instanced draw: one list (and one draw call) per shape, in scene order, which also keeps
  // the drawing order (and so the pixels of coplanar faces) the same on every run. The
  // first three lists (by shape) are meshes wholly nearer than the fog's start, drawn with
  // the plain flat fragment stage; the last three reach into the fog. On llvmpipe the fog's
  // per-pixel fade costs about a tenth of the road frame when every mesh pays it, so the near
  // road and its cars, most of the screen, skip it (their fade would be zero anyway).
  static constexpr std::size_t kFogged = 3;  // offset of the fogged lists
  std::array<std::vector<MeshInstance>, 6> instances;
  std::vector<ParticleInstance> particles;
  std::vector<QuadDraw> quads;

  Impl(const std::string& header, TextEngine& t, Sprites& s)
      : text(t),
        sprites(s),
        flatProgram(header, kFlatFragment),
        foggedProgram(header, kFoggedFragment),
        backdrop(header),
        shadows(header) {
    particleProgram = BuildProgram(header, kParticleVertex, kParticleFragment);
    quadProgram = BuildProgram(header, kQuadVertex, kQuadFragment);
    uParticleView = glGetUniformLocation(particleProgram, "uView");
    uParticleProj = glGetUniformLocation(particleProgram, "uProj");
    uQuadMvp = glGetUniformLocation(quadProgram, "uMvp");
    uQuadColor = glGetUniformLocation(quadProgram, "uColor");
    uQuadTexture = glGetUniformLocation(quadProgram, "uTexture");

    glGenBuffers(1, &instanceBuffer);
    for (int s = 0; s < 3; ++s) {
      const std::vector<MeshVertex> v = UnitMesh(static_cast<Shape>(s));
      ShapeMesh& m = shapes[s];
      m.count = static_cast<GLsizei>(v.size());
      glGenVertexArrays(1, &m.vao);
      glGenBuffers(1, &m.vbo);
      glBindVertexArray(m.vao);
      glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
      for (GLuint a = 2; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
      }
    }

    // One unit quad (0..1) shared by particles and textured quads.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenBuffers(1, &quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glGenVertexArrays(1, &quadVao);
    glBindVertexArray(quadVao);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    // Particles: the quad centred on the particle (corners ±0.5), and one per-instance stream.
    const float centred[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    GLuint centredVbo = 0;
    glGenBuffers(1, &centredVbo);
    glBindBuffer(GL_ARRAY_BUFFER, centredVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof centred, centred, GL_STATIC_DRAW);
    glGenVertexArrays(1, &particleVao);
    glBindVertexArray(particleVao);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    const GLsizei stride = sizeof(ParticleInstance);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleInstance, center)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleInstance, shape)));
    for (GLuint a = 1; a <= 3; ++a) glVertexAttribDivisor(a, 1);
    particleCorners = centredVbo;
    glBindVertexArray(0);

    for (auto& list : instances) list.reserve(2048);
    particles.reserve(2048);
    quads.reserve(64);
  }
  ~Impl() {
    for (ShapeMesh& m : shapes) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
    }
    const GLuint buffers[] = {instanceBuffer, quadVbo, particleBuffer, particleCorners};
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(1, &quadVao);
    glDeleteVertexArrays(1, &particleVao);
    glDeleteProgram(flatProgram.id);
    glDeleteProgram(foggedProgram.id);
    glDeleteProgram(particleProgram);
    glDeleteProgram(quadProgram);
  }

  // `fogged`: some of the mesh lies past the fog's start.
  void AddMesh(const Mat4& model, const rt::MeshRenderer& r, float lit, bool fogged = false) {
    const rt::Material* m = r.material ? r.material.get() : &fallback;
    MeshInstance inst;
    std::memcpy(inst.model, &model[0][0], sizeof inst.model);
    std::memcpy(inst.color, &m->color[0], sizeof inst.color);
    inst.lit = lit < 0.0f ? (m->lit ? 1.0f : 0.0f) : lit;
    const auto shape = static_cast<std::size_t>(r.shape);
    if (shape < kFogged) instances[shape + (fogged ? kFogged : 0)].push_back(inst);
  }

  // Orphans a stream buffer (growing it, rarely, by doubling) so this frame's data never
  // waits for the last frame's draws, and binds it.
  static void Orphan(GLuint buffer, GLsizeiptr& capacity, GLsizeiptr bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) capacity = std::max<GLsizeiptr>(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
  }

  std::size_t MeshCount() const {
    std::size_t n = 0;
    for (const auto& list : instances) n += list.size();
    return n;
  }

  // One instanced draw per shape, all from one instance buffer filled once.
  // `light`: ambient and sun strengths; `eye` and `fog` (start, 1 / depth; zero for none)
  // fade the meshes into the sky's horizon colour with their distance.
  void DrawMeshes(const Mat4& viewProj, rt::Vec2 light, Vec3 eye, rt::Vec2 fog) {
    const std::size_t total = MeshCount();
    if (total == 0) return;
    Orphan(instanceBuffer, instanceCapacity, static_cast<GLsizeiptr>(total * sizeof(MeshInstance)));
    std::array<std::size_t, 6> first{};
    std::size_t at = 0;
    for (std::size_t s = 0; s < instances.size(); ++s) {
      first[s] = at;
      if (!instances[s].empty())
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at * sizeof(MeshInstance)),
                        static_cast<GLsizeiptr>(instances[s].size() * sizeof(MeshInstance)), instances[s].data());
      at += instances[s].size();
    }

    const MeshProgram* bound = nullptr;
    for (std::size_t s = 0; s < instances.size(); ++s) {
      if (instances[s].empty()) continue;
      const MeshProgram& program = s < kFogged ? flatProgram : foggedProgram;
      if (bound != &program) {
        bound = &program;
        glUseProgram(program.id);
        glUniformMatrix4fv(program.uViewProj, 1, GL_FALSE, &viewProj[0][0]);
        glUniform3f(program.uSun, kSun.x, kSun.y, kSun.z);
        glUniform2f(program.uLight, light.x, light.y);
        glUniform3f(program.uEye, eye.x, eye.y, eye.z);
        glUniform2f(program.uFog, fog.x, fog.y);
        glUniform3f(program.uFogColor, sky.horizon.r, sky.horizon.g, sky.horizon.b);
      }
      const ShapeMesh& mesh = shapes[s % kFogged];
      glBindVertexArray(mesh.vao);
      const GLsizei stride = sizeof(MeshInstance);
      const std::size_t base = first[s] * sizeof(MeshInstance);
      for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + col * 16));
      glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
      glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, lit)));
      glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.count, static_cast<GLsizei>(instances[s].size()));
    }
    glBindVertexArray(0);
  }

  void DrawQuads(const Mat4& viewProj) {
    if (quads.empty()) return;
    std::sort(quads.begin(), quads.end(), [](const QuadDraw& a, const QuadDraw& b) { return a.depth > b.depth; });
    glUseProgram(quadProgram);
    glUniform1i(uQuadTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao);
    for (const QuadDraw& q : quads) {
      const Mat4 mvp = viewProj * q.model;
      glUniformMatrix4fv(uQuadMvp, 1, GL_FALSE, &mvp[0][0]);
      glUniform4f(uQuadColor, q.color.r, q.color.g, q.color.b, q.color.a);
      glBindTexture(GL_TEXTURE_2D, q.texture);
      glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glBindVertexArray(0);
  }

  void DrawParticles(const Mat4& view, const Mat4& proj) {
    if (particles.empty()) return;
    const auto bytes = static_cast<GLsizeiptr>(particles.size() * sizeof(ParticleInstance));
    Orphan(particleBuffer, particleCapacity, bytes);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particles.data());
    glUseProgram(particleProgram);
    glUniformMatrix4fv(uParticleView, 1, GL_FALSE, &view[0][0]);
    glUniformMatrix4fv(uParticleProj, 1, GL_FALSE, &proj[0][0]);
    glBindVertexArray(particleVao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particles.size()));
    glBindVertexArray(0);
  }

  void AddText(const rt::GameObject& o, const rt::TextMesh& t, const Mat4& view) {
    if (t.text.empty() || t.color.a <= 0.0f) return;
    // Rasterised white and tinted here, so a text's colours share one texture.
    const TextImage& img = text.Get(t.text, kTextPixels, Vec4(1.0f));
    if (!img.texture || img.height <= 0) return;
    const float h = t.characterSize * CountLines(t.text), w = h * img.width / img.height;  // object units
    AddQuad(o, img.texture, w, h, t.color, view);
  }

  void AddSprite(const rt::GameObject& o, const rt::SpriteRenderer& s, const Mat4& view) {
    if (!s.sprite) return;
    const Vec4 color = s.color * s.sprite->color;
    if (color.a <= 0.0f) return;
    const TextImage& img = sprites.Get(*s.sprite);
    if (!img.texture || img.height <= 0) return;
    // One object unit tall, as wide as the picture's proportions ask.
    AddQuad(o, img.texture, static_cast<float>(img.width) / img.height, 1.0f, color, view);
  }

  void AddQuad(const rt::GameObject& o, GLuint texture, float w, float h, Vec4 color, const Mat4& view) {
    const Mat4 model = o.localToWorld() * glm::scale(Mat4(1.0f), Vec3(w, h, 1.0f));
    const float depth = -(view * model[3]).z;
    quads.push_back({texture, model, color, depth});
  }

  void ResetLists() {
    for (auto& list : instances) list.clear();
    particles.clear();
    quads.clear();
    shadows.Clear();
    ground.shown = false;
  }

  // The ground plane lies at its object's height, lit like an upward face of the road.
  void SetGround(const rt::GameObject& o, const rt::GroundPlane& g) {
    const float shade = kRoadLight.x + kRoadLight.y * std::max(kSun.y, 0.0f);
    ground.shown = true;
    ground.y = o.position().y;
    ground.color = Vec3(g.color) * shade;
    ground.stripColor = Vec3(g.stripColor) * shade;
    ground.stripHalfWidth = std::max(g.stripHalfWidth, 0.0f);
  }

  static void OpaqueState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The z mirror of the view turns the meshes' outward counter-clockwise faces clockwise.
    glFrontFace(GL_CW);
  }

  // With `markSoft` (drawing for the edge smoothing) the road's alpha, whole after the sky's
  // clear and the opaque meshes, loses each blended quad's or particle's own alpha: the
  // smoothing reads that as "soft already" and leaves those pixels alone (smoothing them
  // again would only blur them). Without it the alpha stays whole, as a window's must.
  static void BlendedState(bool markSoft) {
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, markSoft ? GL_ZERO : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }

  void Draw(rt::Scene& scene, const rt::Camera& camera, const CanvasFit& fit, bool markSoft) {
    const int vx = static_cast<int>(std::lround(camera.rect.x * fit.width));
    const int vy = static_cast<int>(std::lround(camera.rect.y * fit.height));
    const int vw = static_cast<int>(std::lround(camera.rect.width * fit.width));
    const int vh = static_cast<int>(std::lround(camera.rect.height * fit.height));
    if (vw <= 0 || vh <= 0) return;
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glClearColor(kSky[0], kSky[1], kSky[2], 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const Mat4 view = CameraView(camera.gameObject());
    const Mat4 proj = CameraProjection(camera, static_cast<float>(vw) / vh);
    const Mat4 viewProj = proj * view;
    const std::array<Vec4, 6> planes = FrustumPlanes(viewProj);
    const double now = scene.time().time;
    const Vec3 eye = camera.gameObject().position();

    ResetLists();
    for (const auto& obj : scene.objects()) {
      const rt::GameObject& o = *obj;
      if (!o.activeInHierarchy() || o.layer < 0 || o.layer > 31 || !(camera.cullingMask & (1 << o.layer))) continue;
      // Models under widgets belong to the interface, drawn in canvas space afterwards.
      if ((o.layer == kWidgetLitLayer || o.layer == kWidgetUnlitLayer) && HasWidgetAncestor(o)) continue;
      for (const auto& comp : o.components()) {
        const std::type_info& type = typeid(*comp);
        if (type == kMeshType) {
          const Mat4& m = o.localToWorld();
          // The unit shapes fit in the unit cube: a sphere through its corners bounds them.
          const float radius = 0.5f * std::sqrt(glm::dot(Vec3(m[0]), Vec3(m[0])) + glm::dot(Vec3(m[1]), Vec3(m[1])) +
                                                glm::dot(Vec3(m[2]), Vec3(m[2])));
          const Vec4 centre(Vec3(m[3]), 1.0f);
          bool inside = true;
          for (const Vec4& p : planes)
            if (glm::dot(p, centre) < -radius) {
              inside = false;
              break;
            }
          if (inside)
            AddMesh(m, static_cast<const rt::MeshRenderer&>(*comp), -1.0f,
                    glm::distance(Vec3(centre), eye) + radius > sky.fogStart);
        } else if (type == kParticleType) {
          const auto& ps = static_cast<const rt::ParticleSystem&>(*comp);
          if (ps.isPlaying())
            AppendParticles(ps, o.position(), o.forward(), now - ps.startedAt(), particles, kMaxParticles);
        } else if (type == kTextType) {
          AddText(o, static_cast<const rt::TextMesh&>(*comp), view);
        } else if (type == kSpriteType) {
          AddSprite(o, static_cast<const rt::SpriteRenderer&>(*comp), view);
        } else if (type == kShadowType) {
          shadows.Add(static_cast<const rt::BlobShadow&>(*comp), planes);
        } else if (type == kGroundType) {
          SetGround(o, static_cast<const rt::GroundPlane&>(*comp));
        }
      }
    }

    OpaqueState();
    DrawMeshes(viewProj, kRoadLight, eye, sky.FogUniform());
    backdrop.Draw(viewProj, eye, sky, ground);
    shadows.Draw(viewProj, eye, sky.FogUniform());
    BlendedState(markSoft);
    DrawQuads(viewProj);
    DrawParticles(view, proj);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  // The models under widgets, gathered by screen, clip and lighting so each group is one set
  // of instanced draws; kept between frames so steady frames allocate nothing.
  struct WidgetModelGroup {
    const rt::GameObject* root = nullptr;  // the screen the models belong to
    bool clipped = false;
    int x = 0, y = 0, w = 0, h = 0;  // scissor, drawable pixels
    bool lit = true;
    std::array<std::vector<MeshInstance>, 6> instances;
    bool Matches(const rt::GameObject* r, bool c, int gx, int gy, int gw, int gh, bool l) const {
      return root == r && clipped == c && lit == l && (!c || (x == gx && y == gy && w == gw && h == gh));
    }
    bool Empty() const {
      for (const auto& list : instances)
        if (!list.empty()) return false;
      return true;
    }
  };
  std::vector<WidgetModelGroup> widgetGroups;

  // A model's place: the pose it has under the widget it is a child of, moved so that the
  // widget's own origin lands on the centre of the widget's rectangle (canvas units). The
  // rotations and scales of the widget's objects still apply (a tilted turntable, an entry
  // that shows its car at a third).
  struct ModelWalk {
    bool inModel = false, skip = false;
    Vec3 shift{0.0f};
  };

  void GatherWidgetModels(rt::Scene& scene, const CanvasFit& fit) {
    for (auto& g : widgetGroups) {
      g.root = nullptr;
      for (auto& list : g.instances) list.clear();
    }
    // The walk the interface is drawn and pressed with, on the two model layers: it carries
    // the widgets' rectangles and the clips of scroll views, and skips whatever is scrolled
    // out of view, so only the entries in view cost anything.
    for (const auto& rootObject : scene.objects()) {
      if (rootObject->parent()) continue;
      const rt::GameObject* root = rootObject.get();
      rt::VisitWidgetsUnder(*root, (1 << kWidgetLitLayer) | (1 << kWidgetUnlitLayer), ModelWalk{},
                            [&](const rt::WidgetParts& w, ModelWalk& st) { GatherModel(root, w, st, fit); });
    }
  }

  void GatherModel(const rt::GameObject* root, const rt::WidgetParts& w, ModelWalk& st, const CanvasFit& fit) {
    const rt::GameObject& o = *w.object;
    if (st.skip) return;
    if (!st.inModel) {
      const rt::GameObject* parent = o.parent();
      if (!parent || !parent->GetComponent<rt::RectTransform>()) {
        st.skip = true;  // not under a widget: the road camera's to draw
        return;
      }
      st.inModel = true;
      st.shift = Vec3(w.canvas.center(), 0.0f) - parent->position();
    }
    const auto* r = o.GetComponent<rt::MeshRenderer>();
    if (!r) return;
    int x = 0, y = 0, cw = 0, ch = 0;
    if (w.clipped) {
      const rt::Vec2 lo = fit.ToPixels(w.clip.lo), hi = fit.ToPixels(w.clip.hi);
      x = static_cast<int>(std::floor(lo.x));
      y = static_cast<int>(std::floor(lo.y));
      cw = std::max(0, static_cast<int>(std::ceil(hi.x)) - x);
      ch = std::max(0, static_cast<int>(std::ceil(hi.y)) - y);
    }
    const bool lit = o.layer == kWidgetLitLayer;
    WidgetModelGroup* group = nullptr;
    for (auto& g : widgetGroups)
      if (g.Matches(root, w.clipped, x, y, cw, ch, lit)) group = &g;
    if (!group)
      for (auto& g : widgetGroups)
        if (!g.root && g.Empty()) group = &g;  // a group left over from an earlier frame
    if (!group) {
      // Groups are few (a screen's clips, lit or not) and never dropped.
      widgetGroups.emplace_back();
      group = &widgetGroups.back();
    }
    if (group->root != root) {
      group->root = root;
      group->clipped = w.clipped;
      group->x = x, group->y = y, group->w = cw, group->h = ch;
      group->lit = lit;
    }
    const Mat4 model = glm::translate(Mat4(1.0f), st.shift) * o.localToWorld();
    std::swap(instances, group->instances);
    AddMesh(model, *r, lit ? 1.0f : 0.0f);
    std::swap(instances, group->instances);
  }

  bool HasWidgetModels(const rt::GameObject* root) const {
    for (const auto& g : widgetGroups)
      if ((!root || g.root == root) && g.root && !g.Empty()) return true;
    return false;
  }

  // The gathered models of one screen (all of them for nullptr).
  void DrawWidgetModels(const rt::GameObject* root, const CanvasFit& fit) {
    if (!HasWidgetModels(root)) return;
    // Canvas units straight onto the drawable (origin bottom left, letterboxed like the
    // interface); +z points into the screen, so models face the viewer with their -z side.
    const float s = fit.scale > 0.0f ? fit.scale : 1.0f;
    const Mat4 proj = glm::ortho(-fit.left / s, (fit.width - fit.left) / s, -fit.bottom / s, (fit.height - fit.bottom) / s,
                                 -2000.0f, 2000.0f);
    glViewport(0, 0, fit.width, fit.height);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    OpaqueState();
    ResetLists();
    for (auto& g : widgetGroups) {
      if (!g.root || (root && g.root != root) || g.Empty()) continue;
      if (g.clipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(g.x, g.y, g.w, g.h);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      std::swap(instances, g.instances);
      // Lit: a fixed sun over the viewer's left shoulder. Unlit: flat, each face its
      // material's own colour.
      DrawMeshes(proj * kFlipZ, {0.5f, 0.6f}, Vec3(0.0f), rt::Vec2(0.0f));
      std::swap(instances, g.instances);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
  }
};

ScenePass::ScenePass(const std::string& glslHeader, TextEngine& text, Sprites& sprites)
    : impl_(std::make_unique<Impl>(glslHeader, text, sprites)) {}

ScenePass::~ScenePass() = default;

void ScenePass::Draw(rt::Scene& scene, const rt::Camera& camera, const CanvasFit& fit, bool markSoft) {
  impl_->Draw(scene, camera, fit, markSoft);
}

void ScenePass::GatherWidgetModels(rt::Scene& scene, const CanvasFit& fit) { impl_->GatherWidgetModels(scene, fit); }

bool ScenePass::HasWidgetModels(const rt::GameObject& root) const { return impl_->HasWidgetModels(&root); }

void ScenePass::DrawWidgetModels(const rt::GameObject& root, const CanvasFit& fit) { impl_->DrawWidgetModels(&root, fit); }

void ScenePass::DrawWidgetModels(rt::Scene& scene, const CanvasFit& fit) {
  impl_->GatherWidgetModels(scene, fit);
  impl_->DrawWidgetModels(nullptr, fit);
}

}  // namespace render
