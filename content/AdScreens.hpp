#pragma once
// The rewarded videos' networks and the desktop video screen.
#include "content/GameScene.hpp"

namespace content {
void BuildAdScreens(rt::Scene& scene, GameScene& game);
}  // namespace content
