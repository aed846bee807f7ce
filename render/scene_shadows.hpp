#pragma once
// Blob shadows: each rt::BlobShadow of the frame as a soft dark ellipse on its ground, all in
// one instanced draw, blended over the opaque meshes with the depth test on and depth writes
// off (so a car's body hides the part of its shadow under it).
#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "platform/math.hpp"

namespace rt {
class BlobShadow;
}  // namespace rt

namespace render {

class BlobShadows {
 public:
  explicit BlobShadows(const std::string& glslHeader);
  ~BlobShadows();
  BlobShadows(const BlobShadows&) = delete;
  BlobShadows& operator=(const BlobShadows&) = delete;

  // Starts a frame's list (cleared, never shrunk: a steady frame allocates nothing).
  void Clear() { list_.clear(); }
  // Adds a shadow unless it has faded out or lies outside the view's frustum planes.
  void Add(const rt::BlobShadow& s, const std::array<rt::Vec4, 6>& frustum);
  std::size_t size() const { return list_.size(); }
  // `fog`: the mesh shader's fog uniform (start, 1 / depth), which fades the shadows as well.
  void Draw(const rt::Mat4& viewProj, rt::Vec3 eye, rt::Vec2 fog);

 private:
  struct Instance {
    float centre[4];  // world x, y, z of the ellipse's centre; w: darkness at the centre, 0..1
    float axes[4];    // x, z of the half-width axis and of the half-length axis, world units
    float softness;   // outer fraction of the radius that fades
  };
  std::vector<Instance> list_;
  GLuint program_ = 0, vao_ = 0, corners_ = 0, buffer_ = 0;
  GLsizeiptr capacity_ = 0;  // bytes
  GLint uViewProj_ = -1, uEye_ = -1, uFog_ = -1;
};

}  // namespace render
