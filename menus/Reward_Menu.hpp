#pragma once
// The reward offers: coins and rubies for a video, and the review reward.
#include <cstdint>

#include "platform/component.hpp"

class Reward_Menu : public rt::Component {
 public:
  // Opens an offer; `false` is the review offer (filled in with the reward offers).
  void Reward_SetActive(bool Coin);
  void ColseBtn_OnClick();
  bool ActiveStateGet() const;
};
