#pragma once
// The start menu: the car collection list, the car preview, the item shop and the go button.
// Every stage begins here. The go layout shows the list and the go controls (at start-up and
// after a finished run); the continue layout only the continue controls (after a crash the
// player has paid to go on from).
#include <cstdint>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"

namespace rt {
class BoxCollider;
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace rt
class Boast_Menu;
class Data;
class FishObject;
class MainCamera;
class MyFish_3Item;
class Reward_Menu;
class Sound_Control;
class UI_Control;

class Game_Start_Menu : public rt::Component {
 public:
  // ---- The car list, supplied with the scene ----
  rt::GameObject* ScrollView = nullptr;               // the list as a whole
  rt::ScrollRect* ScrollViewScrollRect = nullptr;     // scrolls it: 0 left end .. 1 right end
  rt::GameObject* MyFishContentPanel = nullptr;       // the scroll view's content
  rt::Template StartCarList_3Item_Frefab;             // a group of three entries
  rt::Template StartCarList_77_78_Frefab;             // levels 87 and 88, their cars built in
  rt::Template StartCarList_Champion_Frefab;          // the championship entry, its display built in
  rt::Template Blank_Split_Panel_Frefab;              // a spacer between groups

  // ---- The list, built once; entry i belongs to level i (90 entries) ----
  std::vector<rt::Button*> MyCar_Button_List;
  std::vector<rt::Image*> MyCar_BackImg_List;
  std::vector<rt::Image*> MyCar_LockImg_List;
  std::vector<rt::GameObject*> MyCar_Object_List;
  std::vector<bool> MyCar_Light_List;  // true while the entry's copy is on the lit layer
  rt::Vec4 BackImgColor_white{1.0f, 1.0f, 1.0f, 1.0f};
  rt::Vec4 BackImgColor_gray{139.0f / 255.0f, 139.0f / 255.0f, 139.0f / 255.0f, 1.0f};
  rt::Vec3 positionCar{7.0f, -30.0f, -100.0f};  // base local position of a car copy in its button
  rt::Vec3 positionCar_each{0.0f};
  rt::Quat rotationCar = rt::EulerDeg(14.0f, 140.0f, -12.5f);
  rt::Vec3 vectorZero{0.0f};
  rt::Vec3 vectorOne{1.0f};
  rt::Quat rotationZero = rt::kIdentity;
  ::MyFish_3Item* MyFish_3Item = nullptr;
  rt::GameObject* Blank_Split_Panel_Frefab_temp = nullptr;

  // ---- The preview and the shop, supplied with the scene ----
  rt::GameObject* Go_View = nullptr;
  rt::GameObject* Continue_View = nullptr;
  rt::Text* SpeedDown_Count_Text_Go = nullptr;
  rt::Text* SpeedDown_Count_Text_Continue = nullptr;
  rt::Text* SpeedDown_CoinValue_Text_Go = nullptr;
  rt::Text* SpeedDown_CoinValue_Text_Continue = nullptr;
  rt::Text* ParkingArea_Count_Text_Go = nullptr;
  rt::Text* ParkingArea_Count_Text_Continue = nullptr;
  rt::Text* ParkingArea_CoinValue_Text_Go = nullptr;
  rt::Text* ParkingArea_CoinValue_Text_Continue = nullptr;
  // Preview slots 0..88 are filled at start-up; slot 89 is the championship display.
  std::vector<rt::GameObject*> TopViewCarList = std::vector<rt::GameObject*>(90, nullptr);
  rt::Image* FishBtnImg = nullptr;  // parent of the preview copies
  rt::Text* LevelText = nullptr;
  rt::Text* GameCarCoinText = nullptr;
  rt::Text* ChampionCar_Count_Text = nullptr;
  rt::GameObject* LevelImg = nullptr;           // shown with a car
  rt::GameObject* ChampionshipImage = nullptr;  // shown with the championship display

  // ---- References set when the scene is built ----
  ::UI_Control* UI_Control = nullptr;
  ::FishObject* FishObject = nullptr;
  ::Sound_Control* Sound_Control = nullptr;
  ::MainCamera* MainCamera = nullptr;
  ::Boast_Menu* Boast_Menu = nullptr;
  ::Reward_Menu* Reward_Menu = nullptr;
  ::Data* Data = nullptr;

  // ---- State ----
  std::int32_t SpeedDown_CoinValue = 100;    // coins
  std::int32_t ParkingArea_CoinValue = 100;  // coins
  std::int32_t nowSettedLevelNum = -1;       // the level shown, and the one go plays
  std::int32_t finishGameLevelNum = 0;       // the level reached by the run that just ended
  rt::GameObject* gameObjectFishNow = nullptr;  // the preview copy turning
  bool TurnRight_Check = false;
  float turn_Y_Value = 0.0f;  // degrees turned this frame
  rt::Random gameRandom;
  rt::Vec3 positionFish{0.0f, -27.0f, -270.0f};
  rt::Quat rotationFish = rt::EulerDeg(0.0f, 134.062f, 0.0f);
  rt::Quat rotationFish_Right = rt::EulerDeg(0.0f, 235.0f, 0.0f);
  rt::Quat rotationFish_Left = rt::EulerDeg(0.0f, 125.0f, 0.0f);
  rt::GameObject* gameObjectFish = nullptr;
  rt::BoxCollider* boxCollider = nullptr;
  float scaleFact = 0.0f;

  // The render layers of the copies: lit (an unlocked car) and unlit (a locked one).
  static constexpr int kLitLayer = 8;
  static constexpr int kUnlitLayer = 9;
  // Degrees per second the preview turns.
  static constexpr float kTurnSpeed = 30.0f;

  void Update() override;

  // ---- The car list ----
  // Builds the preview copies and then the car list, once at start-up.
  void FirstSetting();
  void ScrollCarList_Set();
  void ScrollBlank_Insert();
  void Remove_SmokeComponent(rt::GameObject* model, std::int32_t level_car);
  float getScaleFact_2(std::int32_t level) const;
  static void SetLayerRecursively(rt::GameObject* obj, int newLayer);
  void ScrolPosition_Set(std::int32_t level);
  // The lock refresh: entries above `fishLevel` locked, the others unlocked; a copy's layers
  // are walked only when its entry's state changes.
  void CarLock_Set(std::int32_t fishLevel);
  void CarSelect_OnClick(std::int32_t carIndex);

  // ---- The preview ----
  void TopViewCar_View_Set(std::int32_t level);
  void CarTurn_Set();
  void Up_1_Btn_Click();
  void Down_1_Btn_Click();

  // ---- Opening and closing ----
  // Opens the menu after a run: the continue layout when `continueCheck`, else the go layout.
  void Game_Start_Menu_SetActive(bool continueCheck);
  // The first opening, from the splash panel: the go layout on the player's own level.
  void Splash_Start_Menu_SetActive();
  void SetActiveFalse();
  bool ActiveStateGet() const;

  // ---- The shop and go ----
  void ItemAddView_Set();
  void SpeedDown_Add_OnClick();
  void ParkingArea_Add_OnClick();
  void Game_Go_Btn_OnClick(bool reGame_Check);

 private:
  bool gameRandomSeeded_ = false;
  // One list entry's car copy of level `level` (0..86), placed in its button.
  rt::GameObject* ListCarCopy(std::int32_t level);
  // Adds a group made from `t` to the content, with the local pose groups take.
  ::MyFish_3Item* AddGroup(const rt::Template& t);
  // Steps 4 to 6 of every opening: the lock refresh, the prices, the item texts.
  void RefreshForProfile();
};
