#pragma once
// Game time. The frame loop advances it; game code reads it and never the OS clock.

namespace rt {

struct Time {
  // Physics runs in fixed steps of this length, seconds.
  static constexpr float kFixedDeltaTime = 0.02f;

  double time = 0.0;             // game seconds since the scene started
  float deltaTime = 0.0f;        // length of the current frame, seconds
  // Frame time smoothed over recent frames: equal to deltaTime while frames are steady,
  // moving exponentially towards it after a hitch.
  float smoothDeltaTime = 0.0f;
  long long frameCount = 0;      // frames begun so far
  int targetFrameRate = -1;      // frames per second the game asks for; -1 = platform default

  // Advances to a frame of `dt` seconds.
  void BeginFrame(float dt);
};

}  // namespace rt
