/*
 * Keeps one framebuffer with a colour texture and a depth buffer, sized to the last Bind. The GL
 * names are made on the first Bind and live until the destructor; a new size only replaces their
 * storage. Both need the GL context current.
 */
#include "render/frame_target.hpp"

#include <stdexcept>

namespace render {

FrameTarget::~FrameTarget() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void FrameTarget::Bind(int width, int height) {
  // Any difference remakes the storage, a smaller size included.
  if (width != width_ || height != height_ || !framebuffer_) {
    if (!framebuffer_) {
      glGenFramebuffers(1, &framebuffer_);
      glGenTextures(1, &colour_);
      glGenRenderbuffers(1, &depth_);
    }
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, colour_);
    // Null pixels reserve storage with undefined contents, so clear or cover it before reading.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear: a lower resolution is scaled up smoothly by the upscale pass.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    // Attaching acts on the bound framebuffer, so this bind comes first; it also leaves the target
    // bound on return.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("the road's offscreen framebuffer is incomplete");
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace render
