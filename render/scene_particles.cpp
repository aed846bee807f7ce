#include "render/scene_particles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace render {
namespace {

using rt::Vec3;
using rt::Vec4;
using Kind = rt::ParticleSystem::Kind;

constexpr float kTwoPi = 6.28318530718f;
constexpr float kGravity = 9.81f;  // world units per second squared

std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// A fixed random number in [0, 1) for particle `i`'s `k`-th property.
struct Dice {
  std::uint32_t seed;
  float operator()(std::uint32_t i, std::uint32_t k) const {
    return static_cast<float>(Hash(seed ^ Hash(i * 16U + k)) >> 8) * (1.0f / 16777216.0f);
  }
};

// A direction spread uniformly over the unit sphere.
Vec3 SphereDir(const Dice& d, std::uint32_t i) {
  const float z = d(i, 0) * 2.0f - 1.0f, a = d(i, 1) * kTwoPi, r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// A direction within a cone around `axis`; `spread` 0 is the axis itself, 1 about 45°.
Vec3 ConeDir(const Dice& d, std::uint32_t i, Vec3 axis, float spread) {
  return glm::normalize(axis + SphereDir(d, i) * spread);
}

}  // namespace

void AppendParticles(const rt::ParticleSystem& ps, Vec3 origin, Vec3 axis, double elapsed,
                     std::vector<ParticleInstance>& out, std::size_t cap) {
  if (ps.rate <= 0.0f || ps.lifetime <= 0.0f || elapsed < 0.0) return;
  // Particle i is born at i / rate; a looping emitter never stops emitting, and one stopped
  // early emits no more and fades what it left over its stop fade.
  const double emitEnd = std::min(elapsed, ps.emitDuration());
  const double stopped = ps.sinceEmissionStopped();
  const float stopFade = stopped < 0.0 ? 1.0f
                         : ps.stopFade > 0.0f ? std::max(0.0f, 1.0f - static_cast<float>(stopped) / ps.stopFade)
                                              : 0.0f;
  if (stopFade <= 0.0f) return;
  const long last = static_cast<long>(std::floor(emitEnd * ps.rate));
  const long first = std::max(0L, static_cast<long>(std::ceil((elapsed - ps.lifetime) * ps.rate)));
  const Dice dice{Hash(static_cast<std::uint32_t>(ps.timesPlayed()) * 0x9E3779B9U + static_cast<std::uint32_t>(ps.kind))};
  const Vec4 base = ps.color;
  for (long n = first; n <= last && out.size() < cap; ++n) {
    const auto i = static_cast<std::uint32_t>(n);
    const float age = static_cast<float>(elapsed - n / static_cast<double>(ps.rate));
    if (age < 0.0f || age >= ps.lifetime) continue;
    const float t = age / ps.lifetime;  // 0 at birth, 1 at death
    Vec3 p = origin, ax = axis;
    // A world-space particle starts where its emitter was at its birth, along its forward then.
    if (ps.worldSpace) ps.TrailAt(ps.startedAt() + n / static_cast<double>(ps.rate), p, ax);
    Vec4 c = base;
    float size = ps.size, shape = 0.0f, spin = dice(i, 5) * kTwoPi;
    switch (ps.kind) {
      case Kind::Smoke: {
        // Slow grey puffs that swell, spread over the road, rise a little and thin out.
        Vec3 dir = ConeDir(dice, i, ax, 1.5f);
        dir.y = 0.3f * std::abs(dir.y);  // along the road, not up into the camera's view of the car
        p += dir * ps.speed * age * (1.0f - 0.4f * t) + Vec3(0.0f, 0.35f * age, 0.0f);
        const float grey = 0.72f + 0.2f * dice(i, 6);
        c = Vec4(Vec3(base) * grey, base.a * (1.0f - t) * (1.0f - t));
        size *= 0.6f + 1.6f * t;
        spin += age * (dice(i, 7) - 0.5f);
        break;
      }
      case Kind::Explosion: {
        // A fast burst, mostly upwards, that slows down, going yellow → orange → sooty grey.
        Vec3 dir = SphereDir(dice, i);
        dir.y = std::abs(dir.y);
        p += dir * ps.speed * age * (1.0f - 0.5f * t) * (0.5f + 0.5f * dice(i, 6));
        const Vec3 hot(1.0f, 0.92f, 0.35f), soot(0.28f, 0.26f, 0.25f);
        const Vec3 rgb = t < 0.4f ? glm::mix(hot, Vec3(base), t / 0.4f) : glm::mix(Vec3(base), soot, (t - 0.4f) / 0.6f);
        c = Vec4(rgb, base.a * (1.0f - t));
        size *= 0.5f + 1.0f * t;
        break;
      }
      case Kind::Debris: {
        // Chunks thrown out and up, falling under gravity onto the road and lying there,
        // dark and tumbling; a few glow hot.
        Vec3 dir = SphereDir(dice, i);
        dir.y = 0.35f + 0.65f * std::abs(dir.y);
        const float v = ps.speed * (0.45f + 0.55f * dice(i, 6));
        p += dir * v * age - Vec3(0.0f, 0.5f * kGravity * age * age, 0.0f);
        p.y = std::max(p.y, 0.15f);
        const Vec3 dark = Vec3(base) * (0.5f + 0.5f * dice(i, 7)), hot(1.0f, 0.62f, 0.2f);
        c = Vec4(dice(i, 8) < 0.25f ? glm::mix(hot, dark, t) : dark, base.a * std::min(1.0f, 3.0f * (1.0f - t)));
        size *= 0.5f + 0.8f * dice(i, 9);
        shape = 1.0f;
        spin += age * (dice(i, 10) * 14.0f - 7.0f);
        break;
      }
      case Kind::Confetti: {
        // Flakes of many colours thrown out, then falling and tumbling.
        static const Vec3 kPalette[] = {{0.96f, 0.26f, 0.21f}, {1.0f, 0.76f, 0.03f}, {0.3f, 0.69f, 0.31f},
                                        {0.13f, 0.59f, 0.95f}, {0.61f, 0.15f, 0.69f}, {1.0f, 0.34f, 0.13f}};
        const Vec3 dir = ConeDir(dice, i, ax, 0.9f);
        const float drag = 1.0f / (1.0f + 1.5f * age);  // flakes lose their speed quickly
        p += dir * ps.speed * age * drag - Vec3(0.0f, 0.25f * kGravity * age * age, 0.0f);
        c = Vec4(kPalette[Hash(i + dice.seed) % 6] * Vec3(base), base.a * std::min(1.0f, 4.0f * (1.0f - t)));
        shape = 1.0f;
        spin += age * (dice(i, 7) * 12.0f - 6.0f);
        break;
      }
      case Kind::Fountain: {
        // A tight upward spray that arcs back under gravity.
        const Vec3 dir = ConeDir(dice, i, ax, 0.3f);
        p += dir * ps.speed * (0.75f + 0.25f * dice(i, 6)) * age - Vec3(0.0f, 0.5f * kGravity * age * age, 0.0f);
        c = Vec4(Vec3(base) * (0.85f + 0.3f * dice(i, 7)), base.a * std::min(1.0f, 3.0f * (1.0f - t)));
        size *= 1.0f - 0.5f * t;
        break;
      }
      case Kind::Stars: {
        // Twinkling stars scattered outwards, slowing as they go.
        const Vec3 dir = SphereDir(dice, i);
        p += dir * ps.speed * (0.3f + 0.7f * dice(i, 6)) * age * (1.0f - 0.5f * t);
        const float twinkle = 0.55f + 0.45f * std::sin(age * 18.0f + dice(i, 7) * kTwoPi);
        c = Vec4(glm::min(Vec3(base) * (0.6f + 0.6f * twinkle), Vec3(1.0f)), base.a * (1.0f - t * t));
        size *= 0.7f + 0.5f * twinkle;
        shape = 2.0f;
        spin += age * 2.0f;
        break;
      }
    }
    c.a *= stopFade;
    out.push_back({{p.x, p.y, p.z}, size, {c.r, c.g, c.b, c.a}, shape, spin});
  }
}

}  // namespace render
