#pragma once
// The road camera's projection as the scene pass uses it, for the pass itself and for
// anything that must know where a world point lands on screen (tests, benchmarks).
#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/math.hpp"

namespace render {

// The game's world has +z forward; GL's eye space has -z forward. Mirroring z converts one
// to the other (and reverses the winding of every triangle on screen).
inline const rt::Mat4 kFlipZ = glm::scale(rt::Mat4(1.0f), rt::Vec3(1.0f, 1.0f, -1.0f));

// World → GL eye space for a camera object (its world rotation and position; scale ignored).
inline rt::Mat4 CameraView(const rt::GameObject& cameraObject) {
  const rt::Mat4 pose = glm::translate(rt::Mat4(1.0f), cameraObject.position()) * glm::mat4_cast(cameraObject.rotation());
  return kFlipZ * glm::inverse(pose);
}

// Eye → clip space; `aspect` is the viewport's width over its height.
inline rt::Mat4 CameraProjection(const rt::Camera& camera, float aspect) {
  if (camera.orthographic) {
    const float h = camera.orthographicSize, w = h * aspect;
    return glm::ortho(-w, w, -h, h, camera.nearClip, camera.farClip);
  }
  return glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip);
}

// Where a world point lands for a camera drawing over a whole `width` × `height` viewport: x right, y DOWN from the top
// row (as ReadFrameRgb orders rows), in pixels; z is the NDC depth (-1..1 when visible).
inline rt::Vec3 WorldToPixel(const rt::Camera& camera, rt::Vec3 world, int width, int height) {
  const rt::Vec4 clip = CameraProjection(camera, static_cast<float>(width) / height) *
                        CameraView(camera.gameObject()) * rt::Vec4(world, 1.0f);
  const rt::Vec3 ndc = rt::Vec3(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height, ndc.z};
}

}  // namespace render
