// The start menu through the real scene: the car list and its lock state, the scroll
// positions, the preview, the shop and the go button, and the openings after a run.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "content/CarModels.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "menus/MyFish_3Item.hpp"
#include "menus/UI_Control.hpp"
#include "platform/audio.hpp"
#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "platform/scroll_view.hpp"
#include "platform/widgets.hpp"
#include "run/GameCar.hpp"
#include "run/MainCamera.hpp"
#include "run/Sound_Control.hpp"
#include "social/Boast_Menu.hpp"
#include "menus/Reward_Menu.hpp"
#include "support/game_fixture.hpp"

namespace {

constexpr int kLitLayer = 8, kUnlitLayer = 9;

// The shown one, where both layouts have a widget of the name.
rt::GameObject* FindShown(const rt::GameObject& root, const std::string& name) {
  for (rt::GameObject* child : root.children()) {
    if (!child->activeInHierarchy()) continue;
    if (child->name() == name) return child;
    if (rt::GameObject* found = FindShown(*child, name)) return found;
  }
  return nullptr;
}

bool AllOnLayer(const rt::GameObject& o, int layer) {
  if (o.layer != layer) return false;
  for (const rt::GameObject* child : o.children())
    if (!AllOnLayer(*child, layer)) return false;
  return true;
}

float LengthOfModel(int level) { return content::CarModels()[level].length; }
float HeightOfModel(int level) { return content::CarModels()[level].height; }

// The scroll position the list takes for a level.
float ScrollPositionOf(int level) {
  if (level >= 89) return 1.0f;
  if (level >= 87) return 0.8925094f;
  if (level >= 9) return static_cast<float>(level / 3 - 3) * 0.032883447f + 0.02067884f;
  return 0.0f;
}

class StartMenuTest : public GameFixture {
 protected:
  // The game booted with its save log, the splash panel put away: the start menu can be
  // opened and pressed.
  void Boot() {
    scene = std::make_unique<rt::Scene>(rt::SceneConfig{dir.path(), 7, saveLog()});
    game = BuildGameScene(*scene);
    Frames(1);
    if (game.uiControl->SplashStartPanel) game.uiControl->SplashStartPanel->SetActive(false);
  }
  std::string saveLog() const { return dir.path() + "/save.log"; }
  // Writes of the save so far: one line each in the save log.
  int Saves() const {
    std::ifstream in(saveLog());
    int n = 0;
    for (std::string line; std::getline(in, line);) n += !line.empty();
    return n;
  }
  Game_Start_Menu& menu() { return *game.startMenu; }
  // Opens the start menu as the splash does, on a profile at `fishLevel`.
  void OpenAt(int fishLevel) {
    Data::fishLevel = fishLevel;
    menu().Splash_Start_Menu_SetActive();
    Frames(1);
  }
  // A press and release at the centre of the named widget of the start menu, routed in the
  // next frame.
  void Press(const std::string& name) {
    rt::GameObject* o = FindShown(menu().gameObject(), name);
    ASSERT_NE(o, nullptr) << name;
    scene->input().QueueTap(o->GetComponent<rt::RectTransform>()->Rect().center());
    Frames(1);
  }
  void PressEntry(int level) {
    scene->input().QueueTap(menu().MyCar_Button_List[level]->gameObject().GetComponent<rt::RectTransform>()->Rect().center());
    Frames(1);
  }
  int ButtonSounds() {
    int n = 0;
    for (const rt::AudioEvent& e : scene->nullAudio()->log)
      n += e.kind == rt::AudioEvent::Kind::OneShot && e.clip == game.sound->Button_Clip->name;
    return n;
  }
  float ScrollPosition() { return menu().ScrollViewScrollRect->horizontalNormalizedPosition(); }
};

TEST_F(StartMenuTest, TheListHoldsEveryLevelInOrderWithItsCopyInItsEntry) {
  Boot();
  Game_Start_Menu& m = menu();
  ASSERT_EQ(m.MyCar_Button_List.size(), 90u);
  ASSERT_EQ(m.MyCar_BackImg_List.size(), 90u);
  ASSERT_EQ(m.MyCar_LockImg_List.size(), 90u);
  ASSERT_EQ(m.MyCar_Object_List.size(), 90u);
  ASSERT_EQ(m.MyCar_Light_List.size(), 90u);
  // Built, and not yet refreshed: every entry lit with its lock image hidden.
  for (int i = 0; i < 90; ++i) {
    EXPECT_TRUE(m.MyCar_Light_List[i]) << i;
    EXPECT_FALSE(m.MyCar_LockImg_List[i]->gameObject().activeSelf()) << i;
    EXPECT_EQ(m.MyCar_Button_List[i]->gameObject().name(), "CarSelect_OnClick(" + std::to_string(i) + ")");
    EXPECT_TRUE(AllOnLayer(*m.MyCar_Object_List[i], kLitLayer)) << i;
  }

  // The content, left to right: two spacers, 29 groups with a spacer after every third (but
  // the last), the group of 87 and 88, the championship, a spacer.
  std::vector<std::string> expected{"Blank_Split_Panel", "Blank_Split_Panel"};
  for (int g = 1; g <= 29; ++g) {
    expected.push_back("StartCarList_3Item");
    if (g % 3 == 0) expected.push_back("Blank_Split_Panel");
  }
  for (const char* n : {"StartCarList_87_88", "StartCarList_Champion", "Blank_Split_Panel"}) expected.push_back(n);
  std::vector<std::string> names;
  for (const rt::GameObject* c : m.MyFishContentPanel->children()) names.push_back(c->name());
  EXPECT_EQ(names, expected);
  // Group g holds levels 3(g−1) .. 3(g−1)+2, each slot's text its level.
  int group = 0;
  for (const rt::GameObject* c : m.MyFishContentPanel->children()) {
    const auto* item = c->GetComponent<MyFish_3Item>();
    if (!item || c->name() != "StartCarList_3Item") continue;
    const int first = 3 * group++;
    EXPECT_EQ(item->Btn_0, m.MyCar_Button_List[first]);
    EXPECT_EQ(item->LevelTxt_0->text, std::to_string(first));
    EXPECT_EQ(item->LevelTxt_1->text, std::to_string(first + 1));
    EXPECT_EQ(item->LevelTxt_2->text, std::to_string(first + 2));
  }
  EXPECT_EQ(group, 29);

  // Each ordinary copy: a child of its entry's button, posed and sized by its level.
  struct Place {
    int level;
    rt::Vec3 position;  // NAN y: 17 − half the scaled height
    float factor;
  };
  const float kFromHeight = std::nanf("");
  const Place places[] = {
      {0, {7, kFromHeight, -100}, 0.893f},  {6, {7, -33, -100}, 0.67f},    {9, {-3, kFromHeight, -100}, 1.0f},
      {12, {7, kFromHeight, -100}, 0.843f}, {14, {7, kFromHeight, -100}, 0.843f}, {21, {7, -37, -100}, 0.7068f},
      {27, {7, kFromHeight, -100}, 0.825f}, {34, {7, kFromHeight, -100}, 0.8595f}, {41, {7, -5, -100}, 1.0f},
      {47, {7, kFromHeight, -100}, 0.825f}, {49, {7, -37, -100}, 0.7068f}, {71, {-3, kFromHeight, -100}, 1.0f},
      {76, {7, -5, -100}, 1.0f},            {80, {7, kFromHeight, -100}, 0.825f}, {86, {7, kFromHeight, -100}, 1.0f},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.level);
    const rt::GameObject& copy = *m.MyCar_Object_List[p.level];
    EXPECT_EQ(copy.parent(), &m.MyCar_Button_List[p.level]->gameObject());
    const float scale = 192.0f / LengthOfModel(p.level) * p.factor;
    EXPECT_NEAR(copy.localScale().x, scale, 1e-4f);
    const rt::Vec3 at = copy.localPosition();
    EXPECT_FLOAT_EQ(at.x, p.position.x);
    EXPECT_FLOAT_EQ(at.z, p.position.z);
    const float y = std::isnan(p.position.y) ? 17.0f - 0.5f * HeightOfModel(p.level) * scale : p.position.y;
    EXPECT_NEAR(at.y, y, 1e-3f);
    EXPECT_EQ(copy.GetComponent<GameCar>(), nullptr);
    EXPECT_EQ(copy.GetComponent<rt::RigidBody>(), nullptr);
    EXPECT_EQ(copy.GetComponent<rt::BoxCollider>(), nullptr);
  }
  // The smoke a list copy loses; the preview copies keep theirs.
  struct Smoke {
    int level;
    std::vector<const char*> gone, kept;
  };
  const Smoke smokes[] = {
      {0, {"Smoke_Grey", "Smoke_Grey (1)", "Smoke_Grey (2)", "Smoke_Grey (3)"}, {}},
      {23, {"Smoke_Grey (2)", "Smoke_Grey (3)"}, {}},
      {12, {"Smoke_Black"}, {}},
      {50, {"Smoke_Grey"}, {}},
  };
  for (const Smoke& s : smokes) {
    SCOPED_TRACE(s.level);
    for (const char* n : s.gone) {
      EXPECT_EQ(m.MyCar_Object_List[s.level]->FindChild(n), nullptr) << n;
      EXPECT_NE(m.TopViewCarList[s.level]->FindChild(n), nullptr) << n;
    }
  }
  // The last two cars and the championship come built into their entries.
  for (int i : {87, 88, 89})
    EXPECT_EQ(m.MyCar_Object_List[i], m.MyCar_Button_List[i]->gameObject().children().front()) << i;

