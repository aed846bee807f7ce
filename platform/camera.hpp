#pragma once
// A camera: where it draws on the screen and how it projects. Its pose is its object's.
#include "platform/component.hpp"

namespace rt {

struct ScreenRect {
  float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;  // fractions of the screen, from the bottom left
};

class Camera : public Component {
 public:
  ScreenRect rect;
  float fieldOfView = 60.0f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.5f;  // half the view height, world units
  float nearClip = 0.3f, farClip = 1000.0f;
  int cullingMask = ~0;  // render layers drawn, one bit each
  int depth = 0;         // cameras draw in order of depth
};

}  // namespace rt
