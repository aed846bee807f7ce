#pragma once
// The reward offers: a coin (or ruby) bonus for a video of the fallback network, and the
// review request, which pays a reward and opens the game's page in the store app.
#include <cstdint>
#include <memory>

#include "platform/ads.hpp"
#include "platform/component.hpp"

namespace rt {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace rt
class UI_Control;
class Sound_Control;
class FishObject;

class Reward_Menu : public rt::Component {
 public:
  // ---- References set when the scene is built ----
  ::UI_Control* UI_Control = nullptr;
  ::Sound_Control* Sound_Control = nullptr;
  rt::GameObject* DontClickPanel = nullptr;  // hidden whenever the menu opens
  ::FishObject* FishObject = nullptr;
  rt::GameObject* Coin_Panel = nullptr;    // the coin-bonus offer
  rt::GameObject* Review_Panel = nullptr;  // the review request
  rt::Image* CoinRewardImg = nullptr;      // the bonus's picture
  rt::Text* CoinRewardText = nullptr;      // "x " and the count
  std::shared_ptr<const rt::Sprite> CoinManyImage;  // many coins: bonuses below 10000
  std::shared_ptr<const rt::Sprite> RubyManyImage;  // many rubies: one stands for 10000 coins
  std::int32_t CoinValue = 100;  // coins the bonus credits
  rt::Text* CoinAskText = nullptr;
  rt::Text* CoinRewardYesText = nullptr;
  rt::Text* CoinRewardCloseText = nullptr;
  rt::Text* ReviewAskText = nullptr;
  rt::Text* ReviewRewardYesText = nullptr;

  // The fallback network's placement the bonus video plays from.
  static constexpr const char* kPlacement = "rewardedVideo";
  // Coins one ruby stands for.
  static constexpr std::int32_t kCoinsPerRuby = 10000;

  // What a bonus of `amount` coins shows and pays: rubies from 10000 coins on (a count
  // rounded to the nearest, a half to the even neighbour), else the coins cut to a whole number.
  struct Bonus {
    bool ruby = false;
    std::int32_t count = 0;  // the number after "x "
    std::int32_t coins = 0;  // what the bonus credits
  };
  static Bonus BonusOf(float amount);

  // Opens the coin-bonus offer (true) or the review request (false).
  void Reward_SetActive(bool Coin);
  // The review request accepted: its reward, saved, and the store page opened.
  void ReviewRewardYesBtn_OnClick();
  // The coin bonus accepted: the video when the fallback network has one; the menu closes.
  void CoinRewardYesBtn_OnClick();
  // How the bonus video ended: only a finished one pays.
  void HandleShowResult(rt::AdShowResult result);
  void ColseBtn_OnClick();
  bool ActiveStateGet() const;
  void DontClickPanel_Clear();
};
