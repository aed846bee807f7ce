#include "platform/time.hpp"

namespace rt {

void Time::BeginFrame(float dt) {
  deltaTime = dt;
  // The first frame has no history; afterwards move a fifth of the way each frame, so a
  // single hitch moves the smoothed time by a fifth of the hitch and fades within ~20 frames.
  constexpr float kSmoothing = 0.2f;
  if (frameCount == 0)
    smoothDeltaTime = dt;
  else
    smoothDeltaTime += (dt - smoothDeltaTime) * kSmoothing;
  time += dt;
  ++frameCount;
}

}  // namespace rt
