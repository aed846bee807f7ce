#pragma once
// The notice panel: one of six short messages, popped up, closing itself after a while.
#include <cstdint>

#include "platform/component.hpp"

class DisplayTextPanel : public rt::Component {
 public:
  void DisplayTextPanelActive(std::int32_t index);
  void DisplayTextPanel_Close();
  bool ActiveStateGet() const;
};
