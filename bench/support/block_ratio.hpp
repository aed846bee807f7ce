#pragma once
// Ratios that hold still on a shared, noisy machine: the measured loop and its baseline run
// in alternating short blocks (A B, then B A, ...), so a change of load hits both alike; each
// block pair gives one ratio, and the figure is the median of those ratios, with their
// spread (10th to 90th percentile). Run one after the other instead, the same loops swing
// by ±40 % between runs here.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

// The p-th quantile (0..1) of `v`, nearest rank; 0 for an empty list.
inline double Quantile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(std::lround(p * static_cast<double>(v.size() - 1)));
  return v[std::min(i, v.size() - 1)];
}

struct BlockRatio {
  double median = 0, p10 = 0, p90 = 0;  // measured / baseline, over the blocks
  int blocks = 0;
  // Seconds per iteration of each loop, every iteration of every block.
  std::vector<double> measured, baseline;
  double MeasuredMs(double p) const { return Quantile(measured, p) * 1e3; }
  double BaselineMs(double p) const { return Quantile(baseline, p) * 1e3; }
};

// Runs `blocks` pairs of blocks of `perBlock` iterations of `measured()` and `baseline()`,
// each iteration timed on its own (steady clock, seconds).
template <class Measured, class Baseline>
BlockRatio InterleavedRatio(Measured&& measured, Baseline&& baseline, int blocks, int perBlock) {
  BlockRatio r;
  r.blocks = blocks;
  r.measured.reserve(static_cast<std::size_t>(blocks * perBlock));
  r.baseline.reserve(static_cast<std::size_t>(blocks * perBlock));
  std::vector<double> ratios;
  ratios.reserve(static_cast<std::size_t>(blocks));
  auto block = [perBlock](auto&& loop, std::vector<double>& into) {
    double sum = 0;
    for (int i = 0; i < perBlock; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      loop();
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      into.push_back(s);
      sum += s;
    }
    return sum;
  };
  for (int b = 0; b < blocks; ++b) {
    double a = 0, base = 0;
    // Alternating which goes first cancels a steady drift within a pair.
    if (b % 2 == 0) {
      a = block(measured, r.measured);
      base = block(baseline, r.baseline);
    } else {
      base = block(baseline, r.baseline);
      a = block(measured, r.measured);
    }
    if (base > 0) ratios.push_back(a / base);
  }
  r.median = Quantile(ratios, 0.5);
  r.p10 = Quantile(ratios, 0.1);
  r.p90 = Quantile(ratios, 0.9);
  return r;
}

// The same summary for ratios measured inside each block, such as a frame's wall time over
// the part of it spent in a library.
inline BlockRatio RatioOfBlocks(const std::vector<double>& ratios) {
  BlockRatio r;
  r.blocks = static_cast<int>(ratios.size());
  r.median = Quantile(ratios, 0.5);
  r.p10 = Quantile(ratios, 0.1);
  r.p90 = Quantile(ratios, 0.9);
  return r;
}
