/*
 * Runs the screen where a car is picked, previewed and sent on a run, and where two kinds of item
 * are bought. FirstSetting builds the hidden previews and then the scrolling list, whose parallel
 * vectors share the level as index, so it must run before a view is opened. List clicks, the up
 * and down buttons and the opening methods all go through TopViewCar_View_Set, and the level it
 * stores is the one the go button starts. Update keeps the shown car turning.
 */
#include "menus/Game_Start_Menu.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "menus/Game_Result_Menu.hpp"
#include "menus/MyFish_3Item.hpp"
#include "menus/Reward_Menu.hpp"
#include "menus/UI_Control.hpp"
#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "platform/scroll_view.hpp"
#include "platform/widgets.hpp"
#include "run/GameCar.hpp"
#include "run/MainCamera.hpp"
#include "run/Sound_Control.hpp"
#include "social/Boast_Menu.hpp"

namespace {

// Besides naming the last level, this caps the preview copies: levels 0 to 88 make 89 of them.
constexpr std::int32_t kChampionshipLevel = 89;
constexpr std::int32_t kLevelCount = 90;   // 0..88 the stages, 89 the championship
constexpr std::int32_t kMaxItems = 5;      // most items of one kind a player can own

bool In(std::int32_t v, std::initializer_list<std::int32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// A car model copy for the interface: the driving parts (the car component, its body and,
// once its size is read, its collider) come off; it is then only a picture. Returns the
// collider's size (world units of the model).
rt::Vec3 StripDrivingParts(rt::GameObject& copy) {
  copy.RemoveComponent<GameCar>();
  copy.RemoveComponent<rt::RigidBody>();
  // The size is copied out before the collider goes. Without a collider it stays 1 on each axis,
  // so the callers can still divide by size.z.
  rt::Vec3 size{1.0f};
  if (const auto* box = copy.GetComponent<rt::BoxCollider>()) size = box->size;
  copy.RemoveComponent<rt::BoxCollider>();
  return size;
}

}  // namespace


// ---------------------------------------------------------------------------------------
// The car list

void Game_Start_Menu::FirstSetting() {
  // The preview copies, one per stage, all hidden until shown.
  const std::int32_t models = std::min<std::int32_t>(static_cast<std::int32_t>(FishObject->LevelFishPrefab_List.size()),
                                                     kChampionshipLevel);
  for (std::int32_t L = 0; L < models; ++L) {
    // The member serves as a scratch pointer during setup; the lasting reference is the one stored
    // in TopViewCarList under the same level.
    gameObjectFish = &scene().Instantiate(FishObject->LevelFishPrefab_List[L], &FishBtnImg->gameObject());
    gameObjectFish->SetLocalPose(positionFish, rotationFish);
    gameObjectFish->SetActive(false);
    const rt::Vec3 size = StripDrivingParts(*gameObjectFish);
    boxCollider = nullptr;
    // Dividing by the length makes the models equally long before the corrections. For level 10
    // and a length of 5, 590 / 5 = 118, times 0.8 is 94.4, and times 0.65 below is 61.36, so the
    // car is 306.8 units long.
    scaleFact = 590.0f / size.z;
    // The level ranges here and in the check for 14 and below do not overlap, so a model gets at
    // most one correction.
    if (L >= 77 && L <= 83)
      scaleFact *= 0.825f;
    else if ((L >= 20 && L <= 23) || (L >= 47 && L <= 49))
      scaleFact *= 0.7068f;
    if (L <= 14) scaleFact *= 0.8f;
    gameObjectFish->SetLocalScale(rt::Vec3(0.65f * scaleFact));
    gameObjectFish->SetLocalPosition(positionFish);
    // The models are made for the road; in the interface a copy shows lit.
    SetLayerRecursively(gameObjectFish, kLitLayer);
    TopViewCarList[L] = gameObjectFish;
  }
  // Cleared so the scratch pointer does not keep referring to the last preview.
  gameObjectFish = nullptr;
  ScrollCarList_Set();
}

::MyFish_3Item* Game_Start_Menu::AddGroup(const rt::Template& t) {
  // The local pose is reset after parenting so that the group starts from a neutral place, scale
  // and rotation in the content panel. Callers use the returned component unchecked, so the
  // template has to carry one.
  rt::GameObject& group = scene().Instantiate(t, MyFishContentPanel);
  group.SetLocalPosition(vectorZero);
  group.SetLocalScale(vectorOne);
  group.SetLocalRotation(rotationZero);
  return group.GetComponent<::MyFish_3Item>();
}

void Game_Start_Menu::ScrollBlank_Insert() {
  // The member holds just the latest spacer; earlier ones stay in the list as children of the
  // content panel.
  Blank_Split_Panel_Frefab_temp = &scene().Instantiate(Blank_Split_Panel_Frefab, MyFishContentPanel);
  Blank_Split_Panel_Frefab_temp->SetLocalPosition(vectorZero);
  Blank_Split_Panel_Frefab_temp->SetLocalScale(vectorOne);
  Blank_Split_Panel_Frefab_temp->SetLocalRotation(rotationZero);
}

void Game_Start_Menu::ScrollCarList_Set() {
  ScrollBlank_Insert();
  ScrollBlank_Insert();

  // Groups of three for the ordinary cars; the last two models have their own group.
  const std::int32_t count = static_cast<std::int32_t>(FishObject->LevelFishPrefab_List.size()) - 2;
  // The level runs on across the groups. With 89 models the count is 87, which makes 29 groups for
  // levels 0 to 86.
  std::int32_t level = 0;
  // The division drops a remainder, so the count has to be a multiple of three for the entries
  // added after this loop to land at the index their listeners carry.
  for (std::int32_t g = 1; g <= count / 3; ++g) {
    MyFish_3Item = AddGroup(StartCarList_3Item_Frefab);
    const std::array<rt::Button*, 3> buttons{MyFish_3Item->Btn_0, MyFish_3Item->Btn_1, MyFish_3Item->Btn_2};
    const std::array<rt::Image*, 3> backs{MyFish_3Item->BackImg_0, MyFish_3Item->BackImg_1, MyFish_3Item->BackImg_2};
    const std::array<rt::Image*, 3> locks{MyFish_3Item->LockImg_0, MyFish_3Item->LockImg_1, MyFish_3Item->LockImg_2};
    for (int k = 0; k < 3; ++k) {
      if (level < count) {
        MyCar_Button_List.push_back(buttons[k]);
        MyCar_BackImg_List.push_back(backs[k]);
        MyCar_LockImg_List.push_back(locks[k]);
        MyFish_3Item->LevelTextSet(k, level);
        ++level;
      } else {
        buttons[k]->gameObject().SetActive(false);
      }
    }
    // A spacer follows each third group, that is, after nine cars.
    if (g % 3 == 0) ScrollBlank_Insert();
  }

  // This is a second pass because ListCarCopy takes its parent from MyCar_Button_List, which must
  // already hold the button.
  for (std::size_t i = 0; i < MyCar_Button_List.size(); ++i) {
    const auto carIndex = static_cast<std::int32_t>(i);
    // The index is captured by value, so each button keeps its own level after the loop has moved
    // on.
    MyCar_Button_List[i]->AddListener([this, carIndex] { CarSelect_OnClick(carIndex); });
    MyCar_Button_List[i]->gameObject().SetName("CarSelect_OnClick(" + std::to_string(carIndex) + ")");
    MyCar_Object_List.push_back(ListCarCopy(carIndex));
  }

  // Levels 87 and 88, whose cars come built into their group.
  MyFish_3Item = AddGroup(StartCarList_77_78_Frefab);
  const std::array<rt::Button*, 2> specialButtons{MyFish_3Item->Btn_0, MyFish_3Item->Btn_1};
  const std::array<rt::Image*, 2> specialBacks{MyFish_3Item->BackImg_0, MyFish_3Item->BackImg_1};
  const std::array<rt::Image*, 2> specialLocks{MyFish_3Item->LockImg_0, MyFish_3Item->LockImg_1};
  for (int k = 0; k < 2; ++k) {
    // Continues the numbering after the ordinary cars: with a count of 87 these are levels 87 and
    // 88.
    const std::int32_t carIndex = count + k;
    MyCar_Button_List.push_back(specialButtons[k]);
    MyCar_BackImg_List.push_back(specialBacks[k]);
    specialButtons[k]->AddListener([this, carIndex] { CarSelect_OnClick(carIndex); });
    specialButtons[k]->gameObject().SetName("CarSelect_OnClick(" + std::to_string(carIndex) + ")");
    // The car has to be the button's first child in the template, since CarLock_Set later changes
    // the layer of whatever is stored here.
    MyCar_Object_List.push_back(specialButtons[k]->gameObject().children().front());
    MyCar_LockImg_List.push_back(specialLocks[k]);
  }

  // The championship, its display built into its entry.
  MyFish_3Item = AddGroup(StartCarList_Champion_Frefab);
  {
    // With a count of 87 this is 89, the championship level, so its list index and its level agree
    // like those of the stages.
    const std::int32_t carIndex = count + 2;
    MyCar_Button_List.push_back(MyFish_3Item->Btn_0);
    MyCar_BackImg_List.push_back(MyFish_3Item->BackImg_0);
    MyFish_3Item->Btn_0->AddListener([this, carIndex] { CarSelect_OnClick(carIndex); });
    MyFish_3Item->Btn_0->gameObject().SetName("CarSelect_OnClick(" + std::to_string(carIndex) + ")");
    MyCar_Object_List.push_back(MyFish_3Item->Btn_0->gameObject().children().front());
    MyCar_LockImg_List.push_back(MyFish_3Item->LockImg_0);
  }

  ScrollBlank_Insert();

  // The flags remember whether a car is on the lit layer. They start as true to match the copies
  // from ListCarCopy, and CarLock_Set relies on them to skip cars whose state has not changed.
  MyCar_Light_List.assign(MyCar_LockImg_List.size(), true);
  for (rt::Image* lock : MyCar_LockImg_List) lock->gameObject().SetActive(false);
  // The layout comes last so that it takes in all groups and spacers added above.
  if (ScrollViewScrollRect) ScrollViewScrollRect->Layout();
}

rt::GameObject* Game_Start_Menu::ListCarCopy(std::int32_t level) {
  rt::GameObject* button = &MyCar_Button_List[level]->gameObject();
  gameObjectFish = &scene().Instantiate(FishObject->LevelFishPrefab_List[level], button);
  gameObjectFish->SetLocalPose(positionFish, rotationFish);
  const rt::Vec3 size = StripDrivingParts(*gameObjectFish);
  // Smoke is taken out of the list copies here; FirstSetting does not call this for the large
  // previews.
  Remove_SmokeComponent(gameObjectFish, level);
  // The length is brought to 192 and then corrected by level: a length of 4.8 gives 40, and level
  // 6, with its factor of 0.67, gets 26.8.
  scaleFact = 192.0f / size.z * getScaleFact_2(level);

  positionCar_each = positionCar;
  positionCar_each.x = In(level, {9, 10, 18, 42, 43, 51, 71}) ? -3.0f : 7.0f;
  positionCar_each.z = -100.0f;
  // The listed levels have fixed heights. The others drop by half their scaled collider height, so
  // taller cars sit lower: a height of 1.5 at scale 40 gives 17 - 30 = -13.
  if (level == 6)
    positionCar_each.y = -33.0f;
  else if (In(level, {21, 22, 48, 49}))
    positionCar_each.y = -37.0f;
  else if (In(level, {41, 72, 73, 74, 75, 76}))
    positionCar_each.y = -5.0f;
  else
    positionCar_each.y = 17.0f - 0.5f * size.y * scaleFact;

  gameObjectFish->SetLocalPosition(positionCar_each);
  gameObjectFish->SetLocalScale(rt::Vec3(scaleFact));
  gameObjectFish->SetLocalRotation(rotationCar);
  SetLayerRecursively(gameObjectFish, kLitLayer);
  // Kept in a local because the scratch member is cleared before returning.
  rt::GameObject* copy = gameObjectFish;
  gameObjectFish = nullptr;
  return copy;
}

void Game_Start_Menu::Remove_SmokeComponent(rt::GameObject* model, std::int32_t level_car) {
  static const std::array<const char*, 2> kRear{"Smoke_Grey (2)", "Smoke_Grey (3)"};
  static const std::array<const char*, 1> kChimney{"Smoke_Grey"};
  static const std::array<const char*, 1> kBlack{"Smoke_Black"};
  static const std::array<const char*, 4> kAll{"Smoke_Grey", "Smoke_Grey (1)", "Smoke_Grey (2)", "Smoke_Grey (3)"};
  // The parameter is generic because the name arrays differ in length. A name the model does not
  // have is skipped.
  auto remove = [model](const auto& names) {
    for (const char* name : names)
      if (rt::GameObject* child = model->FindChild(name)) {
        // Taken out of the copy and never shown again (scene objects are not destroyed).
        child->SetActive(false);
        child->SetParent(nullptr);
      }
  };
  // Levels outside these sets keep their smoke, and 23, 25 and 26 lose just the two rear pieces.
  if (In(level_car, {23, 25, 26}))
    remove(kRear);
  else if (level_car == 50)
    remove(kChimney);
  else if (In(level_car, {9, 10, 11, 12}))
    remove(kBlack);
  else if (In(level_car, {0, 1, 2, 8, 15, 16, 24, 27}))
    remove(kAll);
}

float Game_Start_Menu::getScaleFact_2(std::int32_t level) const {
  // No level matches two of these tests, so their order does not matter. These factors are
  // separate from those in FirstSetting: level 77 is shrunk to 0.825 in the preview but keeps 1
  // here, so a change in one place does not reach the other.
  if (level == 14) return 0.843f;
  if (level == 34) return 0.8595f;
  if (level >= 79 && level <= 83) return 0.825f;
  if (In(level, {21, 22, 48, 49})) return 0.7068f;
  if (level == 27 || level == 47) return 0.825f;
  if (level == 12) return 0.843f;
  if (level == 6) return 0.67f;
  if (level < 3) return 0.893f;
  return 1.0f;
}

void Game_Start_Menu::SetLayerRecursively(rt::GameObject* obj, int newLayer) {
  // A null object ends the walk quietly, so callers can pass an empty list entry.
  if (!obj) return;
  obj->layer = newLayer;
  for (rt::GameObject* child : obj->children()) SetLayerRecursively(child, newLayer);
}

void Game_Start_Menu::ScrolPosition_Set(std::int32_t level) {
  // Levels below 9 stay at the left end. From 9 to 86 the integer division moves the list one step
  // per group of three, so 18, 19 and 20 share a position: (6 - 3) * 0.032883447 + 0.02067884,
  // about 0.119.
  float position = 0.0f;
  if (level >= 89)
    position = 1.0f;
  else if (level >= 87)
    position = 0.8925094f;
  else if (level >= 9)
    position = static_cast<float>(level / 3 - 3) * 0.032883447f + 0.02067884f;
  if (ScrollViewScrollRect) ScrollViewScrollRect->SetHorizontalNormalizedPosition(position);
}

void Game_Start_Menu::CarLock_Set(std::int32_t fishLevel) {
  const std::vector<rt::Vec4>* hubColors = UI_Control ? &UI_Control->BackImgColorList : nullptr;
  for (std::size_t idx = 0; idx < MyCar_LockImg_List.size(); ++idx) {
    const auto i = static_cast<std::int32_t>(idx);
    // The highest reached level itself counts as unlocked. The lock and background are rewritten
    // on each call, but the layer walk over a car's parts runs just when its state flips.
    if (i > fishLevel) {
      if (MyCar_Light_List[idx]) {
        MyCar_Light_List[idx] = false;
        SetLayerRecursively(MyCar_Object_List[idx], kUnlitLayer);
      }
      MyCar_LockImg_List[idx]->gameObject().SetActive(true);
      MyCar_BackImg_List[idx]->color = BackImgColor_gray;
    } else {
      if (!MyCar_Light_List[idx]) {
        MyCar_Light_List[idx] = true;
        SetLayerRecursively(MyCar_Object_List[idx], kLitLayer);
      }
      MyCar_LockImg_List[idx]->gameObject().SetActive(false);
      // The hub's two colours alternate; the last three entries stand out in white.
      const bool hubColor = i <= 86 && hubColors && hubColors->size() >= 2;
      // White also serves when the hub is missing or holds fewer than two colours.
      MyCar_BackImg_List[idx]->color = hubColor ? (*hubColors)[idx % 2] : BackImgColor_white;
    }
  }
}

void Game_Start_Menu::CarSelect_OnClick(std::int32_t carIndex) {
  // A locked entry ignores the press without a sound; the entry equal to the reached level is
  // allowed.
  if (::Data::fishLevel < carIndex) return;
  if (Sound_Control) Sound_Control->ButtonPushSound_Play();
  TopViewCar_View_Set(carIndex);
}

// ---------------------------------------------------------------------------------------
// The preview

void Game_Start_Menu::TopViewCar_View_Set(std::int32_t level) {
  // Set before the early return below, so a new best count appears even when the level shown stays
  // the same.
  ChampionCar_Count_Text->text = std::to_string(::Data::ChampionCar_Count);
  // Choosing the level already shown does not rebuild the view; a stage car just gets a new
  // turning direction, and the championship display is left alone.
  if (level == nowSettedLevelNum) {
    if (level <= 88) CarTurn_Set();
    return;
  }
  nowSettedLevelNum = level;
  // Empty slots are skipped here, but the slot of the requested level is used unchecked below and
  // must be filled, including slot 89, which FirstSetting leaves alone.
  for (rt::GameObject* slot : TopViewCarList)
    if (slot && slot->activeSelf()) slot->SetActive(false);
  TopViewCarList[level]->SetActive(true);
  if (level < kChampionshipLevel) {
    gameObjectFishNow = TopViewCarList[level];
    LevelText->text = std::to_string(level);
    GameCarCoinText->text = std::to_string(FishObject->FishEachCoinValue_List[level]);
    CarTurn_Set();
    LevelImg->SetActive(true);
    ChampionshipImage->SetActive(false);
  } else {
    // With no current car, Update has nothing to turn, so the championship display stays still.
    gameObjectFishNow = nullptr;
    LevelImg->SetActive(false);
    ChampionshipImage->SetActive(true);
  }
}

void Game_Start_Menu::CarTurn_Set() {
  // Seeded from the scene at the first turn, not when the scene is made, so making the menu
  // leaves the seeds of every other generator as they were.
  if (!gameRandomSeeded_) {
    gameRandom.Seed(scene().NewSeed());
    gameRandomSeeded_ = true;
  }
  // Draws below 500 turn right and the rest turn left. The rotation is then reset to the start
  // pose for that direction, so a new turn does not carry on from the old angle.
  const int draw = gameRandom.Next(0, 1000);
  TurnRight_Check = draw < 500;
  if (gameObjectFishNow) gameObjectFishNow->SetLocalRotation(TurnRight_Check ? rotationFish_Right : rotationFish_Left);
}

void Game_Start_Menu::Update() {
  // Scaled by the frame time, so the turning speed does not depend on the frame rate. A right turn
  // is the negative direction.
  turn_Y_Value = kTurnSpeed * scene().time().smoothDeltaTime;
  if (!gameObjectFishNow) return;
  const float degrees = TurnRight_Check ? -turn_Y_Value : turn_Y_Value;
  // About the copy's own vertical axis.
  gameObjectFishNow->SetLocalRotation(gameObjectFishNow->localRotation() * rt::EulerDeg(0.0f, degrees, 0.0f));
}

void Game_Start_Menu::Up_1_Btn_Click() {
  // Stops at level 89 and does not wrap round to 0.
  if (nowSettedLevelNum + 1 < kLevelCount) TopViewCar_View_Set(nowSettedLevelNum + 1);
}

void Game_Start_Menu::Down_1_Btn_Click() {
  // Stops at level 0 in the same way.
  if (nowSettedLevelNum - 1 >= 0) TopViewCar_View_Set(nowSettedLevelNum - 1);
}

// ---------------------------------------------------------------------------------------
// Opening and closing

void Game_Start_Menu::Game_Start_Menu_SetActive(bool continueCheck) {
  // A continued run stays at its own level. Otherwise a success counts as reaching the next one:
  // finishing 12 gives 13, while 89 stays at 89.
  std::int32_t reached = ::MainCamera::game_Level;
  if (continueCheck) {
    ScrollView->SetActive(false);
    Go_View->SetActive(false);
    Continue_View->SetActive(true);
  } else {
    ScrollView->SetActive(true);
    Go_View->SetActive(true);
    Continue_View->SetActive(false);
    if (::MainCamera::GameCarSuccess_Bool) reached = std::min(::MainCamera::game_Level + 1, kChampionshipLevel);
  }
  finishGameLevelNum = reached;

  // The other end-of-run screens are closed before this one is shown, so they do not stay open
  // together.
  if (UI_Control && UI_Control->Game_Continue_Menu) UI_Control->Game_Continue_Menu->SetActiveFalse();
  if (UI_Control && UI_Control->Game_Result_Menu) UI_Control->Game_Result_Menu->SetActiveFalse();
  gameObject().SetActive(true);

  // Progress only rises here. With level 12 reached, finishing 12 unlocks 13, whereas replaying 5
  // gives 6 and takes the other branch.
  if (::Data::fishLevel < finishGameLevelNum) {
    // A new car is unlocked.
    ::Data::fishLevel = finishGameLevelNum;
    TopViewCar_View_Set(::Data::fishLevel);
    ScrolPosition_Set(::Data::fishLevel);
    if (Boast_Menu) Boast_Menu->FishSetAndActive(::Data::fishLevel);
    // Being inside the unlock branch, this does not come up again when one of these levels is
    // replayed.
    if (::Data::ReviewCheck != 1 && In(::Data::fishLevel, {13, 19, 26}) && Reward_Menu) Reward_Menu->Reward_SetActive(false);
    // Saved after the new level is stored, so the unlock is part of what is written.
    if (Data) Data->DataSave();
  } else {
    // The preview stays on the level just played, while the list scrolls to the one reached: after
    // a success on 5 the preview shows 5 and the list moves to the group of 6.
    TopViewCar_View_Set(::MainCamera::game_Level);
    ScrolPosition_Set(finishGameLevelNum);
  }
  // Comes last because the locks and prices depend on the level that may have just been raised.
  RefreshForProfile();
}

void Game_Start_Menu::Splash_Start_Menu_SetActive() {
  if (UI_Control && UI_Control->CoinView) UI_Control->CoinView->SetActive(true);
  ScrollView->SetActive(true);
  Go_View->SetActive(true);
  Continue_View->SetActive(false);
  if (UI_Control && UI_Control->Game_Continue_Menu) UI_Control->Game_Continue_Menu->SetActiveFalse();
  if (UI_Control && UI_Control->Game_Result_Menu) UI_Control->Game_Result_Menu->SetActiveFalse();
  gameObject().SetActive(true);
  // Opens on the highest reached level instead of the last run's level, and unlocks nothing.
  TopViewCar_View_Set(::Data::fishLevel);
  ScrolPosition_Set(::Data::fishLevel);
  RefreshForProfile();
}

void Game_Start_Menu::RefreshForProfile() {
  CarLock_Set(::Data::fishLevel);
  // Prices follow the highest reached level, not the previewed one, so browsing does not change
  // them. A coin value of 20 makes the two prices 140 and 200. They have to be set before
  // ItemAddView_Set, which prints them.
  const std::int32_t value = FishObject->FishEachCoinValue_List[::Data::fishLevel];
  SpeedDown_CoinValue = 7 * value;
  ParkingArea_CoinValue = 10 * value;
  ItemAddView_Set();
}

void Game_Start_Menu::SetActiveFalse() { gameObject().SetActive(false); }
bool Game_Start_Menu::ActiveStateGet() const { return gameObject().activeSelf(); }

// ---------------------------------------------------------------------------------------
// The shop and go

void Game_Start_Menu::ItemAddView_Set() {
  // Both the go view and the continue view are written, whichever is visible, so switching between
  // them needs no further refresh.
  const std::string speedDowns = std::to_string(::Data::SpeedDown_Count);
  const std::string freeBays = std::to_string(::Data::LineBlank_Count);
  const std::string speedDownPrice = std::to_string(SpeedDown_CoinValue);
  const std::string freeBayPrice = std::to_string(ParkingArea_CoinValue);
  SpeedDown_Count_Text_Go->text = speedDowns;
  SpeedDown_Count_Text_Continue->text = speedDowns;
  ParkingArea_Count_Text_Go->text = freeBays;
  ParkingArea_Count_Text_Continue->text = freeBays;
  SpeedDown_CoinValue_Text_Go->text = speedDownPrice;
  SpeedDown_CoinValue_Text_Continue->text = speedDownPrice;
  ParkingArea_CoinValue_Text_Go->text = freeBayPrice;
  ParkingArea_CoinValue_Text_Continue->text = freeBayPrice;
}

void Game_Start_Menu::SpeedDown_Add_OnClick() {
  // At the limit of five, or with too few coins, the press does nothing and makes no sound. A
  // balance equal to the price is enough and leaves 0.
  if (::Data::SpeedDown_Count >= kMaxItems || ::Data::fishCoin < SpeedDown_CoinValue) return;
  if (Sound_Control) Sound_Control->ButtonPushSound_Play();
  ::Data::fishCoin -= SpeedDown_CoinValue;
  // Called after the deduction so the coin display shows the new balance.
  FishObject->FishCoinUI_Set();
  ::Data::SpeedDown_Count += 1;
  ItemAddView_Set();
}

void Game_Start_Menu::ParkingArea_Add_OnClick() {
  // Follows the same rules as the other item, with its own count and price.
  if (::Data::LineBlank_Count >= kMaxItems || ::Data::fishCoin < ParkingArea_CoinValue) return;
  if (Sound_Control) Sound_Control->ButtonPushSound_Play();
  ::Data::fishCoin -= ParkingArea_CoinValue;
  FishObject->FishCoinUI_Set();
  ::Data::LineBlank_Count += 1;
  ItemAddView_Set();
}

void Game_Start_Menu::Game_Go_Btn_OnClick(bool reGame_Check) {
  // Starts the previewed level, which can differ from the one last played, and passes the flag on
  // unchanged.
  MainCamera->Load_First_Set(nowSettedLevelNum, reGame_Check);
  gameObject().SetActive(false);
  if (UI_Control && UI_Control->GameStartPanel) {
    UI_Control->GameStartPanel->SetActive(true);
    // The explanation depends on overall progress, not on the chosen level: it appears while the
    // reached level is 0 to 2, so a player at level 10 who replays stage 0 does not see it.
    if (UI_Control->GameStartPanel_ExplainImage) UI_Control->GameStartPanel_ExplainImage->SetActive(::Data::fishLevel <= 2);
  }
}
