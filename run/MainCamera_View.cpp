// The road camera: it follows the car from behind and above, after every update of the
// frame, with a pose that depends on what the run is doing.
#include <algorithm>
#include <cmath>

#include "boot/Data.hpp"
#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "run/MainCamera.hpp"

namespace {
// The camera keeps within the road's width, world units.
float ClampX(float x) { return std::clamp(x, -4.9f, 4.9f); }
// The zoom chosen in the camera panel scales every height and distance of the framing; at the
// start-up value the factor is exactly 1, so the road view is the game's own.
constexpr float kDefaultZoom = 5.5f;
float ZoomFactor() { return Data::orthographicSize / kDefaultZoom; }
}  // namespace

void MainCamera::MainCamera_PositionSet() {
  rt::GameObject& cam = cameraObject();
  const rt::Vec3 c = GameCarPosition;
  const float dt = updataTime, s = gameCarSpeed;
  const rt::Vec3 at = cam.position();
  const float k = ZoomFactor();

  if (GameCarSuccess_Bool) {
    const bool right = c.x > 0.0f;
    mainCamera_PositionTarget = {right ? 0.7f : -0.7f, 5.9f * k, c.z - 8.0f * k};
    const rt::Quat look = right ? mainCamrea_Rotation_success_right : mainCamrea_Rotation_success_left;
    cam.SetRotation(rt::Lerp(cam.rotation(), look, 2.0f * dt));
    cam.SetPosition(rt::Lerp(at, mainCamera_PositionTarget, 2.0f * dt));
  } else if (GameCarCrash_Bool) {
    mainCamera_PositionTarget = {ClampX(c.x), c.y + 17.0f * k, c.z - 12.0f * k};
    cam.SetPosition(rt::Lerp(at, mainCamera_PositionTarget, dt));
  } else if (GameCarTurn_Bool) {
    mainCamera_PositionTarget = {ClampX(c.x), c.y + 24.0f * k, c.z - 10.0f * k};
    cam.SetPosition(rt::Lerp(at, mainCamera_PositionTarget, s * 0.05f * dt));
  } else if (LineBlank_Click_Check) {
    // Stand on the side opposite the row and look 10° towards it.
    float offset;
    if (LineBlank_Right_Check) {
      cam.SetRotation(rt::Lerp(cam.rotation(), mainCamrea_Rotation_LineBlank_right, 2.0f * dt));
      offset = -5.0f;
    } else {
      cam.SetRotation(rt::Lerp(cam.rotation(), mainCamrea_Rotation_LineBlank_left, 2.0f * dt));
      offset = 5.0f;
    }
    mainCamera_PositionTarget = {c.x + offset, c.y + 25.0f * k, c.z - 12.0f * k};
    cam.SetPosition({rt::Lerp(at.x, mainCamera_PositionTarget.x, 2.0f * dt),
                     rt::Lerp(at.y, mainCamera_PositionTarget.y, 2.0f * dt),
                     rt::Lerp(at.z, mainCamera_PositionTarget.z, s * 0.27f * dt)});
  } else {
    mainCamera_PositionTarget = {c.x, c.y + 35.0f * k, c.z - 12.0f * k};
    // Still until the car is more than 13 ahead, so a new run's first moment stays framed.
    if (!(at.z < c.z - 13.0f * k)) return;
    float x = ClampX(rt::Lerp(at.x, c.x, 2.0f * dt));
    if (x > -0.001f && x < 0.001f) x = 0.0f;
    float y = rt::Lerp(at.y, c.y + 35.0f * k, 2.0f * dt);
    if (y > 34.95f * k) y = 35.0f * k;
    const float z = rt::Lerp(at.z, c.z - 12.0f * k, s * 0.27f * dt);
    cam.SetPosition({x, y, z});
    cam.SetRotation(rt::Lerp(cam.rotation(), mainCamrea_Rotation_drive, 2.0f * dt));
  }
}

rt::Vec3 MainCamera::CameraShake_Get(double since) {
  if (!(since >= 0.0) || since >= kShakeSeconds) return rt::Vec3{0.0f};
  const float t = static_cast<float>(since);
  // Falls off as the square of the time left; two frequencies per axis, so it never repeats
  // a simple wobble (radians per second).
  const float left = 1.0f - t / kShakeSeconds, a = kShakeAmplitude * left * left;
  return {a * (0.7f * std::sin(t * 71.0f) + 0.3f * std::sin(t * 113.0f)),
          a * 0.6f * (0.6f * std::sin(t * 89.0f + 1.3f) + 0.4f * std::sin(t * 131.0f)),
          a * 0.4f * std::sin(t * 97.0f + 2.1f)};
}

void MainCamera::CameraShake_Apply() {
  if (crashShakeAt < 0.0) return;
  const double since = scene().time().time - crashShakeAt;
  if (since >= kShakeSeconds) return;
  rt::GameObject& cam = cameraObject();
  cameraUnshaken = cam.position();
  cam.SetPosition(cameraUnshaken + CameraShake_Get(since));
  cameraShaken = true;
}

void MainCamera::CameraShake_Remove() {
  // Back exactly where the follow left it (a stored position, not a subtraction).
  if (!cameraShaken) return;
  cameraObject().SetPosition(cameraUnshaken);
  cameraShaken = false;
}
