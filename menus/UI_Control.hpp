#pragma once
// The menu hub: the one component that knows every menu. It shows the first screen, opens
// and closes the main-menu bar, closes whatever is open on the back key (or asks to leave),
// takes the camera zoom, and spawns the floating reward markers.
#include <cstdint>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace rt {
class Button;
class GameObject;
class Image;
class Template;
}  // namespace rt
class AdMob;
class Sound_Control;
class FishObject;
class MainCamera;
class Game_Continue_Menu;
class Game_Result_Menu;
class Game_Start_Menu;
class GetCoinPanel;
class Boast_Menu;
class Reward_Menu;
class Finish_Menu;
class Picture_Menu;
class Option_Menu;
class Coupon_Menu;
class DisplayTextPanel;

class UI_Control : public rt::Component {
 public:
  // ---- References set when the scene is built ----
  ::AdMob* AdMob = nullptr;
  ::Sound_Control* Sound_Control = nullptr;
  ::FishObject* FishObject = nullptr;
  ::MainCamera* MainCamera = nullptr;
  rt::GameObject* SplashStartPanel = nullptr;
  rt::GameObject* GameStartPanel = nullptr;
  rt::GameObject* GameStartPanel_ExplainImage = nullptr;  // inside GameStartPanel
  ::Game_Continue_Menu* Game_Continue_Menu = nullptr;
  ::Game_Result_Menu* Game_Result_Menu = nullptr;
  ::Game_Start_Menu* Game_Start_Menu = nullptr;
  ::GetCoinPanel* getCoinPanel = nullptr;
  ::Boast_Menu* Boast_Menu = nullptr;
  ::Reward_Menu* Reward_Menu = nullptr;
  ::Finish_Menu* Finish_Menu = nullptr;
  ::Picture_Menu* Picture_Menu = nullptr;
  ::Option_Menu* Option_Menu = nullptr;
  ::Coupon_Menu* Coupon_Menu = nullptr;
  ::DisplayTextPanel* DisplayTextPanel = nullptr;
  rt::GameObject* CoinView = nullptr;
  // Entries 0 and 1: the alternating backgrounds of unlocked cars in the start menu's list.
  std::vector<rt::Vec4> BackImgColorList;
  rt::GameObject* CaremaSetPanel = nullptr;
  rt::GameObject* MainMenuBtns = nullptr;
  rt::GameObject* MainMenuAppearBtn = nullptr;

  // Collapse and expand the main-menu bar.
  void MainMenuDisppearBtn_Onclick();
  void MainMenuAppearBtn_Onclick();
  // The back key went down: closes every open menu, or asks to leave.
  void EscapeKeyDown();
  // Closes every open menu; true if anything was closed or collapsed.
  bool MenuActiveCheckAndClose();
  // Posts a run's count to the leaderboard.
  void PlayGameLeaderBoard_ScoreUpdate(std::int32_t score);
  int escapeKeyDowns = 0;  // presses seen
};
