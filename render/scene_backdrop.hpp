#pragma once
// The road camera's distance: the sky, the ground plane to the horizon, and the fog that
// fades every mesh into the sky's horizon colour, so no edge of the laid road shows at any
// window shape.
#include <epoxy/gl.h>

#include <string>

#include "platform/math.hpp"

namespace render {

// The sky and its fog. The fog is linear in the distance to the eye (world units) and full
// well inside the road camera's far plane (500), so nothing is cut off by it; it starts past
// the road under the driving view (about 40 to 100 from the eye), which stays clear.
struct SkyLook {
  rt::Vec3 horizon{0.80f, 0.89f, 0.97f};  // at the horizon, and the fog's colour
  rt::Vec3 zenith{0.42f, 0.66f, 0.93f};   // straight up
  float fogStart = 60.0f, fogEnd = 330.0f;  // world units from the eye
  // The mesh shader's uFog: start and 1 / depth.
  rt::Vec2 FogUniform() const { return {fogStart, 1.0f / (fogEnd - fogStart)}; }
};

// The ground as the backdrop draws it: a level plane and a strip of its own colour along the
// world z axis, colours as drawn.
struct BackdropGround {
  bool shown = false;
  float y = 0.0f;  // world height
  rt::Vec3 color{0.0f}, stripColor{0.0f};
  float stripHalfWidth = 0.0f;  // world units; 0 for no strip
};

// One full-screen triangle at the far plane, drawn after the opaque meshes with the depth
// test, so only the pixels no mesh covers are shaded: the sky above the horizon, the ground
// (fogged per pixel, the same curve as the meshes) below.
class Backdrop {
 public:
  explicit Backdrop(const std::string& glslHeader);
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  void Draw(const rt::Mat4& viewProj, rt::Vec3 eye, const SkyLook& sky, const BackdropGround& ground);

 private:
  GLuint program_ = 0, vao_ = 0;
  GLint uInvViewProj_ = -1, uEye_ = -1, uFog_ = -1, uHorizon_ = -1, uZenith_ = -1, uGround_ = -1, uStrip_ = -1;
};

}  // namespace render
