#pragma once
// The menu hub: opens and closes the screens, and the main-menu bar.
#include "platform/component.hpp"

class UI_Control : public rt::Component {
 public:
  // Collapse and expand the main-menu bar.
  void MainMenuDisppearBtn_Onclick();
  void MainMenuAppearBtn_Onclick();
};