  // The preview copies: one per stage under the preview image, hidden, scaled by level.
  struct Preview {
    int level;
    float factor;
  };
  for (const Preview p : {Preview{0, 0.8f}, Preview{14, 0.8f}, Preview{15, 1.0f}, Preview{20, 0.7068f},
                          Preview{23, 0.7068f}, Preview{48, 0.7068f}, Preview{77, 0.825f}, Preview{83, 0.825f},
                          Preview{84, 1.0f}, Preview{88, 1.0f}}) {
    SCOPED_TRACE(p.level);
    const rt::GameObject& copy = *m.TopViewCarList[p.level];
    EXPECT_EQ(copy.parent(), &m.FishBtnImg->gameObject());
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_NEAR(copy.localScale().x, 0.65f * 590.0f / LengthOfModel(p.level) * p.factor, 1e-3f);
    EXPECT_EQ(copy.localPosition(), (rt::Vec3{0.0f, -27.0f, -270.0f}));
    EXPECT_EQ(copy.GetComponent<GameCar>(), nullptr);
    EXPECT_EQ(copy.GetComponent<rt::RigidBody>(), nullptr);
  }
  ASSERT_EQ(m.TopViewCarList.size(), 90u);
  EXPECT_NE(m.TopViewCarList[89], nullptr);
}

