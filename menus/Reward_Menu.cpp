/*
 * Presents two reward offers and pays them by different routes. Opening the coin offer fixes its
 * amount in CoinValue, and that stored amount is credited once the video reports Finished. The
 * review offer stores nothing: its reward is computed on acceptance and passed to the coin panel,
 * which credits and saves it.
 */
#include "menus/Reward_Menu.hpp"

#include <cfenv>
#include <cmath>
#include <string>

#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "menus/GetCoinPanel.hpp"
#include "menus/UI_Control.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "run/Sound_Control.hpp"

namespace {
constexpr std::int32_t kReviewRewardFactor = 30;  // the review pays 30 parkings of the player's stage
}

Reward_Menu::Bonus Reward_Menu::BonusOf(float amount) {
  Bonus b;
  if (amount < static_cast<float>(kCoinsPerRuby)) {
    b.coins = static_cast<std::int32_t>(amount);  // toward zero
    b.count = b.coins;
    return b;
  }
  b.ruby = true;
  // Rounded to the nearest whole ruby, a half to the even one (2.5 → 2, 3.5 → 4).
  const int mode = std::fegetround();
  // nearbyint follows the current rounding mode, so half-to-even is set for this one call and the
  // caller's mode is put back afterwards.
  std::fesetround(FE_TONEAREST);
  b.count = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(amount) / kCoinsPerRuby));
  std::fesetround(mode);
  // Pays the rounded count, not the amount, so picture and credit agree: 25000 gives 2 rubies and
  // 20000 coins, 35000 gives 4 and 40000.
  b.coins = b.count * kCoinsPerRuby;
  return b;
}

void Reward_Menu::Reward_SetActive(bool Coin) {
  DontClickPanel_Clear();
  if (Coin) {
    const Bonus b = BonusOf(FishObject->MovieRewardCoin_Value_Get(true));
    if (CoinRewardImg) CoinRewardImg->sprite = b.ruby ? RubyManyImage : CoinManyImage;
    CoinValue = b.coins;
    if (CoinRewardText) CoinRewardText->text = "x " + std::to_string(b.count);
    Coin_Panel->SetActive(true);
    Review_Panel->SetActive(false);
  } else {
    Sound_Control->GetSomething_Play();
    Coin_Panel->SetActive(false);
    Review_Panel->SetActive(true);
  }
  gameObject().SetActive(true);
  if (auto* pop = gameObject().GetComponentInChildren<rt::Animation>()) pop->Play();
}

void Reward_Menu::ReviewRewardYesBtn_OnClick() {
  Data::ReviewCheck = 1;
  // The level indexes the coin list directly, so it must lie within it. An entry of 50 pays 50 *
  // 30 = 1500 coins.
  const auto level = static_cast<std::size_t>(Data::fishLevel);
  // The pay-out saves the profile, the accepted request with it.
  UI_Control->getCoinPanel->GetCoinPanel_SetActive(false,
                                                   FishObject->FishEachCoinValue_List[level] * kReviewRewardFactor);
  scene().device().OpenLink(Data::GooglePlayMarketURL);
  gameObject().SetActive(false);
}

void Reward_Menu::CoinRewardYesBtn_OnClick() {
  rt::FallbackAdNetwork& fallback = scene().ads().fallback();
  // With no video ready nothing is paid, and the menu closes all the same.
  if (fallback.IsReady(kPlacement)) fallback.Show(kPlacement, [this](rt::AdShowResult r) { HandleShowResult(r); });
  gameObject().SetActive(false);
}

void Reward_Menu::HandleShowResult(rt::AdShowResult result) {
  // Credited when the marker lands; the next save of the profile writes it.
  if (result == rt::AdShowResult::Finished) UI_Control->RewardItemValue_Insert(CoinValue);
}

void Reward_Menu::ColseBtn_OnClick() { gameObject().SetActive(false); }
bool Reward_Menu::ActiveStateGet() const { return gameObject().activeSelf(); }

void Reward_Menu::DontClickPanel_Clear() {
  if (DontClickPanel) DontClickPanel->SetActive(false);
}
