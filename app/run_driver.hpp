#pragma once
// Plays a headless (or attract-mode) game: the player goes through the screens with the
// buttons (app/player.hpp), the bot or the scripted taps steer on the road, and the runs are
// counted as the run controller reports their ends.
#include <memory>
#include <vector>

#include "app/options.hpp"
#include "content/GameScene.hpp"
#include "platform/json.hpp"

namespace rt {
class Scene;
class Random;
}  // namespace rt
class Autopilot;
class GameCar;
class Player;

struct RunTotals {
  int level = -1;      // the stage asked for; -1: the whole game
  int runs = 0;        // runs ended (a continued run ends once more)
  int continues = 0;   // of them, runs that continued an ended one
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

  // Before frame `frame` (1-based): scripted taps, and the player's presses.
  void BeforeFrame(long long frame);
  // After frame `frame`: run ends, cars driven, the save trials' saves.
  void AfterFrame(long long frame);
  // Every run asked for has ended.
  bool done() const { return done_; }
  const RunTotals& totals() const { return totals_; }
  const Player* player() const { return player_.get(); }
  // The totals as JSON members.
  void AddTo(rt::Json& summary) const;

 private:
  void ChangeProfileAndSave();

  rt::Scene& scene_;
  GameScene game_;
  Options options_;
  std::unique_ptr<Autopilot> bot_;
  std::unique_ptr<Player> player_;
  std::unique_ptr<rt::Random> profileChanges_;  // --save-every's new profiles
  RunTotals totals_;
  std::size_t nextTap_ = 0;
  const GameCar* lastCar_ = nullptr;
  long long seenRunEnds_ = 0;  // the run controller's run ends already counted
  // What the last ended run had made: a continued run goes on from there.
  int parkingsCarried_ = 0;
  long long coinsCarried_ = 0;
  int goesAtLastEnd_ = 0;  // the player's go presses when the last run ended
  bool done_ = false;
};
