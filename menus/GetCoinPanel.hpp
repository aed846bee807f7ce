#pragma once
// The short-lived coin pay-out panel: adds the coins, saves, and after a run returns to the
// start menu.
#include <cstdint>

#include "platform/component.hpp"

class GetCoinPanel : public rt::Component {
 public:
  // Pays out `_coinValue` coins; `Game_Start_Menu`: a run pay-out, the start menu follows.
  void GetCoinPanel_SetActive(bool Game_Start_Menu, std::int32_t _coinValue);
};
