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

// Edge smoothing of the FXAA kind, cut down to five taps because a software rasteriser pays
// for every one (on llvmpipe each costs about 1 ms a frame at 540 x 960 on 2 cores; FXAA's
// usual nine filtered taps cost 15-20 ms): the pixel and its four neighbours. Where their
// luma differs by little (FXAA's "high quality" thresholds: under 1/12, or under a sixth of
// the brightest) the pixel is copied as it is, so flat areas and long straight edges keep
// their exact pixels. Elsewhere the pixel is pulled towards the neighbour across the edge by
// how much it stands out from its neighbours' average (FXAA's sub-pixel blend): a jagged
// step's corner softens, a line along the pixel grid does not. Next to a particle, text or
// sprite (their alpha was taken off the frame's) nothing is smoothed: they are soft already.
// SAME_SIZE: the source has the window's size, so the centre is a plain fetch; otherwise it
// is filtered, which scales the lower resolution up smoothly.
constexpr const char* kSmoothFragment = R"(
uniform sampler2D uFrame;
uniform vec2 uPixelToUv;  // a window pixel's centre -> source texture coordinate
uniform vec2 uMaxUv;      // the used part's last pixel centre
uniform ivec2 uMaxPixel;  // the used part's last pixel
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec2 uv = gl_FragCoord.xy * uPixelToUv;
  ivec2 p = min(ivec2(uv * vec2(textureSize(uFrame, 0))), uMaxPixel);
#ifdef SAME_SIZE
  vec4 m = texelFetch(uFrame, p, 0);
#else
  vec4 m = texture(uFrame, min(uv, uMaxUv));
#endif
  vec4 n = texelFetch(uFrame, ivec2(p.x, min(p.y + 1, uMaxPixel.y)), 0);
  vec4 s = texelFetch(uFrame, ivec2(p.x, max(p.y - 1, 0)), 0);
  vec4 e = texelFetch(uFrame, ivec2(min(p.x + 1, uMaxPixel.x), p.y), 0);
  vec4 w = texelFetch(uFrame, ivec2(max(p.x - 1, 0), p.y), 0);
  float lM = Luma(m.rgb), lN = Luma(n.rgb), lS = Luma(s.rgb), lE = Luma(e.rgb), lW = Luma(w.rgb);
  float lMin = min(lM, min(min(lN, lS), min(lE, lW)));
  float lMax = max(lM, max(max(lN, lS), max(lE, lW)));
  float range = lMax - lMin;
  float soft = min(m.a, min(min(n.a, s.a), min(e.a, w.a)));
  // A horizontal edge changes luma up and down: its partner is the steeper of north and south.
  bool horizontal = abs(lN + lS - 2.0 * lM) >= abs(lE + lW - 2.0 * lM);
  vec3 partner = horizontal ? (abs(lN - lM) >= abs(lS - lM) ? n.rgb : s.rgb) : (abs(lE - lM) >= abs(lW - lM) ? e.rgb : w.rgb);
  float sub = smoothstep(0.0, 1.0, clamp(abs(0.25 * (lN + lS + lE + lW) - lM) / max(range, 1e-4), 0.0, 1.0));
  float k = (range < max(0.0833, lMax * 0.166) || soft < 0.999) ? 0.0 : sub * sub * 0.375;
  fragColor = vec4(mix(m.rgb, partner, k), 1.0);
}
)";

// The plain scale-up: one filtered tap.
constexpr const char* kCopyFragment = R"(
uniform sampler2D uFrame;
uniform vec2 uPixelToUv;
uniform vec2 uMaxUv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uFrame, min(gl_FragCoord.xy * uPixelToUv, uMaxUv)).rgb, 1.0); }
)";

}  // namespace

UpscalePass::UpscalePass(const std::string& glslHeader) {
  programs_[kSmoothSameSize].Build(glslHeader, std::string("#define SAME_SIZE\n") + kSmoothFragment);
  programs_[kSmoothScaled].Build(glslHeader, kSmoothFragment);
  programs_[kCopy].Build(glslHeader, kCopyFragment);
  glGenVertexArrays(1, &vao_);  // a core context draws only with a vertex array bound
}

void UpscalePass::Program::Build(const std::string& glslHeader, const std::string& fragment) {
  id = BuildProgram(glslHeader, kVertex, fragment.c_str());
  pixelToUv = glGetUniformLocation(id, "uPixelToUv");
  maxUv = glGetUniformLocation(id, "uMaxUv");
  maxPixel = glGetUniformLocation(id, "uMaxPixel");
  glUseProgram(id);
  glUniform1i(glGetUniformLocation(id, "uFrame"), 0);
}

UpscalePass::~UpscalePass() {
  glDeleteVertexArrays(1, &vao_);
  for (const Program& p : programs_) glDeleteProgram(p.id);
}

void UpscalePass::Draw(const FrameTarget& source, int usedWidth, int usedHeight, int width, int height, bool smooth) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  const bool same = usedWidth == width && usedHeight == height;
  const Program& p = programs_[!smooth ? kCopy : same ? kSmoothSameSize : kSmoothScaled];
  glUseProgram(p.id);
  const float tw = static_cast<float>(source.width()), th = static_cast<float>(source.height());
  glUniform2f(p.pixelToUv, static_cast<float>(usedWidth) / (width * tw), static_cast<float>(usedHeight) / (height * th));
  glUniform2f(p.maxUv, (usedWidth - 0.5f) / tw, (usedHeight - 0.5f) / th);
  if (p.maxPixel >= 0) glUniform2i(p.maxPixel, usedWidth - 1, usedHeight - 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source.texture());
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace render
