#include "menus/GetCoinPanel.hpp"

#include <exception>

#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "menus/FlowFormat.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "menus/UI_Control.hpp"
#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/widgets.hpp"

void GetCoinPanel::Awake() {
  BindOperation("DelayGameStartMenu_Set", [this] { DelayGameStartMenu_Set(); });
  BindOperation("CoinPanel_False_Set", [this] { CoinPanel_False_Set(); });
}

void GetCoinPanel::GetCoinPanel_SetActive(bool Game_Start_Menu, std::int32_t _coinValue) {
  coinValue = _coinValue;
  GetCoinValue_Text->text = flow::GroupedNumber(_coinValue);
  gameObject().SetActive(true);
  if (CoinPanel_View)
    if (auto* pop = CoinPanel_View->GetComponent<rt::Animation>()) pop->Play();

  const char* followUp;
  float delay;
  if (Game_Start_Menu) {
    if (_coinValue <= 0) {
      // Nothing to pay: straight back to the start menu, nothing added, nothing saved.
      StartMenuOpen_Guarded();
      gameObject().SetActive(false);
      return;
    }
    GetCoinImage->SetActive(true);
    GetJewelryImage->SetActive(false);
    followUp = "DelayGameStartMenu_Set";
    delay = kRunPayoutSeconds;
  } else {
    GetCoinImage->SetActive(false);
    GetJewelryImage->SetActive(true);
    followUp = "CoinPanel_False_Set";
    delay = kOtherPayoutSeconds;
  }

  // Saturating: a balance credited past the largest value stays at the largest.
  Data::fishCoin = rt::SaturatingAdd<std::int64_t>(Data::fishCoin, _coinValue);
  DataControl->DataSave();
  Invoke(followUp, delay);
}

void GetCoinPanel::StartMenuOpen_Guarded() {
  // The pay-out is already made and saved: a failure while opening the start menu must not
  // leave the panel up for good.
  try {
    UI_Control->Game_Start_Menu->Game_Start_Menu_SetActive(false);
  } catch (const std::exception&) {
  }
}

void GetCoinPanel::DelayGameStartMenu_Set() {
  try {
    UI_Control->FishObject->FishCoinUI_Set();
  } catch (const std::exception&) {
  }
  StartMenuOpen_Guarded();
  gameObject().SetActive(false);
}

void GetCoinPanel::CoinPanel_False_Set() {
  UI_Control->FishObject->FishCoinUI_Set();
  gameObject().SetActive(false);
}

bool GetCoinPanel::ActiveStateGet() const { return gameObject().activeSelf(); }
