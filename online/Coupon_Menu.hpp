#pragma once
// The coupon entry.
#include <cstdint>

#include "platform/component.hpp"

class Coupon_Menu : public rt::Component {
 public:
  void ColseBtn_OnClick();
  bool ActiveStateGet() const;
};
