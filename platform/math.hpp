#pragma once
// Vectors and rotations for the whole game: GLM, with a few helpers in the game's terms.
// World axes: x across the road, y up, z along the road. Rotations are unit quaternions;
// Euler angles are in degrees and compose as yaw (y) * pitch (x) * roll (z).
#include <limits>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees: roll about z first, then pitch about x, then yaw about y.
Quat EulerDeg(float pitchX, float yawY, float rollZ);
// The Euler angles (degrees, each in [0, 360)) of a rotation, inverse of EulerDeg.
Vec3 ToEulerDeg(const Quat& q);
// Rotation of `deg` degrees about `axis` (need not be unit length).
Quat AngleAxisDeg(float deg, Vec3 axis);

// Linear interpolation with the fraction clamped to 0..1.
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
// Component-wise interpolation of quaternions along the shorter arc, normalised; f clamped to 0..1.
Quat Lerp(Quat a, Quat b, float t);

// The direction a rotation turns +z to.
Vec3 Forward(const Quat& q);

// a + b, clamped to the range of T instead of overflowing. Signed overflow is undefined
// behaviour, so totals that play can push to their limit (the coin balance, a run's coins)
// stop at the largest (or smallest) value.
template <class T>
constexpr T SaturatingAdd(T a, T b) {
  static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
  if (b > 0 && a > std::numeric_limits<T>::max() - b) return std::numeric_limits<T>::max();
  if (b < 0 && a < std::numeric_limits<T>::min() - b) return std::numeric_limits<T>::min();
  return static_cast<T>(a + b);
}

}  // namespace rt
