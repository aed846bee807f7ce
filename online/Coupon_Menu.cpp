#include "online/Coupon_Menu.hpp"

// The coupon screen arrives with coupon redemption; until then it is never open.
void Coupon_Menu::ColseBtn_OnClick() {}
bool Coupon_Menu::ActiveStateGet() const { return false; }
