#pragma once
// The offer to continue a run after it ended: for coins or for a video.
#include "platform/component.hpp"

class Game_Continue_Menu : public rt::Component {
 public:
  // Opens the offer at the end of a run, or goes straight on to the result screen.
  void Game_Continue_Menu_SetActive();
  // Hides the offer and opens the start menu in its continue view.
  void Continue_Command();
  void SetActiveFalse();
};
