#pragma once
// The result screen that closes every run not continued: the best count, the leaderboard
// posting and the run's coins, plain or tripled by a video.
#include <cstdint>

#include "platform/component.hpp"

namespace rt {
class GameObject;
class Image;
class Text;
}  // namespace rt
class AdMob;
class UI_Control;
class FishObject;
class GetCoinPanel;

class Game_Result_Menu : public rt::Component {
 public:
  // ---- References set when the scene is built ----
  ::AdMob* Admob = nullptr;
  ::UI_Control* UI_Control = nullptr;
  ::FishObject* fishObject = nullptr;  // reaches the profile component for saving
  ::GetCoinPanel* getCoinPanel = nullptr;
  rt::GameObject* Game_Result_Menu_View = nullptr;  // the visible content; pops in on opening
  rt::GameObject* Double_Image_Object = nullptr;    // the triple-coins-by-video button
  rt::Text* WatchAD_for_X3_Text = nullptr;
  rt::GameObject* Championship_Object = nullptr;
  rt::GameObject* GamePercent_Object = nullptr;
  rt::Text* Championship_Count_Text = nullptr;
  rt::Text* GameLevel_Text = nullptr;
  rt::GameObject* SUCCESS_Text_Object = nullptr;
  rt::GameObject* FAILURE_Text_Object = nullptr;
  rt::Text* ResultPercent_Text = nullptr;
  rt::Text* CarCountTxt = nullptr;
  rt::Image* GameCarCountProgress = nullptr;
  rt::GameObject* New_Score_Highlight_Panel = nullptr;  // inside the championship block
  rt::Text* JustCoinValue_Text = nullptr;
  rt::Text* DoubleCoinValue_Text = nullptr;

  std::int32_t JustCoinValue = 10;    // coins earned in the run
  std::int32_t DoubleCoinValue = 20;  // three times JustCoinValue
  bool newScore_Check = false;        // this run set a new best count
  std::int32_t thisGame_Car_Count = 0;

  // Opens the screen; the argument is the video availability (0 none, 1 or 2 available).
  void Game_Result_Menu_SetActive(std::int32_t _rewardedVideo_Index);
  // The triple-coins button: a video whose reward pays three times the coins.
  void DoubleCoinValue_Btn_OnClick();
  // Hides the screen and pays out the run's coins, tripled when the flag is set; nothing
  // once the screen is closed.
  void GetCoinPanel_Open(bool DoubleCoinValue_Check);
  void SetActiveFalse();
  bool ActiveStateGet() const;
};