TEST_F(StartMenuTest, TheLockRefreshRecoloursEveryEntryAndMovesCopiesOnlyWhenTheirStateChanges) {
  Boot();
  Game_Start_Menu& m = menu();
  const std::vector<rt::Vec4>& hub = game.uiControl->BackImgColorList;
  ASSERT_GE(hub.size(), 2u);
  const rt::Vec4 grey{139.0f / 255.0f, 139.0f / 255.0f, 139.0f / 255.0f, 1.0f};

  OpenAt(0);
  EXPECT_FALSE(m.MyCar_LockImg_List[0]->gameObject().activeSelf());
  EXPECT_EQ(m.MyCar_BackImg_List[0]->color, hub[0]);
  EXPECT_TRUE(AllOnLayer(*m.MyCar_Object_List[0], kLitLayer));
  for (int i = 1; i < 90; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(m.MyCar_LockImg_List[i]->gameObject().activeSelf());
    EXPECT_EQ(m.MyCar_BackImg_List[i]->color, grey);
    EXPECT_TRUE(AllOnLayer(*m.MyCar_Object_List[i], kUnlitLayer));
    EXPECT_FALSE(m.MyCar_Light_List[i]);
  }

  // A second refresh at the same level walks no copy: marks left in two copies stay.
  rt::GameObject* lockedPart = m.MyCar_Object_List[5]->children().front();
  rt::GameObject* litPart = m.MyCar_Object_List[0]->children().front();
  lockedPart->layer = 3;
  litPart->layer = 4;
  OpenAt(0);
  EXPECT_EQ(lockedPart->layer, 3);
  EXPECT_EQ(litPart->layer, 4);

  // Everything unlocked: the copies that change are walked again, the hub's colours
  // alternate up to 86, the last three are white.
  OpenAt(89);
  EXPECT_EQ(lockedPart->layer, kLitLayer);
  EXPECT_EQ(litPart->layer, 4);  // entry 0 did not change
  for (int i = 0; i < 90; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(m.MyCar_LockImg_List[i]->gameObject().activeSelf());
    EXPECT_TRUE(m.MyCar_Light_List[i]);
    const rt::Vec4 want = i <= 86 ? hub[i % 2] : rt::Vec4{1.0f, 1.0f, 1.0f, 1.0f};
    EXPECT_EQ(m.MyCar_BackImg_List[i]->color, want);
    if (i != 0) EXPECT_TRUE(AllOnLayer(*m.MyCar_Object_List[i], kLitLayer));
  }
}

