#pragma once
// The panel that shows off a newly unlocked car: the stage badge and a turning-free 3D copy
// of the car (the championship's picture at the last stage), with a button that shares a
// screenshot of it.
#include <cstdint>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace rt {
class GameObject;
class Image;
class Text;
}  // namespace rt
class FishObject;
class UI_Control;

class Boast_Menu : public rt::Component {
 public:
  // ---- References set when the scene is built ----
  ::FishObject* fishObject = nullptr;  // the car templates, by level
  ::UI_Control* UI_Control = nullptr;
  rt::Text* LevelText = nullptr;       // the stage number
  rt::GameObject* LevelImg = nullptr;  // the stage badge
  rt::GameObject* ChampionshipCarObject = nullptr;   // shown instead of a model at the championship
  rt::GameObject* ChampionshipTextObject = nullptr;  // the championship caption
  rt::Text* BoastText = nullptr;  // button labels
  rt::Text* ClostText = nullptr;
  rt::Image* FishBtnImg = nullptr;  // the frame the model stands in

  rt::GameObject* gameObjectFishNow = nullptr;  // the model shown now
  rt::GameObject* gameObjectFish = nullptr;     // the model just made
  float scaleFact = 1.0f;
  rt::Vec3 positionFish{0.0f, 0.0f, -200.0f};  // canvas units in the frame; y set per model
  rt::Quat rotationFish = rt::EulerDeg(9.669f, 134.062f, -12.362f);

  // The interface layer the copy is drawn on, lit.
  static constexpr int kModelLayer = 8;
  static constexpr std::int32_t kChampionshipLevel = 89;

  // The model's scale factor for a level (most levels 1).
  static float LevelFactor(std::int32_t level);
  // How far below the frame's centre the model stands, as a part of its scaled height.
  static float DropFactor(std::int32_t level);

  // Shows the panel for stage `level`: its car, or the championship at 89 and above.
  void FishSetAndActive(std::int32_t level);
  // Button cue, then a screenshot of the screen with the panel, shared.
  void BoastBtn_OnClick();
  void ColseBtn_OnClick();
  bool ActiveStateGet() const;

 private:
  void RemoveShownModel();
};
