#pragma once
// The result screen that closes every run not continued: the best count, the leaderboard
// posting and the run's coins, plain or tripled by a video.
#include <cstdint>

#include "platform/component.hpp"

class Game_Result_Menu : public rt::Component {
 public:
  // Opens the screen; the argument is the video availability (0 none, 1 or 2 available).
  void Game_Result_Menu_SetActive(std::int32_t _rewardedVideo_Index);
  // Hides the screen and pays out the run's coins, tripled when the flag is set.
  void GetCoinPanel_Open(bool DoubleCoinValue_Check);
  void SetActiveFalse();
};
