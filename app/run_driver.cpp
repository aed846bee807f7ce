#include "app/run_driver.hpp"

#include <algorithm>
#include <climits>

#include "app/autopilot.hpp"
#include "app/player.hpp"
#include "app/road_tap.hpp"
#include "boot/Data.hpp"
#include "platform/game_object.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"
#include "run/MainCamera.hpp"

RunDriver::RunDriver(rt::Scene& scene, const GameScene& game, const Options& options)
    : scene_(scene), game_(game), options_(options) {
  if (options_.level) totals_.level = *options_.level;
  std::sort(options_.taps.begin(), options_.taps.end());
  if (options_.autoplay)
    bot_ = std::make_unique<Autopilot>(scene_, *game_.mainCamera, *game_.fishObject, options_.botNoiseMs, scene_.NewSeed());
  if (options_.level || options_.autoplay)
    player_ = std::make_unique<Player>(scene_, game_, options_.level, bot_.get(), bot_ ? Player::kBotLookSeconds : 0.0);
  // The whole game goes on until the frame limit, unless a number of runs is asked for.
  if (!options_.level && !options_.runsSet) options_.runs = INT_MAX;
  if (options_.saveEvery > 0) profileChanges_ = std::make_unique<rt::Random>(scene_.NewSeed());
  // Room for every car of the game, so the list does not grow in a steady frame: a car is
  // driven for a second at least (a parking takes longer) at 50 frames a second; a game
  // without a frame limit gets an hour's worth, and beyond that it grows.
  constexpr long long kFramesPerCarAtLeast = 50;
  constexpr long long kCarsAnHour = 3600;
  constexpr long long kMostReserved = 1 << 16;  // cars: 256 KiB
  const long long cars = options_.frames ? *options_.frames / kFramesPerCarAtLeast + 1 : kCarsAnHour;
  totals_.carsDriven.reserve(static_cast<std::size_t>(std::clamp(cars, 1LL, kMostReserved)));
}

RunDriver::~RunDriver() = default;

void RunDriver::BeforeFrame(long long frame) {
  while (nextTap_ < options_.taps.size() && options_.taps[nextTap_] <= frame) {
    if (options_.taps[nextTap_] == frame) TapRoad(scene_.input());
    ++nextTap_;
  }
  if (player_ && !done_) player_->BeforeFrame();
}

// Save trials: a new profile saved every few frames, as pay-outs and stage rises do, so a
// process killed at any moment is likely to be inside a save, and consecutive saves differ.
void RunDriver::ChangeProfileAndSave() {
  rt::Random& r = *profileChanges_;
  Data::fishLevel = r.Next(0, 90);
  const std::int64_t coins = Data::fishCoin;
  Data::fishCoin = coins < 0 || coins > (1LL << 62) ? 100 : coins + r.Next(1, 1000);
  Data::SpeedDown_Count = r.Next(0, 10);
  Data::LineBlank_Count = r.Next(0, 10);
  Data::ChampionCar_Count = r.Next(0, 300);
  Data::ReviewCheck = r.Next(0, 2);
  Data::SoundOn = r.Next(0, 2);
  game_.data->DataSave();
}

void RunDriver::AfterFrame(long long frame) {
  if (profileChanges_ && Data::LoadedCheck && frame % options_.saveEvery == 0) ChangeProfileAndSave();
  if (!player_ || done_) return;
  const MainCamera& run = *game_.mainCamera;
  // The runs the player starts (not the one the boot lays out behind the menus).
  if (player_->goesPressed() == 0) return;
  if (run.GameCar != lastCar_) {
    lastCar_ = run.GameCar;
    totals_.carsDriven.push_back(run.drivingCar_Level);
  }
  if (run.runEnds == seenRunEnds_) return;
  // A run has ended: count what it made beyond what it carried over from the run it continued.
  seenRunEnds_ = run.runEnds;
  const bool continued = MainCamera::reGame_Check;
  ++totals_.runs;
  if (continued) ++totals_.continues;
  totals_.parkings += MainCamera::parkingSuccessCount - (continued ? parkingsCarried_ : 0);
  totals_.coinsEarned += MainCamera::getCoinValue_Total - (continued ? coinsCarried_ : 0);
  parkingsCarried_ = MainCamera::parkingSuccessCount;
  coinsCarried_ = MainCamera::getCoinValue_Total;
  goesAtLastEnd_ = player_->goesPressed();
  if (MainCamera::GameCarSuccess_Bool) ++totals_.stagesWon;
  if (run.GameCarCrash_Bool) ++totals_.crashes;
  if (totals_.runs >= options_.runs) done_ = true;
}

void RunDriver::AddTo(rt::Json& j) const {
  // A run cut short by the frame limit counts with what it made so far.
  const bool inProgress = player_ && !done_ && player_->goesPressed() > goesAtLastEnd_;
  const int carried = MainCamera::reGame_Check ? parkingsCarried_ : 0;
  const long long carriedCoins = MainCamera::reGame_Check ? coinsCarried_ : 0;
  j["level"] = totals_.level;
  j["runs"] = totals_.runs;
  j["continues"] = totals_.continues;
  j["parkings"] = totals_.parkings + (inProgress ? MainCamera::parkingSuccessCount - carried : 0);
  j["crashes"] = totals_.crashes;
  j["stages_won"] = totals_.stagesWon;
  j["coins_earned"] = totals_.coinsEarned + (inProgress ? MainCamera::getCoinValue_Total - carriedCoins : 0);
  j["cars_driven"] = totals_.carsDriven;
  if (player_) {
    j["items_bought"] = player_->itemsBought();
    j["videos_asked"] = player_->videosAsked();
  }
}
