#pragma once
// Rewarded videos from the primary network, with the fallback network behind it.
#include <cstdint>

#include "platform/component.hpp"

class Game_Continue_Menu;
class Game_Result_Menu;

class AdMob : public rt::Component {
 public:
  ::Game_Continue_Menu* game_Continue_Menu = nullptr;
  ::Game_Result_Menu* game_Result_Menu = nullptr;
  std::int32_t adsKind = 0;  // 0 triples the run's coins, 1 continues the run

  // Initialises the primary network and requests its first video.
  void AdMob_RewardVideo_Set();
  // 1: the primary network has a video loaded; 2: only the fallback one; 0: none.
  std::int32_t RewardedVideo_Ready_Check();
  // Shows a video for a reward kind, when one is available.
  void RewardedVideo_Show(std::int32_t kind);
};
