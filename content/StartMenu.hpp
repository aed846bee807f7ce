#pragma once
// The start menu's screen: the car list, the preview, the item shop and the go and continue views.
#include "content/GameScene.hpp"

namespace content {
void BuildStartMenu(rt::Scene& scene, GameScene& game);
}  // namespace content
