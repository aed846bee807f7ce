#pragma once
// The ground to the horizon: a level plane at its object's world height, drawn by the road
// camera's pass wherever no mesh covers the screen, fading into the sky with distance. A
// strip along the world z axis (the road's line) has its own colour, so the road carries on
// into the distance past the pieces laid so far. Visual only.
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace rt {

class GroundPlane : public Component {
 public:
  Vec4 color{0.45f, 0.70f, 0.35f, 1.0f};      // the plane, as drawn (no lighting is added)
  Vec4 stripColor{0.23f, 0.24f, 0.26f, 1.0f};  // the strip, as drawn
  float stripHalfWidth = 0.0f;                 // the strip covers world x −w .. +w; 0 for none
};

}  // namespace rt
