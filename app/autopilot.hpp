#pragma once
// A bot that plays like a player: it sees the driving car, its speed and the free bays on the
// road, and taps at the frame that ends the turn centred in a free bay ahead.
#include <array>
#include <cstdint>

#include "platform/math.hpp"
#include "platform/random.hpp"

namespace rt {
class Scene;
}
class MainCamera;
class FishObject;
class GameCar;

class Autopilot {
 public:
  // `noiseMs`: standard deviation of a normally distributed error added to each tap's timing.
  Autopilot(rt::Scene& scene, MainCamera& run, FishObject& catalogue, float noiseMs, std::uint64_t seed);

  // Called between frames; taps the road (a press and its release, see TapRoad) when the next
  // frame is the one.
  void BeforeFrame();

  // The side (+1 right, −1 left) a turn tapped with the car at `carZ` takes, as the game
  // decides it: the nearest recorded bay no more than 10 behind; 0 when none qualifies.
  int TurnSideAt(float carZ) const;

 private:
  bool Occupied(rt::Vec3 bay) const;
  // The bays worth aiming at, nearest first: recorded, free, and ones whose turn really goes
  // to their side. They change only when a piece is built, a car starts or the speed changes,
  // so they are worked out then and not every frame.
  void RefreshCandidates();
  struct Candidate {
    float bayZ, tapZ;  // the bay's z, and the car's z at which a tap ends the turn there
  };
  std::array<Candidate, 24> candidates_{};
  int candidateCount_ = 0;
  struct Key {
    const GameCar* car = nullptr;
    float nextPieceZ = -1.0f;  // grows with every piece built
    float speed = -1.0f;
    bool operator==(const Key&) const = default;
  } key_;

  rt::Scene& scene_;
  MainCamera& run_;
  FishObject& catalogue_;
  float noiseSeconds_;
  rt::Random random_;
  const GameCar* noiseFor_ = nullptr;  // the car whose coming turn the current error is for
  float error_ = 0.0f;                 // seconds: positive taps late
};
