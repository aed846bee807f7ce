#pragma once
// The road's internal resolution, driven by how long the window's frames take: lowered a
// step when frames run late, raised a step again once they have long been quick, between a
// whole and half the window's pixels.
#include <array>

namespace render {

class ResolutionControl {
 public:
  // Linear scales of the window's width and height: 1 down to 0.71 (half the pixels).
  static constexpr std::array<float, 5> kScales{1.0f, 0.92f, 0.84f, 0.77f, 0.71f};
  static constexpr int kBlockFrames = 25;    // frames judged together (half a second at 50 fps)
  static constexpr double kLateMs = 16.0;    // a block whose second-slowest frame is over this steps down
  static constexpr double kQuickMs = 10.0;   // ... and under this for kQuickBlocks blocks in a row steps up
  static constexpr int kQuickBlocks = 6;     // three seconds: a step up must not undo a step down at once

  float scale() const { return kScales[static_cast<std::size_t>(step_)]; }
  int step() const { return step_; }
  // One drawn frame's busy time, ms.
  void FrameBusy(double ms);

 private:
  int step_ = 0;
  int frames_ = 0;
  double slowest_ = 0.0, second_ = 0.0;  // of the block so far
  int quickBlocks_ = 0;
};

}  // namespace render
