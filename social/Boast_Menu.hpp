#pragma once
// The panel that shows off a newly unlocked car. Its screen comes with the sharing screens.
#include <cstdint>

#include "platform/component.hpp"

class Boast_Menu : public rt::Component {
 public:
  // Shows the new car of `level` (filled in with the sharing screens).
  void FishSetAndActive(std::int32_t level);
  void ColseBtn_OnClick();
  bool ActiveStateGet() const;
};
