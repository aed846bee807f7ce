#pragma once
// The game's scene: every object and component, wired together, as the app starts it.
#include <memory>
#include <vector>

#include "platform/scene.hpp"

namespace rt {
class Animation;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
struct Material;
}  // namespace rt
class Data;
class MainCamera;
class Sound_Control;
class FishObject;
class UI_Control;
class AdMob;
class Game_Continue_Menu;
class GameCarCoin_Object;

struct GameScene {
  Data* data = nullptr;
  MainCamera* mainCamera = nullptr;
  Sound_Control* sound = nullptr;
  FishObject* fishObject = nullptr;
  UI_Control* uiControl = nullptr;
  AdMob* adMob = nullptr;
  Game_Continue_Menu* continueMenu = nullptr;  // its object is hidden until a run ends
  GameCarCoin_Object* carCoin = nullptr;

  // The run's interface.
  rt::Button* speedDownButton = nullptr;
  rt::Button* lineBlankButton = nullptr;
  rt::GameObject* coinView = nullptr;
  std::vector<rt::Text*> coinTexts;  // [0] units, [1] thousands, [2] millions
  rt::GameObject* coinPopup = nullptr;
  rt::Text* coinPopupText = nullptr;
  rt::Text* coinTotalText = nullptr;
  rt::Text* progressText = nullptr;
  rt::Image* progressBar = nullptr;
  rt::GameObject* fpsObject = nullptr;

  // The road pieces and the material their road-side blocks share.
  std::vector<rt::GameObject*> linePieces, crossPieces;
  std::shared_ptr<rt::Material> blockMaterial;

  // The floating reward marker, crediting the catalogue.
  rt::Template rewardMarker;
};

// Builds the scene into `scene`. Nothing runs until the first frame, whose start-up hooks
// run the boot sequence. The 89 car models are templates: no car exists until the catalogue
// makes one.
GameScene BuildGameScene(rt::Scene& scene);
