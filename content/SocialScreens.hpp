#pragma once
// The reward offers, the picture panel, the boast panel and the share notice.
#include "content/GameScene.hpp"

namespace content {

// Lays out the four screens on their objects and wires their references.
void BuildSocialScreens(rt::Scene& scene, GameScene& g);

}  // namespace content
