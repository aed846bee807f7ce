#include "app/run_driver.hpp"

#include <algorithm>

#include "app/autopilot.hpp"
#include "app/road_tap.hpp"
#include "boot/Data.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "menus/Game_Result_Menu.hpp"
#include "menus/UI_Control.hpp"
#include "platform/game_object.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"
#include "run/MainCamera.hpp"

RunDriver::RunDriver(rt::Scene& scene, const GameScene& game, const Options& options)
    : scene_(scene), game_(game), options_(options) {
  if (options_.autoplay && !options_.level) options_.level = 89;  // the bot's default: the championship
  if (options_.level) totals_.level = *options_.level;
  std::sort(options_.taps.begin(), options_.taps.end());
  if (options_.autoplay)
    bot_ = std::make_unique<Autopilot>(scene_, *game_.mainCamera, *game_.fishObject, options_.botNoiseMs, scene_.NewSeed());
  if (options_.saveEvery > 0) profileChanges_ = std::make_unique<rt::Random>(scene_.NewSeed());
}

RunDriver::~RunDriver() = default;

void RunDriver::BeforeFrame(long long frame) {
  while (nextTap_ < options_.taps.size() && options_.taps[nextTap_] <= frame) {
    if (options_.taps[nextTap_] == frame) TapRoad(scene_.input());
    ++nextTap_;
  }
  if (bot_ && laidOut_ && !done_) bot_->BeforeFrame();
}

void RunDriver::LayOut() {
  // What the start menu's go button does for the run itself.
  game_.mainCamera->Load_First_Set(*options_.level, false);
  lastCar_ = nullptr;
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
  if (!options_.level || done_) return;
  MainCamera& run = *game_.mainCamera;
  if (!laidOut_) {
    // The boot ran in frame 1; the player then touches the splash panel and picks the stage.
    if (frame < 1 || !Data::LoadedCheck) return;
    game_.uiControl->SplashStartPanel_OnClick();
    LayOut();
    laidOut_ = true;
  }
  if (run.GameCar != lastCar_) {
    lastCar_ = run.GameCar;
    totals_.carsDriven.push_back(run.drivingCar_Level);
  }
  if (run.runEnds == seenRunEnds_) return;
  // The run has ended: count it, close the offer, and go again or stop.
  seenRunEnds_ = run.runEnds;
  game_.continueMenu->gameObject().SetActive(false);
  game_.resultMenu->SetActiveFalse();
  ++totals_.runs;
  totals_.parkings += MainCamera::parkingSuccessCount;
  totals_.coinsEarned += MainCamera::getCoinValue_Total;
  if (MainCamera::GameCarSuccess_Bool) ++totals_.stagesWon;
  if (run.GameCarCrash_Bool) ++totals_.crashes;
  if (totals_.runs >= options_.runs) {
    done_ = true;
    return;
  }
  LayOut();
}

void RunDriver::AddTo(rt::Json& j) const {
  // A run cut short by the frame limit counts with what it made so far.
  const bool inProgress = laidOut_ && !done_;
  j["level"] = totals_.level;
  j["runs"] = totals_.runs;
  j["parkings"] = totals_.parkings + (inProgress ? MainCamera::parkingSuccessCount : 0);
  j["crashes"] = totals_.crashes;
  j["stages_won"] = totals_.stagesWon;
  j["coins_earned"] = totals_.coinsEarned + (inProgress ? MainCamera::getCoinValue_Total : 0);
  j["cars_driven"] = totals_.carsDriven;
}
