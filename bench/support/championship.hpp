#pragma once
// The load the benchmarks measure: the real game scene on a championship run played by the
// bot without timing error, at 50 frames per second, frame by frame as the program plays it
// (Program::Frame). After a crash the player goes through the screens between runs (the
// continue offer, the result screen, the coin panel) and starts the next championship run.
#include <cstdint>
#include <memory>
#include <string>

#include "app/program.hpp"
#include "content/GameScene.hpp"
#include "platform/scene.hpp"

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

// The program on a temporary data folder of its own, removed at the end, stepped at 50
// frames per second.
class BenchProgram {
 public:
  static constexpr float kDt = 0.02f;  // seconds
  ~BenchProgram();
  void Frame() { program_->Frame(kDt); }
  rt::Scene& scene() { return program_->scene(); }
  const GameScene& game() const { return program_->game(); }

 protected:
  BenchProgram();
  void Start(Options options);  // options.dataDir is set to the temporary folder
  std::string dir_;
  std::unique_ptr<Program> program_;
};

class ChampionshipRun : public BenchProgram {
 public:
  // `botNoiseMs`: the standard deviation of the bot's timing error; with enough of it the
  // runs end in crashes often, and the screens between runs are shown often.
  explicit ChampionshipRun(std::uint64_t seed, float botNoiseMs = 0.0f);
};

// The start menu open and idle: the splash touched, then nobody presses anything. The car
// list, the turning preview and the purse are shown, and the first run drives on its own
// behind them, as a player sees the menu before choosing a car.
class IdleStartMenu : public BenchProgram {
 public:
  explicit IdleStartMenu(std::uint64_t seed);
};
