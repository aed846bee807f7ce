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
class Game_Result_Menu;
class GetCoinPanel;
class Game_Start_Menu;
class Finish_Menu;
class DisplayTextPanel;
class Boast_Menu;
class Reward_Menu;
class Picture_Menu;
class Option_Menu;
class Coupon_Menu;
class PlayGames_Screen;
class GameCarCoin_Object;
class Localizing;

struct GameScene {
  Data* data = nullptr;
  MainCamera* mainCamera = nullptr;
  Sound_Control* sound = nullptr;
  FishObject* fishObject = nullptr;
  UI_Control* uiControl = nullptr;
  AdMob* adMob = nullptr;
  // The menus, each on its own object (hidden until opened), laid out by content/.
  Game_Continue_Menu* continueMenu = nullptr;
  Game_Result_Menu* resultMenu = nullptr;
  GetCoinPanel* coinPanel = nullptr;
  Game_Start_Menu* startMenu = nullptr;
  Finish_Menu* finishMenu = nullptr;
  DisplayTextPanel* textPanel = nullptr;
  Boast_Menu* boastMenu = nullptr;
  Reward_Menu* rewardMenu = nullptr;
  Picture_Menu* pictureMenu = nullptr;
  Option_Menu* optionMenu = nullptr;
  Coupon_Menu* couponMenu = nullptr;
  PlayGames_Screen* servicesScreen = nullptr;  // the desktop game services' own screens
  GameCarCoin_Object* carCoin = nullptr;
  // Writes the fixed texts of the device language into the labels the screens register.
  Localizing* localizing = nullptr;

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
  // The root the main-menu bar is built under: drawn over the start menu, whose list it sits
  // beside, and under every other menu, which it must never poke through.
  rt::GameObject* menuBarLayer = nullptr;

  // The road pieces and the material their road-side blocks share.
  std::vector<rt::GameObject*> linePieces, crossPieces;
  std::shared_ptr<rt::Material> blockMaterial;

  // The floating reward marker, crediting the catalogue.
  rt::Template rewardMarker;
};

// Builds the scene into `scene`, after putting every process-wide field (the profile, the
// run-wide values) back to its program-start value, so each scene starts as a new process. Nothing runs until the first frame, whose start-up hooks
// run the boot sequence. The 89 car models are templates: no car exists until the catalogue
// makes one.
GameScene BuildGameScene(rt::Scene& scene);
