#pragma once
// Rewarded videos: prepares the primary network's video, tells the menus whether a video can
// be shown (the primary network first, the fallback network behind it), shows one for a
// reward kind, and carries out the reward once the network says it was earned.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads.hpp"
#include "platform/component.hpp"

class Game_Continue_Menu;
class Game_Result_Menu;

class AdMob : public rt::Component {
 public:
  // The fallback network's placement for rewarded videos (the reward menu shows it too).
  static inline const std::string kFallbackPlacement = "rewardedVideo";
  // Seconds from a network's reward callback to the reward itself.
  static constexpr float kRewardDelay = 0.01f;

  ::Game_Continue_Menu* game_Continue_Menu = nullptr;  // receives the continue reward
  ::Game_Result_Menu* game_Result_Menu = nullptr;      // receives the tripled coins
  std::int32_t adsKind = 0;  // 0 triples the run's coins, 1 continues the run; others grant nothing
  std::shared_ptr<rt::RewardedAd> rewardVideoView;  // the primary network's ad, made at set-up
  std::shared_ptr<const rt::AdRequest> adRequest;   // built at set-up, reused for every load
  std::string app_id;            // the primary network's application identifier (build setting)
  std::string adRewardVideo_id;  // its rewarded ad-unit identifier (build setting)

  AdMob();
  void Awake() override;

  // Initialises the primary network and requests its first video.
  void AdMob_RewardVideo_Set();
  // 1: the primary network has a video loaded; 2: only the fallback one; 0: none. A check
  // that finds the primary video not loaded asks for a new load.
  std::int32_t RewardedVideo_Ready_Check();
  // Shows a video for a reward kind, when one is available.
  void RewardedVideo_Show(std::int32_t kind);

  // The primary network's events; the reward's amount and type are ignored.
  void HandleUserEarnedReward(rt::RewardedAd& sender, const rt::AdReward& args);
  void HandleRewardedAdClosed(rt::RewardedAd& sender);
  // The fallback network's show result: only a finished video earns.
  void Fallback_HandleShowResult(rt::AdShowResult result);
  // Schedules the reward of a kind, 0.01 s from now.
  void rewardVideoFinished(std::int32_t adsKind_index);
  // The rewards themselves, run as timed calls.
  void GetCoinPanel_Open_Invoke();
  void Continue_Command_Invoke();
};