TEST_F(StartMenuTest, EachLevelScrollsToItsPositionWithItsEntryInView) {
  Boot();
  OpenAt(89);
  const struct {
    int level;
    float position;
  } table[] = {{0, 0.0f},         {5, 0.0f},        {8, 0.0f}, {9, 0.02067884f}, {11, 0.02067884f},
               {12, 0.032883447f + 0.02067884f},    {86, 25 * 0.032883447f + 0.02067884f},
               {87, 0.8925094f},  {88, 0.8925094f}, {89, 1.0f}};
  for (const auto& row : table) {
    menu().ScrolPosition_Set(row.level);
    EXPECT_FLOAT_EQ(ScrollPosition(), row.position) << row.level;
  }
  // Whatever the entries' sizes, the list is laid out so the entry a level scrolls to is
  // wholly in the viewport.
  const rt::CanvasRect view = menu().ScrollView->GetComponent<rt::RectTransform>()->Rect();
  for (int level = 0; level < 90; ++level) {
    menu().ScrolPosition_Set(level);
    EXPECT_FLOAT_EQ(ScrollPosition(), ScrollPositionOf(level));
    const rt::CanvasRect entry = menu().MyCar_Button_List[level]->gameObject().GetComponent<rt::RectTransform>()->Rect();
    EXPECT_GE(entry.lo.x, view.lo.x) << level;
    EXPECT_LE(entry.hi.x, view.hi.x) << level;
  }
}

TEST_F(StartMenuTest, PressingAnUnlockedEntryShowsItsCarAndALockedOneDoesNothing) {
  Boot();
  OpenAt(40);
  Game_Start_Menu& m = menu();
  EXPECT_EQ(m.nowSettedLevelNum, 40);
  int sounds = ButtonSounds();
  PressEntry(39);
  EXPECT_EQ(m.nowSettedLevelNum, 39);
  EXPECT_EQ(m.LevelText->text, "39");
  EXPECT_EQ(m.GameCarCoinText->text, std::to_string(game.fishObject->FishEachCoinValue_List[39]));
  EXPECT_TRUE(m.TopViewCarList[39]->activeSelf());
  EXPECT_FALSE(m.TopViewCarList[40]->activeSelf());
  EXPECT_EQ(ButtonSounds(), sounds + 1);
  sounds = ButtonSounds();
  PressEntry(41);  // locked
  EXPECT_EQ(m.nowSettedLevelNum, 39);
  EXPECT_EQ(ButtonSounds(), sounds);

  // The championship entry: nothing at 88, the championship display at 89.
  for (int fishLevel : {88, 89}) {
    SCOPED_TRACE(fishLevel);
    OpenAt(fishLevel);
    m.ScrolPosition_Set(89);
    sounds = ButtonSounds();
    PressEntry(89);
    const bool shown = fishLevel == 89;
    EXPECT_EQ(m.nowSettedLevelNum, shown ? 89 : fishLevel);
    EXPECT_EQ(m.ChampionshipImage->activeSelf(), shown);
    EXPECT_EQ(m.LevelImg->activeSelf(), !shown);
    EXPECT_EQ(m.TopViewCarList[89]->activeSelf(), shown);
    EXPECT_EQ(m.gameObjectFishNow == nullptr, shown);
    EXPECT_EQ(ButtonSounds(), sounds + (shown ? 1 : 0));
  }
}

