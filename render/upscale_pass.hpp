#pragma once
// Copies the road's offscreen frame onto the window, scaling a lower internal resolution up
// to the window's, with cheap edge smoothing (a post-process pass of the FXAA kind: edges
// found from the luma of neighbouring pixels are blurred along their direction). Every
// window pixel is written, so the window needs no clear of its own.
#include <epoxy/gl.h>

#include <string>

namespace render {

class FrameTarget;

class UpscalePass {
 public:
  explicit UpscalePass(const std::string& glslHeader);
  ~UpscalePass();
  UpscalePass(const UpscalePass&) = delete;
  UpscalePass& operator=(const UpscalePass&) = delete;

  // The lower-left `usedWidth` × `usedHeight` pixels of `source` onto the bound (default)
  // framebuffer's `width` × `height` pixels.
  void Draw(const FrameTarget& source, int usedWidth, int usedHeight, int width, int height);

 private:
  GLuint program_ = 0, vao_ = 0;
  GLint pixelToUvLoc_ = -1, texelLoc_ = -1, maxUvLoc_ = -1;
};

}  // namespace render
