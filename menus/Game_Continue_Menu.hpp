#pragma once
// The offer to continue a run after it ended: for coins or for a video. Every run end passes
// through here; when no continue is possible it hands over to the result screen at once.
#include <cstdint>

#include "platform/component.hpp"

namespace rt {
class GameObject;
class Image;
class Text;
}  // namespace rt
class AdMob;
class UI_Control;
class Game_Start_Menu;

class Game_Continue_Menu : public rt::Component {
 public:
  // ---- References set when the scene is built ----
  ::AdMob* Admob = nullptr;
  ::UI_Control* UI_Control = nullptr;
  ::Game_Start_Menu* game_Start_Menu = nullptr;
  rt::Text* WatchAD_for_Continue_Text = nullptr;  // the video button's label
  rt::GameObject* Championship_Object = nullptr;  // shown after a championship run
  rt::GameObject* GamePercent_Object = nullptr;   // shown after a normal stage
  rt::Text* Championship_Count_Text = nullptr;
  rt::Text* GameLevel_Text = nullptr;
  rt::Text* ResultPercent_Text = nullptr;
  rt::Text* CarCountTxt = nullptr;
  rt::Image* GameCarCountProgress = nullptr;  // fill: parked ÷ target
  rt::GameObject* Continue_AD_Object = nullptr;
  rt::GameObject* Continue_Coin_Object = nullptr;
  rt::GameObject* GameOver_Middle_Object = nullptr;  // give up, where the coin button would be
  rt::GameObject* GameOver_Bottom_Object = nullptr;  // give up, under the coin button
  rt::Text* Continue_Coin_Text = nullptr;
  rt::GameObject* Continue_Panel = nullptr;  // the panel that pops in when the offer opens

  std::int32_t Continue_CoinValue = 100;  // coins this offer asks
  float perValue = 0.0f;                  // the fewest parkings that earn an offer

  // Opens the offer at the end of a run, or goes straight on to the result screen.
  void Game_Continue_Menu_SetActive();
  // The video button: a video whose reward continues the run.
  void Continue_AD_Btn_OnClick();
  // The coin button: pays the price, when the balance covers it, and continues.
  void Continue_Coin_Btn_OnClick();
  // Hides the offer and opens the start menu in its continue view; nothing once it is closed.
  void Continue_Command();
  // The give-up button (in either position): the result screen.
  void GameOver_Btn_Click();
  void SetActiveFalse();
  bool ActiveStateGet() const;
};
