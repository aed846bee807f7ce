#include "render/scene_backdrop.hpp"

#include <glm/glm.hpp>

#include "render/gl_util.hpp"

namespace render {
namespace {

// The triangle covers the screen from its three corners alone (no vertex buffer); each
// corner carries the world ray from the eye through the far plane there. On the far plane
// the perspective divisor is the same everywhere, so the rays interpolate linearly.
constexpr const char* kBackdropVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uEye;
out vec3 vRay;
void main() {
  vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
  vRay = far.xyz / far.w - uEye;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";
// Above the horizon the sky brightens from the zenith down to the horizon colour; below, the
// ray meets the ground plane, whose colour fades into the horizon colour with the distance.
constexpr const char* kBackdropFragment = R"(
in vec3 vRay;
uniform vec3 uEye;
uniform vec2 uFog;      // start, 1 / depth (world units)
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec4 uGround;   // colour; w: the plane's height, world units
uniform vec4 uStrip;    // colour; w: half width of the strip (0 for none, and for no ground: -1)
out vec4 fragColor;
void main() {
  vec3 d = normalize(vRay);
  vec3 c = mix(uHorizon, uZenith, smoothstep(0.0, 0.7, d.y));
  float t = (uGround.w - uEye.y) / min(d.y, -1e-6);  // distance to the plane along the ray
  if (d.y < 0.0 && uStrip.w >= 0.0 && t > 0.0) {
    float x = uEye.x + d.x * t;
    vec3 g = abs(x) < uStrip.w ? uStrip.rgb : uGround.rgb;
    c = mix(g, uHorizon, clamp((t - uFog.x) * uFog.y, 0.0, 1.0));
  }
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace

Backdrop::Backdrop(const std::string& glslHeader) {
  program_ = BuildProgram(glslHeader, kBackdropVertex, kBackdropFragment);
  uInvViewProj_ = glGetUniformLocation(program_, "uInvViewProj");
  uEye_ = glGetUniformLocation(program_, "uEye");
  uFog_ = glGetUniformLocation(program_, "uFog");
  uHorizon_ = glGetUniformLocation(program_, "uHorizon");
  uZenith_ = glGetUniformLocation(program_, "uZenith");
  uGround_ = glGetUniformLocation(program_, "uGround");
  uStrip_ = glGetUniformLocation(program_, "uStrip");
  glGenVertexArrays(1, &vao_);  // core profile draws need a bound vertex array, even an empty one
}

Backdrop::~Backdrop() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void Backdrop::Draw(const rt::Mat4& viewProj, rt::Vec3 eye, const SkyLook& sky, const BackdropGround& ground) {
  const rt::Mat4 inv = glm::inverse(viewProj);
  const rt::Vec2 fog = sky.FogUniform();
  glUseProgram(program_);
  glUniformMatrix4fv(uInvViewProj_, 1, GL_FALSE, &inv[0][0]);
  glUniform3f(uEye_, eye.x, eye.y, eye.z);
  glUniform2f(uFog_, fog.x, fog.y);
  glUniform3f(uHorizon_, sky.horizon.r, sky.horizon.g, sky.horizon.b);
  glUniform3f(uZenith_, sky.zenith.r, sky.zenith.g, sky.zenith.b);
  glUniform4f(uGround_, ground.color.r, ground.color.g, ground.color.b, ground.y);
  glUniform4f(uStrip_, ground.stripColor.r, ground.stripColor.g, ground.stripColor.b,
              ground.shown ? ground.stripHalfWidth : -1.0f);
  // Behind everything drawn: only where the depth is still the cleared far value.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

}  // namespace render
