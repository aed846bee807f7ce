#include "menus/Game_Result_Menu.hpp"

#include <string>

#include "ads/AdMob.hpp"
#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "menus/FlowFormat.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "menus/GetCoinPanel.hpp"
#include "menus/UI_Control.hpp"
#include "platform/game_object.hpp"
#include "platform/widgets.hpp"
#include "run/MainCamera.hpp"
#include "run/Sound_Control.hpp"

namespace {
// A video multiplies the run's coins by this.
constexpr std::int32_t kVideoCoinFactor = 3;
}  // namespace

void Game_Result_Menu::Game_Result_Menu_SetActive(std::int32_t _rewardedVideo_Index) {
  UI_Control->CoinView->SetActive(true);
  UI_Control->Game_Continue_Menu->SetActiveFalse();
  gameObject().SetActive(true);
  UI_Control->Game_Start_Menu->SetActiveFalse();

  Double_Image_Object->SetActive(_rewardedVideo_Index != 0);

  thisGame_Car_Count = MainCamera::parkingSuccessCount;
  // The best count is kept at once, before any coins are taken.
  if (Data::ChampionCar_Count < thisGame_Car_Count) {
    Data::ChampionCar_Count = thisGame_Car_Count;
    fishObject->DataControl->DataSave();
    UI_Control->Sound_Control->GetSomething_Play();
    newScore_Check = true;
  } else {
    newScore_Check = false;
  }
  UI_Control->PlayGameLeaderBoard_ScoreUpdate(thisGame_Car_Count);

  if (MainCamera::game_Level > 88) {
    Championship_Object->SetActive(true);
    GamePercent_Object->SetActive(false);
    Championship_Count_Text->text = std::to_string(MainCamera::parkingSuccessCount);
    New_Score_Highlight_Panel->SetActive(newScore_Check);
  } else {
    Championship_Object->SetActive(false);
    GamePercent_Object->SetActive(true);
    if (MainCamera::GameCarSuccess_Bool) {
      SUCCESS_Text_Object->SetActive(true);
      FAILURE_Text_Object->SetActive(false);
      UI_Control->Sound_Control->GetSomething_Play();
    } else {
      FAILURE_Text_Object->SetActive(true);
      SUCCESS_Text_Object->SetActive(false);
    }
    flow::StageProgress_Set(GameLevel_Text, ResultPercent_Text, CarCountTxt, GameCarCountProgress);
  }

  JustCoinValue = MainCamera::getCoinValue_Total;
  // Clamped, so a huge run total cannot wrap into a negative pay-out.
  DoubleCoinValue = flow::ClampedInt32(static_cast<std::int64_t>(JustCoinValue) * kVideoCoinFactor);
  JustCoinValue_Text->text = std::to_string(JustCoinValue);
  DoubleCoinValue_Text->text = std::to_string(DoubleCoinValue);
  if (JustCoinValue <= 0) Double_Image_Object->SetActive(false);  // nothing to triple

  Game_Result_Menu_View->SetActive(true);
  if (auto* pop = Game_Result_Menu_View->GetComponentInChildren<rt::Animation>()) pop->Play();
}

void Game_Result_Menu::DoubleCoinValue_Btn_OnClick() { Admob->RewardedVideo_Show(0); }

void Game_Result_Menu::GetCoinPanel_Open(bool DoubleCoinValue_Check) {
  // A run is paid once: a video's reward that arrives after the coins were taken (or a second
  // press) finds the screen closed and pays nothing more.
  if (!gameObject().activeSelf()) return;
  gameObject().SetActive(false);
  getCoinPanel->GetCoinPanel_SetActive(true, DoubleCoinValue_Check ? DoubleCoinValue : JustCoinValue);
}

void Game_Result_Menu::SetActiveFalse() { gameObject().SetActive(false); }

bool Game_Result_Menu::ActiveStateGet() const { return gameObject().activeSelf(); }
