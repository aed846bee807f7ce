#pragma once
// The start menu: the car collection list, the car preview, the item shop and the go button.
#include "platform/component.hpp"

class Game_Start_Menu : public rt::Component {
 public:
  // Builds the preview copies and the car list, once at start-up.
  void FirstSetting();
  // Opens the menu after a run: the continue view when `continueCheck`, else the go view.
  void Game_Start_Menu_SetActive(bool continueCheck);
  // The first opening, from the splash panel.
  void Splash_Start_Menu_SetActive();
  void SetActiveFalse();
  bool ActiveStateGet() const;
};
