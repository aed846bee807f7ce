#pragma once
// The road's drawing quality, driven by how long the window's frames take and how much
// processor time they use: a step lower when frames run late or use more than 1.2 cores, a
// step higher again once they have long been quick and light. The top step smooths the
// road's edges; the next draws it straight onto the window, unsmoothed (on a software
// rasteriser the smoothing costs about a third of a frame). Lower internal resolutions are
// left out: on llvmpipe a road drawn at 0.71 of the window's width and height and scaled up
// took longer than the whole one (its flat-shaded fill costs less than the scale-up pass).
#include <array>

namespace render {

class ResolutionControl {
 public:
  struct Step {
    float scale;  // of the window's width and height
    bool smooth;  // edge smoothing
  };
  static constexpr std::array<Step, 2> kSteps{{{1.0f, true}, {1.0f, false}}};
  static constexpr int kBlockFrames = 25;    // frames judged together (half a second at 50 fps)
  static constexpr double kLateMs = 16.0;    // a block whose second-slowest frame is over this steps down
  static constexpr double kQuickMs = 10.0;   // ... and under this for kQuickBlocks blocks in a row steps up
  static constexpr int kQuickBlocks = 6;     // three seconds: a step up must not undo a step down at once
  // Processor time per frame (all threads, the rasteriser's included), ms, averaged over a
  // block: over 24 ms (1.2 cores at 50 fps) steps down; a step up needs under 14 ms, room for
  // the smoothing's cost on a software rasteriser (about 12 ms of processor time a frame).
  static constexpr double kHeavyCpuMs = 24.0;
  static constexpr double kLightCpuMs = 14.0;

  float scale() const { return kSteps[static_cast<std::size_t>(step_)].scale; }
  bool smooth() const { return kSteps[static_cast<std::size_t>(step_)].smooth; }
  int step() const { return step_; }
  // One drawn frame's busy time and processor time, ms (a negative processor time: unknown,
  // judged by busy time alone).
  void FrameBusy(double ms, double cpuMs = -1.0);

 private:
  int step_ = 0;
  int frames_ = 0;
  double slowest_ = 0.0, second_ = 0.0;  // of the block so far
  double cpuSum_ = 0.0;
  int cpuFrames_ = 0;
  int quickBlocks_ = 0;
};

}  // namespace render
