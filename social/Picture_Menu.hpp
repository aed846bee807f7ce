#pragma once
// The screenshot picture panel.
#include <cstdint>

#include "platform/component.hpp"

class Picture_Menu : public rt::Component {
 public:
  void Picture_Menu_Close();
  bool ActiveStateGet() const;
};
