#pragma once
#include <functional>
#include <memory>

#include "app/autopilot.hpp"
#include "platform/time.hpp"
#include "support/game_fixture.hpp"

class MainCamera;

// The real game after its boot, with helpers to lay out a stage, tap, and play.
class RunFixture : public GameFixture {
 protected:
  // Builds and boots the scene (frame 1), touches the splash panel.
  void Boot(std::uint64_t seed = 1);
  // Lays out a fresh run at `level`, as the start menu's go button does.
  void LayOut(int level, bool continued = false);
  // A tap on the road (TapRoad): a press and its release, routed in the next frame.
  void Tap();
  // Steps `n` frames of `frameSeconds` each (the game's own 50 fps unless a test sets it,
  // before Boot, so the smoothed frame time the run reads is steady from the first frame).
  void Frames(int n) override;
  // Steps frames until `done` holds, at most `maxFrames`; true when it held.
  bool FramesUntil(const std::function<bool()>& done, int maxFrames);
  // Lets a perfect bot play until the run's parkings reach `count` or the run is over.
  bool PlayUntilParkings(int count, int maxFrames = 20000);
  MainCamera& run();

  float frameSeconds = rt::Time::kFixedDeltaTime;
  std::unique_ptr<Autopilot> bot;
};
