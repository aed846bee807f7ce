#pragma once
// The game's scene: every object and component, wired together, as the app starts it.
namespace rt {
class Scene;
}
class Data;
class MainCamera;
class Sound_Control;
class FishObject;
class UI_Control;
class AdMob;

struct GameScene {
  Data* data = nullptr;
  MainCamera* mainCamera = nullptr;
  Sound_Control* sound = nullptr;
  FishObject* fishObject = nullptr;
  UI_Control* uiControl = nullptr;
  AdMob* adMob = nullptr;
};

// Builds the scene into `scene`. Nothing runs until the first frame, whose start-up hooks
// run the boot sequence.
GameScene BuildGameScene(rt::Scene& scene);
