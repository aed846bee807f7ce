#pragma once
// A particle emitter: its settings and whether it is playing. The renderer draws the
// particles from these settings; nothing is simulated in a headless run.
#include <array>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace rt {

class ParticleSystem : public Component {
 public:
  enum class Kind { Smoke, Explosion, Confetti, Fountain, Stars, Debris };
  Kind kind = Kind::Smoke;
  float duration = 1.0f;  // seconds one play emits for
  float lifetime = 1.0f;  // seconds a particle lives
  bool loop = false;      // a looping emitter plays until stopped
  Vec4 color{1.0f};
  float size = 0.5f;      // world units
  float rate = 30.0f;     // particles per second
  float speed = 2.0f;     // world units per second
  // A world-space emitter leaves its particles where it was when each was born (tyre smoke
  // behind a moving car) instead of carrying them along with its object. It keeps a short
  // trail of where its object was, one sample every kTrailStep seconds of a play.
  bool worldSpace = false;
  // Seconds the particles left take to fade out once emission is stopped early.
  float stopFade = 0.3f;

  void Play();
  void Stop();
  // Ends the emission now (if it has not ended already); the particles already out fade
  // away over `stopFade` instead of living out their lifetime.
  void StopEmitting();
  // Playing: started and neither stopped nor past its emission and its particles' lifetime.
  bool isPlaying() const;
  double startedAt() const { return startedAt_; }
  int timesPlayed() const { return timesPlayed_; }
  // Seconds of this play that emit: the duration, or less when emission was stopped early.
  double emitDuration() const;
  // Seconds since emission was stopped early (negative while it has not been).
  double sinceEmissionStopped() const;
  // Where a world-space emitter was at scene time `t` (its position and forward): the trail
  // sample at or before `t`, the oldest one before that. False when it has no trail.
  bool TrailAt(double t, Vec3& position, Vec3& forward) const;

  void LateUpdate() override;

  static constexpr double kTrailStep = 0.02;  // seconds between trail samples
  static constexpr int kTrailSamples = 96;    // about two seconds of trail

 private:
  struct Sample {
    double time = 0.0;
    Vec3 position{0.0f}, forward{0.0f, 0.0f, 1.0f};
  };
  void Record();
  bool playing_ = false;
  double startedAt_ = -1.0;
  double emitStoppedAt_ = -1.0;
  int timesPlayed_ = 0;
  std::array<Sample, kTrailSamples> trail_{};
  int trailCount_ = 0, trailNext_ = 0;  // samples kept, and the slot the next one goes in
};

}  // namespace rt
