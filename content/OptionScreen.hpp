#pragma once
// The options menu's screen and the screens of the desktop's game services.
#include "content/GameScene.hpp"

namespace content {
void BuildOptionScreen(rt::Scene& scene, GameScene& game);
}  // namespace content
