#include "platform/particles.hpp"

#include "platform/scene.hpp"

namespace rt {

void ParticleSystem::Play() {
  playing_ = true;
  startedAt_ = scene().time().time;
  ++timesPlayed_;
}

void ParticleSystem::Stop() { playing_ = false; }

bool ParticleSystem::isPlaying() const {
  if (!playing_) return false;
  return loop || scene().time().time - startedAt_ < duration + lifetime;
}

}  // namespace rt