TEST_F(StartMenuTest, ThePreviewTurnsThirtyDegreesASecondAndShowingItAgainPicksANewTurn) {
  Boot();
  OpenAt(10);
  Game_Start_Menu& m = menu();
  rt::GameObject* car = m.gameObjectFishNow;
  ASSERT_EQ(car, m.TopViewCarList[10]);
  for (int attempt = 0; attempt < 6; ++attempt) {
    m.TopViewCar_View_Set(10);  // the same level: only a new direction, from its start pose
    const rt::Quat start = m.TurnRight_Check ? m.rotationFish_Right : m.rotationFish_Left;
    EXPECT_LT(glm::angle(car->localRotation() * glm::inverse(start)), 1e-4f);
    Frames(50);  // one second
    const rt::Quat turn = glm::inverse(start) * car->localRotation();
    // About the copy's own vertical axis: against the clock seen from above when turning right.
    const float degrees = glm::degrees(glm::angle(turn)) * (glm::axis(turn).y >= 0 ? 1.0f : -1.0f);
    EXPECT_NEAR(degrees, m.TurnRight_Check ? -30.0f : 30.0f, 0.5f);
  }
  // Showing the level again rewrites the best count.
  Data::ChampionCar_Count = 23;
  m.TopViewCar_View_Set(10);
  EXPECT_EQ(m.ChampionCar_Count_Text->text, "23");
  EXPECT_EQ(m.nowSettedLevelNum, 10);
}

TEST_F(StartMenuTest, SteppingGoesPastTheUnlockedStageAndGoStartsTheStageShown) {
  Boot();
  OpenAt(3);
  Game_Start_Menu& m = menu();
  Press("Up_1_Btn_Click");
  Press("Up_1_Btn_Click");
  EXPECT_EQ(m.nowSettedLevelNum, 5);
  EXPECT_EQ(m.LevelText->text, "5");
  EXPECT_TRUE(m.TopViewCarList[5]->activeSelf());
  Press("Game_Go_Btn_OnClick(false)");
  EXPECT_EQ(MainCamera::game_Level, 5);
  EXPECT_FALSE(MainCamera::reGame_Check);
  EXPECT_FALSE(m.ActiveStateGet());
  EXPECT_TRUE(game.uiControl->GameStartPanel->activeSelf());
  EXPECT_EQ(Data::fishLevel, 3);

  // The steps stop at both ends.
  OpenAt(89);
  m.TopViewCar_View_Set(89);
  Press("Up_1_Btn_Click");
  EXPECT_EQ(m.nowSettedLevelNum, 89);
  Press("Down_1_Btn_Click");
  EXPECT_EQ(m.nowSettedLevelNum, 88);
  m.TopViewCar_View_Set(0);
  Press("Down_1_Btn_Click");
  EXPECT_EQ(m.nowSettedLevelNum, 0);
  EXPECT_TRUE(m.TopViewCarList[0]->activeSelf());
}

TEST_F(StartMenuTest, GoShowsTheExplanationOnlyOnTheFirstThreeStages) {
  for (int fishLevel : {0, 1, 2, 3, 30}) {
    SCOPED_TRACE(fishLevel);
    Boot();
    OpenAt(fishLevel);
    Press("Game_Go_Btn_OnClick(false)");
    ASSERT_NE(game.uiControl->GameStartPanel_ExplainImage, nullptr);
    EXPECT_TRUE(game.uiControl->GameStartPanel->activeSelf());
    EXPECT_EQ(game.uiControl->GameStartPanel_ExplainImage->activeSelf(), fishLevel <= 2);
    EXPECT_EQ(MainCamera::game_Level, fishLevel);
  }
}

