#pragma once
// The short-lived coin pay-out panel: adds the coins, saves, and after a run returns to the
// start menu.
#include <cstdint>

#include "platform/component.hpp"

namespace rt {
class GameObject;
class Text;
}  // namespace rt
class UI_Control;
class Data;

class GetCoinPanel : public rt::Component {
 public:
  // ---- References set when the scene is built ----
  ::UI_Control* UI_Control = nullptr;
  ::Data* DataControl = nullptr;
  rt::GameObject* GetCoinImage = nullptr;     // coin picture: a run's pay-out
  rt::GameObject* GetJewelryImage = nullptr;  // jewel picture: any other pay-out
  rt::Text* GetCoinValue_Text = nullptr;
  rt::GameObject* CoinPanel_View = nullptr;   // the panel that pops in

  std::int32_t coinValue = 0;  // the amount of the current pay-out

  // Seconds the panel stays up: a run's pay-out, then the start menu; any other pay-out.
  static constexpr float kRunPayoutSeconds = 2.45f;
  static constexpr float kOtherPayoutSeconds = 2.9f;

  void Awake() override;
  // Pays out `_coinValue` coins; `Game_Start_Menu`: a run pay-out, the start menu follows.
  void GetCoinPanel_SetActive(bool Game_Start_Menu, std::int32_t _coinValue);
  // The follow-ups, as timed calls: the start menu after a run's pay-out; just hiding.
  void DelayGameStartMenu_Set();
  void CoinPanel_False_Set();
  bool ActiveStateGet() const;

 private:
  void StartMenuOpen_Guarded();
};
