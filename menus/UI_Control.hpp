#pragma once
// The menu hub: opens and closes the screens, and the main-menu bar.
#include "platform/component.hpp"

class UI_Control : public rt::Component {
 public:
  // Collapse and expand the main-menu bar.
  void MainMenuDisppearBtn_Onclick();
  void MainMenuAppearBtn_Onclick();
  // The back key went down: closes the top screen, or asks to leave.
  void EscapeKeyDown();
  int escapeKeyDowns = 0;  // presses seen, until the menus handle them
};
