#pragma once
// Plays runs in a headless (or attract-mode) game: lays out the chosen stage after the boot,
// taps on schedule or lets the bot tap, starts the next run after each run end, and counts.
#include <memory>
#include <vector>

#include "app/options.hpp"
#include "content/GameScene.hpp"
#include "platform/json.hpp"

namespace rt {
class Scene;
}
class Autopilot;
class GameCar;
namespace rt {
class Random;
}

struct RunTotals {
  int level = -1;
  int runs = 0;        // runs ended
  int parkings = 0;
  int crashes = 0;
  int stagesWon = 0;
  long long coinsEarned = 0;
  std::vector<int> carsDriven;  // the level of every driving car, in order
};

class RunDriver {
 public:
  RunDriver(rt::Scene& scene, const GameScene& game, const Options& options);
  ~RunDriver();

  // Before frame `frame` (1-based): scripted taps and the bot.
  void BeforeFrame(long long frame);
  // After frame `frame`: the first run after the boot, run ends, cars driven.
  void AfterFrame(long long frame);
  // Every run asked for has ended.
  bool done() const { return done_; }
  const RunTotals& totals() const { return totals_; }
  // The totals as JSON members.
  void AddTo(rt::Json& summary) const;

 private:
  void LayOut();
  void ChangeProfileAndSave();

  rt::Scene& scene_;
  GameScene game_;
  Options options_;
  std::unique_ptr<Autopilot> bot_;
  std::unique_ptr<rt::Random> profileChanges_;  // --save-every's new profiles
  RunTotals totals_;
  std::size_t nextTap_ = 0;
  const GameCar* lastCar_ = nullptr;
  long long seenRunEnds_ = 0;  // the run controller's run ends already counted
  bool laidOut_ = false;
  bool done_ = false;
};
