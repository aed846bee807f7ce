#include "platform/random.hpp"

#include <cmath>

namespace rt {

std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Random::Seed(std::uint64_t seed) {
  for (auto& s : s_) s = SplitMix64(seed);
}

// xoshiro256**: small, fast, and the same on every platform and standard library.
std::uint64_t Random::NextU64() {
  auto rotl = [](std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::Next(int a, int b) {
  if (b <= a) return a;
  const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t x;
  do x = NextU64();
  while (x >= limit);
  return static_cast<int>(a + static_cast<std::int64_t>(x % range));
}

float Random::NextFloat() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }

float Random::NextGaussian() {
  // Box-Muller; u1 is kept away from 0 so the log stays finite.
  const double u1 = (static_cast<double>(NextU64() >> 11) + 1.0) * (1.0 / 9007199254740993.0);
  const double u2 = static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0);
  return static_cast<float>(std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2));
}

}  // namespace rt
