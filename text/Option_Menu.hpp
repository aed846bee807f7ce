#pragma once
// The options menu: music and sound switches, language, cloud save and the exit button.
#include <cstdint>

#include "platform/component.hpp"

class Option_Menu : public rt::Component {
 public:
  // The options button (comes with the options screen).
  void Option_Menu_Open();
  void Option_Menu_Close();
  bool ActiveStateGet() const;
  // Whether the cloud information panel is switched on (the back key then does nothing).
  bool CloudInfoImgActiveStateGet() const;
};
