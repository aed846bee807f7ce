#pragma once
// Particles as pure functions of (emitter settings, seconds since it started, particle index):
// nothing is simulated, so a frame's particles depend only on the scene's time.
#include <cstddef>
#include <vector>

#include "platform/math.hpp"
#include "platform/particles.hpp"

namespace render {

// One camera-facing quad; the layout is the particle shader's per-instance input.
struct ParticleInstance {
  float center[3];  // world units
  float size;       // world units, full width of the quad
  float color[4];   // straight (not premultiplied) alpha
  float shape;      // 0 soft round puff, 1 square flake, 2 four-pointed star
  float spin;       // radians, rotation of the quad about the view axis
};

// Appends the live particles of `system` at `elapsed` seconds after it started, emitted from
// `origin` along `axis` (the emitter's forward, unit length), stopping at `cap` particles in `out`.
void AppendParticles(const rt::ParticleSystem& system, rt::Vec3 origin, rt::Vec3 axis, double elapsed,
                     std::vector<ParticleInstance>& out, std::size_t cap);

}  // namespace render
