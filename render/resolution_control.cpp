#include "render/resolution_control.hpp"

namespace render {

void ResolutionControl::FrameBusy(double ms, double cpuMs) {
  if (cpuMs >= 0.0) {
    cpuSum_ += cpuMs;
    ++cpuFrames_;
  }
  // The second-slowest frame of a block: one stray frame (a page fault, another process)
  // does not cost the resolution, two do.
  if (ms > slowest_) {
    second_ = slowest_;
    slowest_ = ms;
  } else if (ms > second_) {
    second_ = ms;
  }
  if (++frames_ < kBlockFrames) return;
  const int last = static_cast<int>(kSteps.size()) - 1;
  const double cpu = cpuFrames_ > 0 ? cpuSum_ / cpuFrames_ : 0.0;
  if (second_ > kLateMs || cpu > kHeavyCpuMs) {
    if (step_ < last) ++step_;
    quickBlocks_ = 0;
  } else if (second_ < kQuickMs && cpu < kLightCpuMs) {
    if (++quickBlocks_ >= kQuickBlocks && step_ > 0) {
      --step_;
      quickBlocks_ = 0;
    }
  } else {
    quickBlocks_ = 0;
  }
  frames_ = 0;
  slowest_ = second_ = 0.0;
  cpuSum_ = 0.0;
  cpuFrames_ = 0;
}

}  // namespace render
