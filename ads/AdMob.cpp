#include "ads/AdMob.hpp"

#include "menus/Game_Continue_Menu.hpp"
#include "menus/Game_Result_Menu.hpp"
#include "platform/scene.hpp"

// The primary network's identifiers come from the build (empty unless configured; the
// desktop networks need none).
#ifndef LUNAMERE_ADMOB_APP_ID
#define LUNAMERE_ADMOB_APP_ID ""
#endif
#ifndef LUNAMERE_ADMOB_REWARDED_ID
#define LUNAMERE_ADMOB_REWARDED_ID ""
#endif

namespace {
constexpr std::int32_t kTripleCoins = 0;
constexpr std::int32_t kContinue = 1;
}  // namespace

AdMob::AdMob() : app_id(LUNAMERE_ADMOB_APP_ID), adRewardVideo_id(LUNAMERE_ADMOB_REWARDED_ID) {}

void AdMob::Awake() {
  BindOperation("GetCoinPanel_Open_Invoke", [this] { GetCoinPanel_Open_Invoke(); });
  BindOperation("Continue_Command_Invoke", [this] { Continue_Command_Invoke(); });
}

void AdMob::AdMob_RewardVideo_Set() {
  rt::PrimaryAdNetwork& network = scene().ads().primary();
  network.Initialize(app_id);
  rewardVideoView = network.CreateRewardedAd(adRewardVideo_id);
  adRequest = std::make_shared<const rt::AdRequest>();
  rewardVideoView->SubscribeUserEarnedReward(
      [this](rt::RewardedAd& sender, const rt::AdReward& args) { HandleUserEarnedReward(sender, args); });
  rewardVideoView->SubscribeAdClosed([this](rt::RewardedAd& sender) { HandleRewardedAdClosed(sender); });
  rewardVideoView->LoadAd(*adRequest);
}

std::int32_t AdMob::RewardedVideo_Ready_Check() {
  // Before set-up the primary network has no ad to offer; the fallback one may.
  if (rewardVideoView) {
    if (rewardVideoView->IsLoaded()) return 1;
    rewardVideoView->LoadAd(*adRequest);
    if (rewardVideoView->IsLoaded()) return 1;
  }
  if (scene().ads().fallback().IsReady(kFallbackPlacement)) return 2;
  return 0;
}

void AdMob::RewardedVideo_Show(std::int32_t kind) {
  adsKind = kind;  // a reward that arrives belongs to the last kind asked for
  switch (RewardedVideo_Ready_Check()) {
    case 2:
      scene().ads().fallback().Show(kFallbackPlacement,
                                    [this](rt::AdShowResult result) { Fallback_HandleShowResult(result); });
      break;
    case 1:
      rewardVideoView->Show();
      break;
    default:
      break;  // nothing to show: the menu stays as it is
  }
}

void AdMob::HandleUserEarnedReward(rt::RewardedAd&, const rt::AdReward&) { rewardVideoFinished(adsKind); }

void AdMob::HandleRewardedAdClosed(rt::RewardedAd&) {
  // Prepares the next video.
  if (rewardVideoView) rewardVideoView->LoadAd(*adRequest);
}

void AdMob::Fallback_HandleShowResult(rt::AdShowResult result) {
  if (result == rt::AdShowResult::Finished) rewardVideoFinished(adsKind);
}

void AdMob::rewardVideoFinished(std::int32_t adsKind_index) {
  // Never inside the network's callback: the reward runs in the frame loop, as menu code does.
  if (adsKind_index == kContinue)
    Invoke("Continue_Command_Invoke", kRewardDelay);
  else if (adsKind_index == kTripleCoins)
    Invoke("GetCoinPanel_Open_Invoke", kRewardDelay);
}

void AdMob::GetCoinPanel_Open_Invoke() {
  if (game_Result_Menu) game_Result_Menu->GetCoinPanel_Open(true);
}

void AdMob::Continue_Command_Invoke() {
  if (game_Continue_Menu) game_Continue_Menu->Continue_Command();
}
