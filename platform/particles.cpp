#include "platform/particles.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/scene.hpp"

namespace rt {

void ParticleSystem::Play() {
  playing_ = true;
  startedAt_ = scene().time().time;
  emitStoppedAt_ = -1.0;
  ++timesPlayed_;
  // The trail starts at this frame's LateUpdate, once the run has placed the emitter.
  trailCount_ = trailNext_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::StopEmitting() {
  // Also after the emission's own end: what is left fades out now rather than living on.
  if (!isPlaying() || emitStoppedAt_ >= 0.0) return;
  emitStoppedAt_ = scene().time().time;
}

double ParticleSystem::emitDuration() const {
  const double stopped = emitStoppedAt_ >= 0.0 ? emitStoppedAt_ - startedAt_ : 1e30;
  return std::min(loop ? 1e30 : static_cast<double>(duration), stopped);
}

double ParticleSystem::sinceEmissionStopped() const {
  return emitStoppedAt_ >= 0.0 ? scene().time().time - emitStoppedAt_ : -1.0;
}

bool ParticleSystem::isPlaying() const {
  if (!playing_) return false;
  const double t = scene().time().time - startedAt_;
  if (emitStoppedAt_ >= 0.0) return t < emitDuration() + std::min(lifetime, stopFade);
  return loop || t < duration + lifetime;
}

void ParticleSystem::LateUpdate() {
  // After every update, so the trail has where the run put the emitter this frame.
  if (!worldSpace || !isPlaying()) return;
  const double now = scene().time().time;
  if (now - startedAt_ > emitDuration()) return;  // nothing is born any more
  const Sample& last = trail_[(trailNext_ + kTrailSamples - 1) % kTrailSamples];
  if (trailCount_ > 0 && now - last.time < kTrailStep - 1e-9) return;
  Record();
}

void ParticleSystem::Record() {
  Sample& s = trail_[trailNext_];
  s.time = scene().time().time;
  s.position = gameObject().position();
  s.forward = gameObject().forward();
  trailNext_ = (trailNext_ + 1) % kTrailSamples;
  trailCount_ = std::min(trailCount_ + 1, kTrailSamples);
}

bool ParticleSystem::TrailAt(double t, Vec3& position, Vec3& forward) const {
  if (trailCount_ == 0) return false;
  // Newest to oldest: the first sample not after `t`.
  const Sample* pick = nullptr;
  for (int k = 1; k <= trailCount_; ++k) {
    pick = &trail_[(trailNext_ + kTrailSamples - k) % kTrailSamples];
    if (pick->time <= t) break;
  }
  position = pick->position;
  forward = pick->forward;
  return true;
}

}  // namespace rt
