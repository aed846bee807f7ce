#pragma once
// Copies the road's offscreen frame onto the window, scaling a lower internal resolution up
// to the window's, with cheap edge smoothing (a post-process pass of the FXAA kind: edges
// found from the luma of neighbouring pixels are blurred along their direction). Every
// window pixel is written, so the window needs no clear of its own.
#include <epoxy/gl.h>

#include <array>
#include <string>

namespace render {

class FrameTarget;

class UpscalePass {
 public:
  explicit UpscalePass(const std::string& glslHeader);
  ~UpscalePass();
  UpscalePass(const UpscalePass&) = delete;
  UpscalePass& operator=(const UpscalePass&) = delete;

  // The lower-left `usedWidth` × `usedHeight` pixels of `source` onto the window's
  // framebuffer of `width` × `height` pixels, edges smoothed or not.
  void Draw(const FrameTarget& source, int usedWidth, int usedHeight, int width, int height, bool smooth);

 private:
  struct Program {
    GLuint id = 0;
    GLint pixelToUv = -1, maxUv = -1, maxPixel = -1;
    void Build(const std::string& glslHeader, const std::string& fragment);
  };
  enum { kSmoothSameSize, kSmoothScaled, kCopy };
  std::array<Program, 3> programs_;
  GLuint vao_ = 0;
};

}  // namespace render
