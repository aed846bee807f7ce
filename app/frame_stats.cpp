/*
 * Counts each frame time into a histogram bin and keeps the exact maximum beside it; percentiles
 * are read later by summing bins upwards, and go into the JSON report.
 */
#include "app/frame_stats.hpp"

#include <algorithm>
#include <cmath>

void FrameStats::Add(double ms) {
  // Written as a negated test so that NaN, which fails every comparison, also becomes 0 and never
  // reaches the integer cast.
  if (!(ms >= 0.0)) ms = 0.0;
  const int bin = std::min(kBins - 1, static_cast<int>(ms / kBinMs));
  ++bins_[static_cast<std::size_t>(bin)];
  ++count_;
  if (ms > kSlowMs) ++slow_;
  maxMs_ = std::max(maxMs_, ms);
}

double FrameStats::Percentile(double fraction) const {
  if (count_ == 0) return 0.0;
  // The smallest bin by which at least `fraction` of the frames have been counted.
  const long long need = std::max<long long>(1, static_cast<long long>(std::ceil(fraction * static_cast<double>(count_))));
  long long seen = 0;
  for (int i = 0; i < kBins; ++i) {
    seen += bins_[static_cast<std::size_t>(i)];
    // The cap keeps a percentile from exceeding the maximum: a lone 3.14 ms frame falls in bin 31,
    // whose upper edge is 3.2, and 3.14 is returned.
    if (seen >= need) return std::min(maxMs_, (i + 1) * kBinMs);
  }
  return maxMs_;
}

void FrameStats::AddTo(rt::Json& j) const {
  const auto tenth = [](double ms) { return std::round(ms * 10.0) / 10.0; };
  j["frame_ms_p50"] = tenth(Percentile(0.50));
  j["frame_ms_p99"] = tenth(Percentile(0.99));
  j["frame_ms_max"] = tenth(maxMs_);
  j["frames_over_25ms"] = slow_;
}
