#pragma once
// A particle emitter: its settings and whether it is playing. The renderer draws the
// particles from these settings; nothing is simulated in a headless run.
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace rt {

class ParticleSystem : public Component {
 public:
  enum class Kind { Smoke, Explosion, Confetti, Fountain, Stars };
  Kind kind = Kind::Smoke;
  float duration = 1.0f;  // seconds one play emits for
  float lifetime = 1.0f;  // seconds a particle lives
  bool loop = false;      // a looping emitter plays until stopped
  Vec4 color{1.0f};
  float size = 0.5f;      // world units
  float rate = 30.0f;     // particles per second
  float speed = 2.0f;     // world units per second

  void Play();
  void Stop();
  // Playing: started and neither stopped nor past its duration and its particles' lifetime.
  bool isPlaying() const;
  double startedAt() const { return startedAt_; }
  int timesPlayed() const { return timesPlayed_; }

 private:
  bool playing_ = false;
  double startedAt_ = -1.0;
  int timesPlayed_ = 0;
};

}  // namespace rt