TEST_F(StartMenuTest, TheShopSellsForCoinsUpToFiveItemsAndSavesNothing) {
  Boot();
  Game_Start_Menu& m = menu();
  ASSERT_EQ(game.fishObject->FishEachCoinValue_List[33], 20);
  Data::fishCoin = 150;
  Data::SpeedDown_Count = 0;
  Data::LineBlank_Count = 0;
  // The opening from the splash shows the coin purse and saves nothing.
  game.uiControl->CoinView->SetActive(false);
  const int saves = Saves();
  OpenAt(33);
  EXPECT_TRUE(game.uiControl->CoinView->activeSelf());
  EXPECT_EQ(Saves(), saves);
  EXPECT_EQ(m.SpeedDown_CoinValue, 140);
  EXPECT_EQ(m.ParkingArea_CoinValue, 200);
  for (rt::Text* t : {m.SpeedDown_CoinValue_Text_Go, m.SpeedDown_CoinValue_Text_Continue}) EXPECT_EQ(t->text, "140");
  for (rt::Text* t : {m.ParkingArea_CoinValue_Text_Go, m.ParkingArea_CoinValue_Text_Continue}) EXPECT_EQ(t->text, "200");

  int sounds = ButtonSounds();
  Press("SpeedDown_Add_OnClick");
  EXPECT_EQ(Data::fishCoin, 10);
  EXPECT_EQ(Data::SpeedDown_Count, 1);
  for (rt::Text* t : {m.SpeedDown_Count_Text_Go, m.SpeedDown_Count_Text_Continue}) EXPECT_EQ(t->text, "1");
  EXPECT_EQ(game.coinTexts[0]->text.find("10") != std::string::npos, true) << game.coinTexts[0]->text;
  EXPECT_EQ(ButtonSounds(), sounds + 1);
  // Too few coins for either: nothing, not even a sound.
  sounds = ButtonSounds();
  Press("SpeedDown_Add_OnClick");
  Press("ParkingArea_Add_OnClick");
  EXPECT_EQ(Data::fishCoin, 10);
  EXPECT_EQ(Data::SpeedDown_Count, 1);
  EXPECT_EQ(Data::LineBlank_Count, 0);
  EXPECT_EQ(ButtonSounds(), sounds);

  // Five is the most: with coins to spare the sixth is refused.
  Data::fishCoin = 100000;
  Data::LineBlank_Count = 4;
  Press("ParkingArea_Add_OnClick");
  EXPECT_EQ(Data::LineBlank_Count, 5);
  EXPECT_EQ(Data::fishCoin, 100000 - 200);
  for (rt::Text* t : {m.ParkingArea_Count_Text_Go, m.ParkingArea_Count_Text_Continue}) EXPECT_EQ(t->text, "5");
  Data::SpeedDown_Count = 5;
  Press("ParkingArea_Add_OnClick");
  Press("SpeedDown_Add_OnClick");
  EXPECT_EQ(Data::LineBlank_Count, 5);
  EXPECT_EQ(Data::SpeedDown_Count, 5);
  EXPECT_EQ(Data::fishCoin, 100000 - 200);
  EXPECT_EQ(Saves(), saves);
}

