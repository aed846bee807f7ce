#pragma once
// An offscreen framebuffer (colour texture and depth) the road is drawn into, at the
// window's size; a frame may use only its lower-left part (a lower internal resolution), so
// changing the resolution never reallocates it.
#include <epoxy/gl.h>

namespace render {

class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Makes it at least `width` × `height` pixels (remade only when the size changes) and
  // binds it for drawing.
  void Bind(int width, int height);
  GLuint texture() const { return colour_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace render
