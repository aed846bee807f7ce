#pragma once
// The offer to continue a run after it ended.
#include "platform/component.hpp"

class Game_Continue_Menu : public rt::Component {
 public:
  // Opens the offer at the end of a run (it shows the menu's object).
  void Game_Continue_Menu_SetActive();
};
