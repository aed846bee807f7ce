#pragma once
// Rewarded videos from the primary network, with the fallback network behind it.
#include "platform/component.hpp"

class AdMob : public rt::Component {
 public:
  // Initialises the primary network and requests its first video.
  void AdMob_RewardVideo_Set();
};
