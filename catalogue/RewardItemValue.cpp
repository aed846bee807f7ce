// The floating reward marker.
#include "catalogue/RewardItemValue.hpp"

#include <cstdint>
#include <string>

#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"

namespace {
// How long a marker floats before it credits, seconds.
constexpr float kFloatSeconds = 2.5f;
// Amounts from these thresholds up are shown in rubies (10 000 coins) and diamonds
// (100 000 000 coins), so the number on the marker stays short.
constexpr int kRubyCoins = 10'000;
constexpr int kDiamondCoins = 100'000'000;
}  // namespace

void RewardItemValue::Insert(int value) {
  coinValue = value;
  std::shared_ptr<const rt::Sprite> icon;
  if (value < kRubyCoins) {
    ViewCoinValue = value;
    icon = CoinManyImage;
  } else if (value < kDiamondCoins) {
    ViewCoinValue = value / kRubyCoins;
    icon = RubyManyImage;
  } else {
    ViewCoinValue = value / kDiamondCoins;
    icon = DiamondManyImage;
  }
  const std::string shown = std::to_string(ViewCoinValue);
  if (ValueText_Back) ValueText_Back->text = shown;
  if (ValueText) ValueText->text = shown;
  if (RewardItemValue_Image)
    if (auto* renderer = RewardItemValue_Image->GetComponent<rt::SpriteRenderer>()) renderer->sprite = icon;
  leftTime_remove = kFloatSeconds;
  gameObject().SetPosition(position);
  gameObject().SetActive(true);
}

void RewardItemValue::Update() {
  updataLeftTime = scene().time().smoothDeltaTime;
  leftTime_remove -= updataLeftTime;
  gameObject().SetPosition(gameObject().position() + coinVector * updataLeftTime);
  if (leftTime_remove < 0.0f) {
    // Saturating: a balance credited past the largest value stays at the largest.
    Data::fishCoin = rt::SaturatingAdd<std::int64_t>(Data::fishCoin, coinValue);
    if (FishObject) FishObject->FishCoinUI_Set();
    leftTime_remove = kFloatSeconds;
    gameObject().SetActive(false);
  }
}
