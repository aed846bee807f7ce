/*
 * Decides at the end of a run whether to offer a continue, then leads on to the result screen or
 * back to the start menu. Opening sets the coin and video buttons first, because their visibility
 * feeds the decision. The coin path pays and continues directly, while the video path only starts
 * a rewarded video.
 */
#include "menus/Game_Continue_Menu.hpp"

#include <string>

#include "ads/AdMob.hpp"
#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "menus/FlowFormat.hpp"
#include "menus/Game_Result_Menu.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "menus/UI_Control.hpp"
#include "platform/game_object.hpp"
#include "platform/widgets.hpp"
#include "run/MainCamera.hpp"

namespace {
// A continue costs this many parkings' coins of the stage's car level.
constexpr std::int32_t kContinuePriceParkings = 30;
// The fewest parkings that earn an offer: a fifth of the target, or 6 in the championship.
constexpr float kContinueShareOfTarget = 0.2f;
constexpr float kChampionshipContinueCars = 6.0f;
}  // namespace

void Game_Continue_Menu::Game_Continue_Menu_SetActive() {
  // The level indexes the coin list, so it must lie within it. The product is formed in 64 bits so
  // the clamp sees its true value; a coin value of 4 gives a price of 120.
  const std::int32_t level = MainCamera::game_Level;
  Continue_CoinValue = flow::ClampedInt32(
      static_cast<std::int64_t>(UI_Control->FishObject->FishEachCoinValue_List[static_cast<std::size_t>(level)]) *
      kContinuePriceParkings);

  // A balance equal to the price is enough. The two give-up buttons are exclusive, so one is
  // available whichever way this goes.
  if (Data::fishCoin >= Continue_CoinValue) {
    Continue_Coin_Text->text = flow::GroupedNumber(Continue_CoinValue);
    Continue_Coin_Object->SetActive(true);
    GameOver_Middle_Object->SetActive(false);
    GameOver_Bottom_Object->SetActive(true);
  } else {
    Continue_Coin_Object->SetActive(false);
    GameOver_Middle_Object->SetActive(true);
    GameOver_Bottom_Object->SetActive(false);
  }

  // The share is not rounded: a target of 12 gives about 2.4, so 2 parkings are too few and 3 are
  // enough.
  perValue = level > 88 ? kChampionshipContinueCars
                        : static_cast<float>(MainCamera::parkingTargetFullCount) * kContinueShareOfTarget;

  const std::int32_t video = Admob->RewardedVideo_Ready_Check();
  Continue_AD_Object->SetActive(video != 0);

  // A completed stage, a run already continued, too few parkings, or no way to pay each rule the
  // offer out. The button states are those set just above, and the video result is passed on so
  // the result screen need not ask again.
  if (MainCamera::GameCarSuccess_Bool || MainCamera::reGame_Check ||
      perValue > static_cast<float>(MainCamera::parkingSuccessCount) ||
      (!Continue_Coin_Object->activeSelf() && !Continue_AD_Object->activeSelf())) {
    gameObject().SetActive(false);
    UI_Control->Game_Result_Menu->Game_Result_Menu_SetActive(video);
    return;
  }

  gameObject().SetActive(true);
  UI_Control->Game_Result_Menu->SetActiveFalse();
  game_Start_Menu->SetActiveFalse();
  if (Continue_Panel)
    if (auto* pop = Continue_Panel->GetComponent<rt::Animation>()) pop->Play();

  // The championship shows a plain count, so it returns before the percent block is filled.
  if (level >= 89) {
    Championship_Object->SetActive(true);
    GamePercent_Object->SetActive(false);
    Championship_Count_Text->text = std::to_string(MainCamera::parkingSuccessCount);
    return;
  }
  Championship_Object->SetActive(false);
  GamePercent_Object->SetActive(true);
  flow::StageProgress_Set(GameLevel_Text, ResultPercent_Text, CarCountTxt, GameCarCountProgress);
}

void Game_Continue_Menu::Continue_AD_Btn_OnClick() { Admob->RewardedVideo_Show(1); }

void Game_Continue_Menu::Continue_Coin_Btn_OnClick() {
  if (Data::fishCoin < Continue_CoinValue) return;
  Data::fishCoin -= Continue_CoinValue;
  UI_Control->FishObject->FishCoinUI_Set();
  Continue_Command();
}

void Game_Continue_Menu::Continue_Command() {
  // A run continues once: a video's reward that arrives after the offer was closed (paid
  // with coins, or given up) continues nothing.
  if (!gameObject().activeSelf()) return;
  gameObject().SetActive(false);
  game_Start_Menu->Game_Start_Menu_SetActive(true);
}

void Game_Continue_Menu::GameOver_Btn_Click() {
  // Availability is asked again because it may have changed while the offer was open. Opening the
  // result screen also hides this offer.
  UI_Control->Game_Result_Menu->Game_Result_Menu_SetActive(Admob->RewardedVideo_Ready_Check());
}

void Game_Continue_Menu::SetActiveFalse() { gameObject().SetActive(false); }

bool Game_Continue_Menu::ActiveStateGet() const { return gameObject().activeSelf(); }
