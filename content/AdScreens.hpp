#pragma once
// The rewarded videos: the references of AdMob, and the desktop's own video screen with the
// two networks that play it.
#include "content/GameScene.hpp"

class AdVideo_Screen;

namespace content {

// AdMob's references to the menus it rewards, and the video screen (hidden), drawn over
// every screen built before it.
void BuildAdScreens(rt::Scene& scene, GameScene& game);

// The video screen of a scene built by BuildGameScene.
AdVideo_Screen& AdVideoScreenOf(rt::Scene& scene);

// Installs the desktop networks, which play that screen, as the scene's two networks. Call
// it before the first frame (the boot sets the primary network up).
void UseDesktopAds(rt::Scene& scene, GameScene& game);

}  // namespace content
