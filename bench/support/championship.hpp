#pragma once
// The load the benchmarks measure: the real game scene on a championship run played by the
// bot without timing error, at 50 frames per second. A crash lays out the next run, so the
// load stays a run's.
#include <cstdint>
#include <memory>
#include <string>

#include "content/GameScene.hpp"
#include "platform/scene.hpp"

class Autopilot;

// A minute of play at 50 frames per second: pools filled, road built, cars parked.
inline constexpr int kWarmUpFrames = 3000;

// One game of type G (a ChampionshipRun, or something holding one) made with seed 7 and
// warmed up on first use, shared by every benchmark of the program.
template <class G>
G& WarmedUp() {
  static G* g = [] {
    auto* game = new G(7);
    for (int i = 0; i < kWarmUpFrames; ++i) game->Frame();
    return game;
  }();
  return *g;
}

class ChampionshipRun {
 public:
  static constexpr float kDt = 0.02f;  // seconds
  explicit ChampionshipRun(std::uint64_t seed);
  ~ChampionshipRun();
  void Frame();
  rt::Scene& scene() { return scene_; }
  const GameScene& game() const { return game_; }

 private:
  std::string dir_;
  rt::Scene scene_;
  GameScene game_;
  std::unique_ptr<Autopilot> bot_;
};
