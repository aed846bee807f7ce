/*
 * Fills and opens the panel that presents one level's car. FishSetAndActive lets go of the
 * previous model, then either switches to the championship objects or builds a motionless copy of
 * the level's template, sized and placed from its collision box. The share button leaves the
 * screenshot to UI_Control.
 */
#include "social/Boast_Menu.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "catalogue/FishObject.hpp"
#include "menus/UI_Control.hpp"
#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "run/GameCar.hpp"
#include "run/Sound_Control.hpp"

namespace {
bool In(std::int32_t v, std::initializer_list<std::int32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

void SetLayerRecursively(rt::GameObject& o, int layer) {
  o.layer = layer;
  for (rt::GameObject* child : o.children()) SetLayerRecursively(*child, layer);
}

constexpr float kModelLength = 590.0f;  // canvas units the car's length fills
}  // namespace

// Multiplies the scale that fits the car's length, so a factor below 1 leaves it shorter than
// kModelLength: level 6, at 0.7168, comes out about 423 canvas units long.
float Boast_Menu::LevelFactor(std::int32_t level) {
  if (In(level, {0, 1, 2, 3})) return 0.7468f;
  if (level == 6) return 0.7168f;
  if (level == 12) return 0.8468f;
  if (In(level, {21, 22, 48, 49})) return 0.7068f;
  if (In(level, {27, 47})) return 0.825f;
  if (level >= 79 && level <= 83) return 0.825f;
  return 1.0f;
}

float Boast_Menu::DropFactor(std::int32_t level) { return In(level, {21, 22, 48, 49}) ? 1.2f : 0.45f; }

void Boast_Menu::RemoveShownModel() {
  if (!gameObjectFishNow) return;
  // Scene objects are never destroyed during play: the old copy is hidden and let go.
  gameObjectFishNow->SetActive(false);
  // Without this the hidden copy would stay a child of the frame, one more for each model shown.
  gameObjectFishNow->SetParent(nullptr);
  gameObjectFishNow = nullptr;
  gameObjectFish = nullptr;
}

void Boast_Menu::FishSetAndActive(std::int32_t level) {
  RemoveShownModel();
  // A negative level, or one past the end of the template list, counts as the championship too,
  // which keeps the indexing below within bounds.
  const bool championship =
      level >= kChampionshipLevel || level < 0 ||
      static_cast<std::size_t>(level) >= fishObject->LevelFishPrefab_List.size();
  if (championship) {
    LevelImg->SetActive(false);
    ChampionshipCarObject->SetActive(true);
    ChampionshipTextObject->SetActive(true);
  } else {
    LevelImg->SetActive(true);
    ChampionshipCarObject->SetActive(false);
    ChampionshipTextObject->SetActive(false);
    LevelText->text = std::to_string(level);

    gameObjectFish = &scene().Instantiate(fishObject->LevelFishPrefab_List[static_cast<std::size_t>(level)],
                                          &FishBtnImg->gameObject());
    gameObjectFishNow = gameObjectFish;
    gameObjectFish->SetLocalPose(positionFish, rotationFish);
    // A still model: no driving, no body.
    gameObjectFish->RemoveComponent<GameCar>();
    gameObjectFish->RemoveComponent<rt::RigidBody>();
    // Measured before the box is removed further down; a model without a box counts as 1 unit long
    // and high.
    rt::Vec3 size{1.0f};
    if (const auto* box = gameObjectFish->GetComponent<rt::BoxCollider>()) size = box->size;
    // A box 2 high and 5 long at level 30 gives 590 / 5 * 1 = 118, and y then becomes -(2 * 118) *
    // 0.45 = -106.2.
    scaleFact = kModelLength / size.z * LevelFactor(level);
    positionFish.y = -(size.y * scaleFact) * DropFactor(level);
    gameObjectFish->RemoveComponent<rt::BoxCollider>();
    gameObjectFish->SetLocalRotation(rotationFish);
    gameObjectFish->SetLocalScale(rt::Vec3(scaleFact));
    gameObjectFish->SetLocalPosition(positionFish);
    SetLayerRecursively(*gameObjectFish, kModelLayer);
  }
  gameObject().SetActive(true);
  if (auto* pop = gameObject().GetComponentInChildren<rt::Animation>()) pop->Play();
}

void Boast_Menu::BoastBtn_OnClick() {
  UI_Control->Sound_Control->ButtonPushSound_Play();
  UI_Control->ScreenShotCapture(0);
}

void Boast_Menu::ColseBtn_OnClick() { gameObject().SetActive(false); }
bool Boast_Menu::ActiveStateGet() const { return gameObject().activeSelf(); }
