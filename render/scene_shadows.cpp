/*
 * Draws soft dark ellipses on the ground as instanced quads whose fragment shader shapes the fade.
 * A frame runs Clear, then Add for each shadow, then Draw: Add turns a footprint into an Instance
 * on the CPU list, and Draw uploads that list and issues the call. The vertex array built in the
 * constructor ties the fixed quad and the per-shadow buffer to the shader's inputs. Construction,
 * Draw and destruction need the GL context current; Add touches only the list.
 */
#include "render/scene_shadows.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/glm.hpp>

#include "platform/blob_shadow.hpp"
#include "render/gl_util.hpp"

namespace render {
namespace {

// Just above the road's paint (its top is 0.015 over the surface), below any car's body.
constexpr float kLift = 0.03f;  // world units

// A quad on the ground spanned by the two axes; the corner in -1..1 is the ellipse's own
// coordinate, so the edge is where it reaches length 1.
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentre;
layout(location = 2) in vec4 aAxes;
layout(location = 3) in float aSoftness;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec2 uFog;
out vec2 vUv;
flat out vec2 vLook;  // darkness at the centre (fogged), softness
void main() {
  vec3 world = aCentre.xyz + vec3(aAxes.x, 0.0, aAxes.y) * aCorner.x + vec3(aAxes.z, 0.0, aAxes.w) * aCorner.y;
  float fog = clamp((distance(aCentre.xyz, uEye) - uFog.x) * uFog.y, 0.0, 1.0);
  vUv = aCorner;
  vLook = vec2(aCentre.w * (1.0 - fog), max(aSoftness, 1e-3));
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";
// With softness 0.25 the darkness is full out to r = 0.75, half at 0.875 and zero from 1. The
// vertex shader keeps softness at 1e-3 or more because smoothstep is undefined when its two edges
// meet.
constexpr const char* kShadowFragment = R"(
in vec2 vUv;
flat in vec2 vLook;
out vec4 fragColor;
void main() {
  float r = length(vUv);
  // No discard outside the ellipse: a zero alpha leaves the pixel as it was, and a shader
  // without discard keeps the software rasteriser's early depth test (most of the quad lies
  // under the car's body).
  fragColor = vec4(0.0, 0.0, 0.0, vLook.x * (1.0 - smoothstep(1.0 - vLook.y, 1.0, r)));
}
)";

}  // namespace

BlobShadows::BlobShadows(const std::string& glslHeader) {
  program_ = BuildProgram(glslHeader, kShadowVertex, kShadowFragment);
  uViewProj_ = glGetUniformLocation(program_, "uViewProj");
  uEye_ = glGetUniformLocation(program_, "uEye");
  uFog_ = glGetUniformLocation(program_, "uFog");

  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &corners_);
  glBindBuffer(GL_ARRAY_BUFFER, corners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  // The attribute pointers record whichever buffer is bound now, so buffer_ must be bound before
  // them. Draw later replaces its storage under the same name, which leaves this setup valid.
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const GLsizei stride = sizeof(Instance);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, centre)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, axes)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, softness)));
  // Attributes 1 to 3 advance once per quad, while the corner still advances per vertex.
  for (GLuint a = 1; a <= 3; ++a) glVertexAttribDivisor(a, 1);
  glBindVertexArray(0);
  list_.reserve(256);
}

BlobShadows::~BlobShadows() {
  const GLuint buffers[] = {corners_, buffer_};
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void BlobShadows::Add(const rt::BlobShadow& s, const std::array<rt::Vec4, 6>& frustum) {
  rt::BlobFootprint f;
  if (!s.Footprint(f) || f.darkness <= 0.004f) return;
  const rt::Vec4 centre(f.centre.x, f.centre.y + kLift, f.centre.z, 1.0f);
  // Bounding radius of the ellipse: half axes of 3 and 4 give 5.
  const float radius = std::sqrt(glm::dot(f.across, f.across) + glm::dot(f.along, f.along));
  // The fourth component of 1 brings in each plane's offset; the test counts on unit normals
  // pointing into the view.
  for (const rt::Vec4& p : frustum)
    if (glm::dot(p, centre) < -radius) return;
  Instance inst;
  inst.centre[0] = centre.x, inst.centre[1] = centre.y, inst.centre[2] = centre.z, inst.centre[3] = f.darkness;
  inst.axes[0] = f.across.x, inst.axes[1] = f.across.y, inst.axes[2] = f.along.x, inst.axes[3] = f.along.y;
  inst.softness = std::clamp(s.softness, 0.0f, 1.0f);
  list_.push_back(inst);
}

void BlobShadows::Draw(const rt::Mat4& viewProj, rt::Vec3 eye, rt::Vec2 fog) {
  if (list_.empty()) return;
  const auto bytes = static_cast<GLsizeiptr>(list_.size() * sizeof(Instance));
  // An Instance is 36 bytes: 100 shadows first allocate 3600, and a 101st raises that to 7200.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Orphaned each frame (grown rarely, by doubling), so this frame never waits for the last.
  if (bytes > capacity_) capacity_ = std::max<GLsizeiptr>(bytes, capacity_ * 2);
  glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, list_.data());
  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProj[0][0]);
  glUniform3f(uEye_, eye.x, eye.y, eye.z);
  glUniform2f(uFog_, fog.x, fog.y);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Without depth writes, overlapping shadows blend instead of hiding one another.
  glDepthMask(GL_FALSE);
  // The footprint's axes decide the quad's winding, so either side may face the camera.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The separate alpha factors keep an opaque target opaque: 0.5 + 1 × (1 - 0.5) = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list_.size()));
  // Blending stays on, and depth writes and culling stay off, so whatever draws next must set its
  // own state.
  glBindVertexArray(0);
}

}  // namespace render
