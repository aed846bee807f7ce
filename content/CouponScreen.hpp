#pragma once
// The coupon entry's screen: the code field, the insert and close buttons, the status line.
#include "content/GameScene.hpp"

namespace content {
void BuildCouponScreen(rt::Scene& scene, GameScene& game);
}  // namespace content
