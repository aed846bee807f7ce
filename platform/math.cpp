#include "platform/math.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

Quat AngleAxisDeg(float deg, Vec3 axis) {
  return glm::angleAxis(glm::radians(deg), glm::normalize(axis));
}

Quat EulerDeg(float pitchX, float yawY, float rollZ) {
  return AngleAxisDeg(yawY, {0, 1, 0}) * AngleAxisDeg(pitchX, {1, 0, 0}) * AngleAxisDeg(rollZ, {0, 0, 1});
}

Vec3 ToEulerDeg(const Quat& qIn) {
  // Rotation matrix of yaw * pitch * roll; pitch is asin of -m[2][1] (row 2 = z' components).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // glm is column-major: m[col][row].
  const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::abs(sinPitch) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: put everything into yaw
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  }
  auto wrap = [](float rad) {
    float d = glm::degrees(rad);
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;  // -1e-7 + 360 rounds to 360 in float
    return d;
  };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

float Lerp(float a, float b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

Quat Lerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (glm::dot(a, b) < 0.0f) b = -b;
  Quat r{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  return glm::normalize(r);
}

Vec3 Forward(const Quat& q) { return q * Vec3(0, 0, 1); }

}  // namespace rt
