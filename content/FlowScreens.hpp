#pragma once
// The flow screens, one builder per screen (each in its own file): every builder lays out its
// widgets from a table of boxes and sets the references and fields of its component.
#include "content/GameScene.hpp"

namespace content {

// The touch-to-start splash over the first run, and the panel over the road at a run's start.
void BuildSplashScreen(rt::Scene& scene, GameScene& game);
void BuildGameStartPanel(rt::Scene& scene, GameScene& game);
// The main-menu bar down the right edge, its expand button and the zoom panel.
void BuildMainMenuBar(rt::Scene& scene, GameScene& game);
void BuildContinueScreen(rt::Scene& scene, GameScene& game);
void BuildResultScreen(rt::Scene& scene, GameScene& game);
void BuildCoinPanel(rt::Scene& scene, GameScene& game);
void BuildFinishScreen(rt::Scene& scene, GameScene& game);
void BuildNoticePanel(rt::Scene& scene, GameScene& game);

}  // namespace content
