#pragma once
// A soft dark ellipse on the ground under an object, drawn by the road camera's pass: the
// cheap stand-in for a cast shadow. It follows the object's position and heading (yaw) and
// fades out as the object rises above its resting height. Visual only: no collider, no
// behaviour, nothing the game reads back.
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace rt {

// Where a shadow lies at one moment, world units.
struct BlobFootprint {
  Vec3 centre{0.0f};        // on the ground, under the object
  Vec2 across{0.0f};        // the half-width axis (x, z)
  Vec2 along{0.0f};         // the half-length axis (x, z), along the object's heading
  float darkness = 0.0f;    // at the centre, 0..1
};

class BlobShadow : public Component {
 public:
  Vec2 size{2.0f, 4.4f};    // the ellipse's full width (object x) and length (object z), world units
  float softness = 0.5f;    // the outer fraction of the radius over which the edge fades, 0..1
  float opacity = 0.6f;     // darkness at the centre while the object rests, 0 (none) .. 1 (black)
  float groundY = 0.0f;     // world height of the surface it lies on
  float restHeight = 0.6f;  // the highest the object's origin stands above that surface at rest, world units
  float fadeHeight = 2.5f;  // rise above the resting height at which the shadow is gone, world units

  // The shadow under the object's pose now; false when there is none to draw (risen past
  // the fade height, or sunk below the ground, as a car fallen off the road's edge).
  bool Footprint(BlobFootprint& out) const;
};

}  // namespace rt
