#include "platform/blob_shadow.hpp"

#include <algorithm>

#include "platform/game_object.hpp"

namespace rt {

bool BlobShadow::Footprint(BlobFootprint& out) const {
  const GameObject& o = gameObject();
  const Vec3 at = o.position();
  const float rise = at.y - groundY - restHeight;
  if (fadeHeight <= 0.0f || rise >= fadeHeight || rise < -restHeight) return false;
  const float lifted = std::max(rise, 0.0f) / fadeHeight;  // 0 resting .. 1 gone
  out.darkness = std::clamp(opacity, 0.0f, 1.0f) * (1.0f - lifted);
  if (out.darkness <= 0.0f) return false;
  // The heading on the ground: the object's forward axis flattened, or its right axis for
  // an object standing on its nose or tail.
  const Mat4& m = o.localToWorld();
  Vec2 along(m[2][0], m[2][2]), across(m[0][0], m[0][2]);
  if (glm::dot(along, along) > 1e-8f) {
    along = glm::normalize(along);
    across = {along.y, -along.x};
  } else {
    across = glm::dot(across, across) > 1e-8f ? glm::normalize(across) : Vec2(1.0f, 0.0f);
    along = {-across.y, across.x};
  }
  // A lifted object's shadow spreads a little as it fades.
  const Vec2 half = 0.5f * size * (1.0f + 0.4f * lifted);
  out.centre = {at.x, groundY, at.z};
  out.across = across * half.x;
  out.along = along * half.y;
  return true;
}

}  // namespace rt
