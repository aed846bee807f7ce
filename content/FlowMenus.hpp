#pragma once
// The flow menus' screens: splash, main-menu bar, game-start panel, continue offer, result screen, coin panel, exit confirmation, notice panel; and the hub's references.
#include "content/GameScene.hpp"

namespace content {
void BuildFlowMenus(rt::Scene& scene, GameScene& game);
}  // namespace content
