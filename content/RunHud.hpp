#pragma once
// The interface of a run on the 720 × 1280 reference canvas (origin bottom left), each widget
// anchored to the window's corner or edge it sits at, the coin digits that float over the
// road, and the reward marker.
#include <memory>
#include <vector>

#include "platform/scene.hpp"

namespace rt {
class Animation;
class Burst;
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace rt
class FishObject;
class GameCarCoin_Object;
class MainCamera;

namespace content {

inline constexpr int kUiLayer = 5;  // render layer of every widget; the interface camera draws only it

struct RunHud {
  rt::GameObject* canvas = nullptr;
  // The coins of one parking, popping up over the road view; hidden until then.
  rt::GameObject* coinPopup = nullptr;
  rt::Text* coinPopupText = nullptr;
  rt::Burst* coinPopupBurst = nullptr;  // its pop-in, rise and fade
  // The word of the moment (PARKED, CRASH) and the crash's flash, each hidden between plays.
  rt::Burst* momentBurst = nullptr;
  rt::Text* momentText = nullptr;
  rt::Burst* flashBurst = nullptr;
  // The run's total, top right, with the pop it plays when it grows.
  rt::Text* totalText = nullptr;
  rt::Animation* totalAnimation = nullptr;
  // Parkings made out of the stage's target, and the same as a bar.
  rt::Text* progressText = nullptr;
  rt::Image* progressBar = nullptr;
  // The two items, bottom left and right: the button, its cool-down cover, its count.
  rt::Button* speedDownButton = nullptr;
  rt::Image* speedDownFill = nullptr;
  rt::Text* speedDownCount = nullptr;
  rt::Button* lineBlankButton = nullptr;
  rt::Image* lineBlankFill = nullptr;
  rt::Text* lineBlankCount = nullptr;
  // The frame-time readout, for tuning; hidden.
  rt::GameObject* fpsObject = nullptr;
  rt::Text* fpsText = nullptr;
  // The coin purse, top left: [0] units, [1] thousands, [2] millions.
  rt::GameObject* coinView = nullptr;
  std::vector<rt::Text*> coinTexts;
  // The coin digits over the road after a parking (a world object, hidden).
  ::GameCarCoin_Object* carCoin = nullptr;
};

// Builds the widgets; the item buttons call `run`'s item operations.
RunHud BuildRunHud(rt::Scene& scene, MainCamera& run);

// The floating reward marker. `fish` is the catalogue it credits (may be set later).
rt::Template RewardMarkerTemplate(::FishObject* fish = nullptr);

// The pictures the marker can show.
std::shared_ptr<const rt::Sprite> CoinsIcon();
std::shared_ptr<const rt::Sprite> RubyIcon();
std::shared_ptr<const rt::Sprite> DiamondIcon();

}  // namespace content
