#include "online/Coupon_Menu.hpp"

#include "platform/game_object.hpp"

// The coupon screen arrives with coupon redemption; until then nothing opens it.
void Coupon_Menu::ColseBtn_OnClick() { gameObject().SetActive(false); }
bool Coupon_Menu::ActiveStateGet() const { return gameObject().activeSelf(); }
