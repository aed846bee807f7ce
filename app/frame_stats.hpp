#pragma once
// The window's busy time per drawn frame (the scene's frame, drawing and the swap; not the
// sleep that paces to the next frame), for --frame-stats: a fixed histogram, so a frame
// records its time without allocating.
#include <array>
#include <cstdint>

#include "platform/json.hpp"

class FrameStats {
 public:
  // Bins of 0.1 ms up to 100 ms; slower frames land in the last bin (the maximum is exact).
  static constexpr double kBinMs = 0.1;
  static constexpr int kBins = 1000;
  static constexpr double kSlowMs = 25.0;  // a frame over this misses two 50 fps deadlines

  void Add(double ms);
  long long count() const { return count_; }
  // The busy time not exceeded by `fraction` (0..1) of the frames, ms (the bin's upper edge).
  double Percentile(double fraction) const;
  double max() const { return maxMs_; }
  long long slowFrames() const { return slow_; }
  // frame_ms_p50, frame_ms_p99, frame_ms_max (ms, rounded to 0.1) and frames_over_25ms (a
  // count of frames).
  void AddTo(rt::Json& j) const;

 private:
  std::array<std::uint32_t, kBins> bins_{};
  long long count_ = 0;
  long long slow_ = 0;
  double maxMs_ = 0.0;
};
