#pragma once
// The screenshot picture panel.
#include <cstdint>

#include "platform/component.hpp"

class Picture_Menu : public rt::Component {
 public:
  // The picture button: a screenshot, then the panel (comes with the sharing screens).
  void Picture_Menu_OpenWithScreenShot();
  void Picture_Menu_Close();
  bool ActiveStateGet() const;
};