TEST_F(StartMenuTest, OpeningAfterARunUnlocksAWonStageAndSavesOnlyThen) {
  const struct Case {
    const char* what;
    int stage;
    bool won;
    int fishLevel;
    int wantFishLevel;  // after the opening
    int wantPreview;
    int wantScroll;  // the level the list scrolls to
    bool saved;
  } cases[] = {
      {"won 12 at 12", 12, true, 12, 13, 13, 13, true},
      {"won 18 at 18", 18, true, 18, 19, 19, 19, true},
      {"won 25 at 25", 25, true, 25, 26, 26, 26, true},
      {"won 88 at 88", 88, true, 88, 89, 89, 89, true},
      {"lost 40 at 45", 40, false, 45, 45, 40, 40, false},
      {"won 30 at 45", 30, true, 45, 45, 30, 31, false},
      {"lost 7 at 7", 7, false, 7, 7, 7, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boot();
    Data::fishLevel = c.fishLevel;
    MainCamera::game_Level = c.stage;
    MainCamera::GameCarSuccess_Bool = c.won;
    const int saves = Saves();
    menu().Game_Start_Menu_SetActive(false);
    Frames(1);
    Game_Start_Menu& m = menu();
    EXPECT_TRUE(m.ActiveStateGet());
    EXPECT_TRUE(m.ScrollView->activeSelf());
    EXPECT_TRUE(m.Go_View->activeSelf());
    EXPECT_FALSE(m.Continue_View->activeSelf());
    EXPECT_EQ(m.finishGameLevelNum, c.won ? std::min(c.stage + 1, 89) : c.stage);
    EXPECT_EQ(Data::fishLevel, c.wantFishLevel);
    EXPECT_EQ(m.nowSettedLevelNum, c.wantPreview);
    EXPECT_FLOAT_EQ(ScrollPosition(), ScrollPositionOf(c.wantScroll));
    EXPECT_EQ(Saves() > saves, c.saved);
    // The lock state and the prices follow the profile's stage.
    const int value = game.fishObject->FishEachCoinValue_List[c.wantFishLevel];
    EXPECT_EQ(m.SpeedDown_CoinValue, 7 * value);
    EXPECT_EQ(m.ParkingArea_CoinValue, 10 * value);
    EXPECT_EQ(m.MyCar_LockImg_List[c.wantFishLevel]->gameObject().activeSelf(), false);
    if (c.wantFishLevel < 89) EXPECT_TRUE(m.MyCar_LockImg_List[c.wantFishLevel + 1]->gameObject().activeSelf());
    if (c.wantPreview == 89) {
      EXPECT_TRUE(m.ChampionshipImage->activeSelf());
      EXPECT_FALSE(m.LevelImg->activeSelf());
    } else {
      EXPECT_EQ(m.LevelText->text, std::to_string(c.wantPreview));
      EXPECT_TRUE(m.LevelImg->activeSelf());
    }
    // What go plays is what the preview shows (once the new-car and review screens are put
    // away, as the player would).
    game.boastMenu->gameObject().SetActive(false);
    game.rewardMenu->gameObject().SetActive(false);
    Press("Game_Go_Btn_OnClick(false)");
    EXPECT_EQ(MainCamera::game_Level, c.wantPreview);
  }
}

TEST_F(StartMenuTest, TheContinueLayoutShowsOnlyTheShopAndContinuesTheRun) {
  Boot();
  Data::fishLevel = 20;
  Data::fishCoin = 5000;
  MainCamera::game_Level = 20;
  MainCamera::GameCarSuccess_Bool = false;
  const int saves = Saves();
  menu().Game_Start_Menu_SetActive(true);
  Frames(1);
  Game_Start_Menu& m = menu();
  EXPECT_FALSE(m.ScrollView->activeSelf());
  EXPECT_FALSE(m.Go_View->activeSelf());
  EXPECT_TRUE(m.Continue_View->activeSelf());
  EXPECT_EQ(m.finishGameLevelNum, 20);
  EXPECT_EQ(m.nowSettedLevelNum, 20);
  EXPECT_EQ(Saves(), saves);
  // The preview cannot be stepped away from the stage being continued.
  for (const char* step : {"Up_1_Btn_Click", "Down_1_Btn_Click"}) EXPECT_EQ(FindShown(m.gameObject(), step), nullptr) << step;
  // The continue layout's own shop button buys, and its texts follow.
  const int before = Data::SpeedDown_Count;
  Press("SpeedDown_Add_OnClick");
  EXPECT_EQ(Data::SpeedDown_Count, before + 1);
  EXPECT_EQ(m.SpeedDown_Count_Text_Continue->text, std::to_string(before + 1));
  Press("Game_Go_Btn_OnClick(true)");
  EXPECT_EQ(MainCamera::game_Level, 20);
  EXPECT_TRUE(MainCamera::reGame_Check);
  EXPECT_FALSE(m.ActiveStateGet());

  // The next opening after a finished run brings the list and the go layout back.
  MainCamera::GameCarSuccess_Bool = false;
  m.Game_Start_Menu_SetActive(false);
  EXPECT_TRUE(m.ScrollView->activeSelf());
  EXPECT_TRUE(m.Go_View->activeSelf());
  EXPECT_FALSE(m.Continue_View->activeSelf());
}

}  // namespace

