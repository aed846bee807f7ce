#pragma once
// Pseudo-random generators for game code. Seeds come from the scene (clock in normal play,
// --seed in headless runs), so a run can be reproduced; nothing here reads the OS.
#include <cstdint>

namespace rt {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);
  // A uniform integer r with a <= r < b; a when b <= a.
  int Next(int a, int b);
  // A uniform float in [0, 1).
  float NextFloat();
  // A normally distributed value with mean 0 and standard deviation 1.
  float NextGaussian();
  std::uint64_t NextU64();

 private:
  std::uint64_t s_[4];
};

// SplitMix64: turns one seed into a stream of well-spread seeds.
std::uint64_t SplitMix64(std::uint64_t& state);

}  // namespace rt
