#include "render/upscale_pass.hpp"

#include "render/frame_target.hpp"
#include "render/gl_util.hpp"

namespace render {
namespace {

// One triangle over the whole window, its corners from the vertex number (no buffers).
constexpr const char* kVertex = R"(
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Where the four diagonal neighbours and the centre differ in luma by little (most of the
// frame: sky, road, flat faces) the centre is copied as it is, so at scale 1 flat areas
// are the source's exact pixels. Elsewhere the edge's direction comes from the luma
// gradient and the pixel is averaged along it: two taps near the centre, two further out,
// the wider mix kept unless it leaves the neighbours' luma range (then it crossed a detail).
// Thresholds as FXAA's "high quality" preset: a luma step under 1/12, or under a sixth of the
// brightest neighbour, is not an edge.
constexpr const char* kFragment = R"(
uniform sampler2D uFrame;
uniform vec2 uPixelToUv;  // a window pixel's centre -> source texture coordinate
uniform vec2 uTexel;      // one source pixel, texture coordinates
uniform vec2 uMaxUv;      // the used part's last pixel centre
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec4 Tap(vec2 uv) { return texture(uFrame, min(uv, uMaxUv)); }
vec3 At(vec2 uv) { return Tap(uv).rgb; }
void main() {
  vec2 uv = gl_FragCoord.xy * uPixelToUv;
  vec4 m = Tap(uv), nw = Tap(uv + vec2(-uTexel.x, uTexel.y)), ne = Tap(uv + uTexel), sw = Tap(uv - uTexel),
       se = Tap(uv + vec2(uTexel.x, -uTexel.y));
  float lM = Luma(m.rgb), lNW = Luma(nw.rgb), lNE = Luma(ne.rgb), lSW = Luma(sw.rgb), lSE = Luma(se.rgb);
  float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
  float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
  // Flat here, or next to a particle, text or sprite (their alpha was taken off the frame's):
  // the pixel as it is.
  float soft = min(m.a, min(min(nw.a, ne.a), min(sw.a, se.a)));
  if (lMax - lMin < max(0.0833, lMax * 0.166) || soft < 0.999) {
    fragColor = vec4(m.rgb, 1.0);
    return;
  }
  vec2 dir = vec2((lSW + lSE) - (lNW + lNE), (lNW + lSW) - (lNE + lSE));
  float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 nearMix = 0.5 * (At(uv - dir * (1.0 / 6.0)) + At(uv + dir * (1.0 / 6.0)));
  vec3 wideMix = 0.5 * nearMix + 0.25 * (At(uv - dir * 0.5) + At(uv + dir * 0.5));
  float lW = Luma(wideMix);
  fragColor = vec4((lW < lMin || lW > lMax) ? nearMix : wideMix, 1.0);
}
)";

}  // namespace

UpscalePass::UpscalePass(const std::string& glslHeader) {
  program_ = BuildProgram(glslHeader, kVertex, kFragment);
  pixelToUvLoc_ = glGetUniformLocation(program_, "uPixelToUv");
  texelLoc_ = glGetUniformLocation(program_, "uTexel");
  maxUvLoc_ = glGetUniformLocation(program_, "uMaxUv");
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "uFrame"), 0);
  glGenVertexArrays(1, &vao_);  // a core context draws only with a vertex array bound
}

UpscalePass::~UpscalePass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void UpscalePass::Draw(const FrameTarget& source, int usedWidth, int usedHeight, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(program_);
  const float tw = static_cast<float>(source.width()), th = static_cast<float>(source.height());
  glUniform2f(pixelToUvLoc_, static_cast<float>(usedWidth) / (width * tw), static_cast<float>(usedHeight) / (height * th));
  glUniform2f(texelLoc_, 1.0f / tw, 1.0f / th);
  glUniform2f(maxUvLoc_, (usedWidth - 0.5f) / tw, (usedHeight - 0.5f) / th);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source.texture());
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace render