namespace {

TEST_F(StartMenuTest, EveryPartOfTheMenuCarriesItsNameAndEveryButtonTheCallItMakes) {
  Boot();
  Game_Start_Menu& m = menu();
  const std::pair<const rt::GameObject*, const char*> parts[] = {
      {m.ScrollView, "ScrollView"},
      {m.MyFishContentPanel, "MyFishContentPanel"},
      {m.Go_View, "Go_View"},
      {m.Continue_View, "Continue_View"},
      {m.LevelImg, "LevelImg"},
      {m.ChampionshipImage, "ChampionshipImage"},
      {&m.LevelText->gameObject(), "LevelText"},
      {&m.GameCarCoinText->gameObject(), "GameCarCoinText"},
      {&m.ChampionCar_Count_Text->gameObject(), "ChampionCar_Count_Text"},
      {&m.FishBtnImg->gameObject(), "FishBtnImg"},
      {&m.SpeedDown_Count_Text_Go->gameObject(), "SpeedDown_Count_Text_Go"},
      {&m.SpeedDown_Count_Text_Continue->gameObject(), "SpeedDown_Count_Text_Continue"},
      {&m.SpeedDown_CoinValue_Text_Go->gameObject(), "SpeedDown_CoinValue_Text_Go"},
      {&m.SpeedDown_CoinValue_Text_Continue->gameObject(), "SpeedDown_CoinValue_Text_Continue"},
      {&m.ParkingArea_Count_Text_Go->gameObject(), "ParkingArea_Count_Text_Go"},
      {&m.ParkingArea_Count_Text_Continue->gameObject(), "ParkingArea_Count_Text_Continue"},
      {&m.ParkingArea_CoinValue_Text_Go->gameObject(), "ParkingArea_CoinValue_Text_Go"},
      {&m.ParkingArea_CoinValue_Text_Continue->gameObject(), "ParkingArea_CoinValue_Text_Continue"},
  };
  for (const auto& [o, name] : parts) {
    ASSERT_NE(o, nullptr) << name;
    EXPECT_EQ(o->name(), name);
  }
  // The go layout's buttons, then the continue layout's.
  OpenAt(10);
  for (const char* name : {"Game_Go_Btn_OnClick(false)", "SpeedDown_Add_OnClick", "ParkingArea_Add_OnClick",
                           "Up_1_Btn_Click", "Down_1_Btn_Click", "CarSelect_OnClick(10)"}) {
    const rt::GameObject* o = FindShown(m.gameObject(), name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_NE(o->GetComponent<rt::Button>(), nullptr) << name;
  }
  MainCamera::game_Level = 10;
  m.Game_Start_Menu_SetActive(true);
  for (const char* name : {"Game_Go_Btn_OnClick(true)", "SpeedDown_Add_OnClick", "ParkingArea_Add_OnClick"}) {
    const rt::GameObject* o = FindShown(m.gameObject(), name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_NE(o->GetComponent<rt::Button>(), nullptr) << name;
  }
}

}  // namespace

// The run behind the open menu keeps driving, but a touch anywhere on the menu, between its
// panels too, neither turns its car nor spends one of its items.
TEST_F(StartMenuTest, TouchesOnTheOpenMenuNeverReachTheRunBehindIt) {
  Boot();
  Data::GameOn = true;  // the splash was touched: the run's taps are read
  Data::SpeedDown_Count = 2;
  Data::LineBlank_Count = 2;
  OpenAt(5);
  ASSERT_TRUE(menu().ActiveStateGet());
  ASSERT_NE(game.mainCamera->GameCar, nullptr);
  const rt::Vec2 itemButtons[] = {game.speedDownButton->gameObject().GetComponent<rt::RectTransform>()->Rect().center(),
                                  game.lineBlankButton->gameObject().GetComponent<rt::RectTransform>()->Rect().center()};
  for (rt::Vec2 at : {itemButtons[0], itemButtons[1], rt::Vec2{360.0f, 1200.0f}, rt::Vec2{700.0f, 20.0f}}) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
    scene->input().QueueTap(at);
    Frames(1);
    EXPECT_TRUE(scene->input().pointerOverInterface());
    EXPECT_FALSE(game.mainCamera->GameCarTurn_Bool);
  }
  Frames(10);
  EXPECT_EQ(Data::SpeedDown_Count, 2);
  EXPECT_EQ(Data::LineBlank_Count, 2);
}
