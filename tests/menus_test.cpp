// The flow menus through the real scene: the splash and game-start panels, the main-menu bar
// and zoom, the back key, the continue offer, the result screen, the coin panel, the exit
// confirmation and the notice panel. Buttons are pressed where a player's finger lands.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdMob.hpp"
#include "app/road_tap.hpp"
#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "catalogue/RewardItemValue.hpp"
#include "menus/DisplayTextPanel.hpp"
#include "menus/Finish_Menu.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "menus/Game_Result_Menu.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "menus/GetCoinPanel.hpp"
#include "menus/UI_Control.hpp"
#include "online/Coupon_Menu.hpp"
#include "platform/ads.hpp"
#include "platform/camera.hpp"
#include "platform/preferences.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "run/GameCar.hpp"
#include "run/MainCamera.hpp"
#include "support/run_fixture.hpp"
#include "text/Option_Menu.hpp"

namespace {

class MenusTest : public RunFixture {
 protected:
  // Builds the scene with the video networks offering (or not) a video, boots it, and leaves
  // the player on the road as the splash's touch does.
  void BootWith(bool videos, std::uint64_t seed = 1, int videoFrames = 0) {
    scene.reset();  // one game per data folder: the last one ends first
    scene = std::make_unique<rt::Scene>(rt::SceneConfig{dir.path(), seed, saveLog()});
    game = BuildGameScene(*scene);
    rt::ScriptedAdsConfig ads;
    ads.primary = videos;
    ads.fallback = videos;
    ads.showFrames = videoFrames;  // how long a video plays before it ends
    scene->ads().UseScripted(ads);
    Frames(1);
    hub().SplashStartPanel_OnClick();
    bot = std::make_unique<Autopilot>(*scene, *game.mainCamera, *game.fishObject, 0.0f, 99);
  }
  UI_Control& hub() { return *game.uiControl; }

  void Back() {
    scene->input().QueueBackKey();
    Frames(1);
  }
  static bool Shown(const rt::GameObject* o) { return o->activeInHierarchy(); }
  bool Open(const char* menu) { return hub().Menus.Find(menu)->isOpen(); }

  // Ends a run of `level` with `parked` parkings the way the run controller does, 3 s after
  // the crash or the stage's last parking.
  void EndRun(int level, int parked, bool won = false, int coins = 0, bool continued = false) {
    LayOut(level);
    MainCamera::parkingSuccessCount = parked;
    MainCamera::GameCarSuccess_Bool = won;
    MainCamera::getCoinValue_Total = coins;
    MainCamera::reGame_Check = continued;
    run().GameEnd_Set();
  }
  int CoinValue(int level) { return game.fishObject->FishEachCoinValue_List[static_cast<std::size_t>(level)]; }
  int Cues(const char* clip) {
    int n = 0;
    for (const auto& e : scene->nullAudio()->log) n += e.clip == clip;
    return n;
  }
  // Leaves one bay recorded, where a parked car stands at the end of a turn tapped now, so the
  // next tap runs into it; false when no parked car stands there yet.
  bool AimAtAParkedCar() {
    const float end = run().GameCar->gameObject().position().z + 0.3834f * run().gameCarSpeed;
    for (const auto& slot : run().LoadCarsActive_List)
      for (GameCar* c : slot)
        if (c && std::abs(c->gameObject().position().z - end) < 4.0f) {
          for (auto& row : run().BlankPosition_List)
            for (auto& bay : row) bay = {0.0f, 0.0f, -100.0f};
          run().BlankPosition_List[0][0] = {c->gameObject().position().x, 1.0f, end};
          return true;
        }
    return false;
  }
  std::string saveLog() const { return dir.path() + "/save.log"; }
  // Saves committed so far by every game on this data folder (the log has a line at the
  // start of each write and one once it has committed).
  int Saves() const {
    std::ifstream in(saveLog());
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find("\"committed\":true") != std::string::npos;
    return n;
  }
  std::string StoredRecord() { return rt::Preferences(prefsFile()).GetString("Tessaline", ""); }
};

// ---- Splash, game start, main-menu bar, zoom ----

TEST_F(MenusTest, TheSplashTouchStartsTheGameOpensTheStartMenuAndDoesNotSteer) {
  Build();
  Frames(1);
  rt::GameObject* splash = hub().SplashStartPanel;
  ASSERT_TRUE(Shown(splash));
  EXPECT_EQ(splash->name(), "SplashStartPanel");
  EXPECT_FALSE(Data::GameOn);
  EXPECT_FALSE(Shown(hub().GameStartPanel));
  // The touch lands on the road point, under which the run's car drives.
  TapRoad(scene->input());
  Frames(1);
  EXPECT_TRUE(scene->input().pointerOverInterface());
  EXPECT_FALSE(Shown(splash));
  EXPECT_TRUE(Data::GameOn);
  EXPECT_TRUE(game.startMenu->ActiveStateGet());
  EXPECT_FALSE(run().GameCarTurn_Bool);
}

TEST_F(MenusTest, TheGameStartPanelGoesAwayAtTheFirstTouchAndOnlyTheNextTouchSteers) {
  BootWith(false);
  LayOut(0);
  hub().GameStartPanel->SetActive(true);  // as the start menu's go button shows it
  EXPECT_EQ(hub().GameStartPanel_ExplainImage->parent()->parent(), hub().GameStartPanel);
  Frames(10);
  Tap();
  Frames(1);
  EXPECT_FALSE(Shown(hub().GameStartPanel));
  EXPECT_FALSE(run().GameCarTurn_Bool);
  Tap();
  Frames(1);
  EXPECT_TRUE(run().GameCarTurn_Bool);
}

TEST_F(MenusTest, TheBarCollapsesAndExpandsAndTheZoomPanelOnlyShowsWithTheBar) {
  BootWith(false);
  // A new player (stage 0) starts with the bar expanded.
  ASSERT_TRUE(Shown(hub().MainMenuBtns));
  EXPECT_FALSE(Shown(hub().MainMenuAppearBtn));
  const int cues = Cues("button");
  Press("CaremaSetPanel_Setting");
  EXPECT_TRUE(Shown(hub().CaremaSetPanel));
  EXPECT_EQ(Cues("button"), cues + 1);
  // The notice tells what the zoom numbers do, for 5 s.
  EXPECT_TRUE(game.textPanel->ActiveStateGet());
  EXPECT_TRUE(Shown(&game.textPanel->ViewSizeTextBtn->gameObject()));
  EXPECT_NEAR(game.textPanel->disAppealLeftTime, 5.0f - 0.02f, 1e-4f) << "5 s, less the frame of the press";
  Press("MainMenuDisppearBtn_Onclick");
  EXPECT_FALSE(Shown(hub().MainMenuBtns));
  EXPECT_FALSE(Shown(hub().CaremaSetPanel));
  EXPECT_TRUE(Shown(hub().MainMenuAppearBtn));
  Press("MainMenuAppearBtn_Onclick");
  EXPECT_TRUE(Shown(hub().MainMenuBtns));
  EXPECT_FALSE(Shown(hub().CaremaSetPanel));
  EXPECT_FALSE(Shown(hub().MainMenuAppearBtn));
  Press("CaremaSetPanel_Setting");
  Press("CaremaSetPanel_Setting");
  EXPECT_FALSE(Shown(hub().CaremaSetPanel));
  // Over the start menu the bar's buttons stay pressable; a menu opened over it covers them.
  game.startMenu->Splash_Start_Menu_SetActive();
  Frames(1);
  EXPECT_TRUE(Pressable("PlayGameLeaderBoardShow_OnClick"));
  Press("Option_Menu_Open");
  EXPECT_FALSE(Pressable("PlayGameLeaderBoardShow_OnClick"));
  game.optionMenu->Option_Menu_Close();
  game.startMenu->SetActiveFalse();
  Frames(1);
  // The hub's other buttons are there to press. A screen one opens covers the bar, so each
  // is put away again (the back key, then the bar expanded) before the next press.
  for (const char* name : {"Option_Menu_Open", "PlayGameLeaderBoardShow_OnClick", "PlayGameAchievementShow_OnClick",
                           "ShareAndroid_UrlText"}) {
    SCOPED_TRACE(name);
    Press(name);
    hub().EscapeKeyDown();
    if (game.finishMenu->ActiveStateGet()) game.finishMenu->Finish_Menu_Close();  // nothing was open
    hub().MainMenuAppearBtn_Onclick();
    Frames(1);
  }
  Press("Picture_Menu_OpenWithScreenShot");
  EXPECT_FALSE(run().GameCarTurn_Bool);
  // The picture button folds the bar away before its screenshot.
  EXPECT_FALSE(Shown(hub().MainMenuBtns));
  EXPECT_TRUE(Shown(hub().MainMenuAppearBtn));

  // A player past stage 1 starts with the bar collapsed.
  Data::fishLevel = 5;
  game.data->DataSave();
  BootWith(false);
  EXPECT_FALSE(Shown(hub().MainMenuBtns));
  EXPECT_TRUE(Shown(hub().MainMenuAppearBtn));
}

TEST_F(MenusTest, ZoomLevelsStoreTheirSizeAndFrameMoreOrLessRoad) {
  BootWith(false);
  EXPECT_EQ(Data::orthographicSize, 5.5f);
  const std::pair<int, float> table[] = {{1, 4.0f}, {2, 4.5f}, {3, 5.0f}, {4, 5.5f}, {5, 6.0f},
                                         {6, 6.5f}, {7, 7.0f}, {0, 7.0f}, {9, 7.0f}, {-1, 7.0f}};
  for (auto [level, size] : table) {
    Data::orthographicSize = 5.5f;
    if (level >= 1 && level <= 7) {
      if (!Shown(hub().CaremaSetPanel)) Press("CaremaSetPanel_Setting");
      Press("CaremaSetByLevel(" + std::to_string(level) + ")");
    } else {
      hub().CaremaSetByLevel(level);
    }
    EXPECT_EQ(Data::orthographicSize, size) << "level " << level;
    // Both cameras still draw the whole screen.
    for (const rt::Camera* cam : {run().mainCamera, run().UI_Camera}) {
      EXPECT_EQ(cam->rect.x, 0.0f);
      EXPECT_EQ(cam->rect.y, 0.0f);
      EXPECT_EQ(cam->rect.width, 1.0f);
      EXPECT_EQ(cam->rect.height, 1.0f);
    }
  }
  // The chosen button is the lit one.
  hub().CaremaSetByLevel(3);
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(hub().CaremaSetBtn_ImageList[static_cast<std::size_t>(i)]->color == hub().CaremaSetBtn_ImageList[2]->color,
              i == 2);

  // Steady driving: the camera's height and distance follow the zoom (a larger value stands
  // higher and further back, showing more road); 5.5 is the road view unchanged.
  const std::pair<int, float> zooms[] = {{1, 4.0f / 5.5f}, {4, 1.0f}, {7, 7.0f / 5.5f}};
  float trailing = 0.0f;
  for (auto [level, k] : zooms) {
    hub().CaremaSetByLevel(level);
    LayOut(89);
    Frames(400);
    const rt::Vec3 cam = run().mainCamera->gameObject().position();
    EXPECT_NEAR(cam.y, 35.0f * k, 0.05f) << "zoom level " << level;
    const float behind = run().GameCarPosition.z - cam.z;
    EXPECT_GT(behind, trailing) << "zoom level " << level;
    EXPECT_GT(behind, 12.0f * k) << "zoom level " << level;
    trailing = behind;
    if (level == 4) {
      EXPECT_EQ(cam.y, 35.0f) << "the start-up zoom keeps the framing exact";
    }
  }
}

// Every object the screens are known by, and every button by the call it makes, exists in
// the scene under that name (scripts and journals press buttons by these names).
TEST_F(MenusTest, ScreenObjectsAndButtonsCarryTheirNames) {
  BootWith(true);
  const char* names[] = {
      "SplashStartPanel", "SplashStartPanel_OnClick", "GameStartPanel", "GameStartPanel_ExplainImage",
      "MainMenuBtns", "MainMenuDisppearBtn_Onclick", "MainMenuAppearBtn_Onclick", "CaremaSetPanel",
      "CaremaSetPanel_Setting", "Option_Menu_Open", "PlayGameLeaderBoardShow_OnClick",
      "PlayGameAchievementShow_OnClick", "Picture_Menu_OpenWithScreenShot", "ShareAndroid_UrlText",
      "Championship_Object", "GamePercent_Object", "Championship_Count_Text", "GameLevel_Text", "ResultPercent_Text",
      "CarCountTxt", "GameCarCountProgress", "Continue_AD_Object", "Continue_AD_Btn_OnClick", "Continue_Coin_Object",
      "Continue_Coin_Btn_OnClick", "Continue_Coin_Text", "WatchAD_for_Continue_Text", "GameOver_Middle_Object",
      "GameOver_Bottom_Object", "GameOver_Btn_Click", "Game_Result_Menu_View", "Double_Image_Object",
      "DoubleCoinValue_Btn_OnClick", "WatchAD_for_X3_Text", "SUCCESS_Text_Object", "FAILURE_Text_Object",
      "New_Score_Highlight_Panel", "JustCoinValue_Text", "DoubleCoinValue_Text", "GetCoinPanel_Open(false)",
      "GetCoinImage", "GetJewelryImage", "GetCoinValue_Text", "FinishAskText", "FinishYesBtn_OnClick", "FinishYesText",
      "Finish_Menu_Close", "FinishCloseText", "Recommend_Text", "Recommend_Btn_OnClick(2)", "FirstClickTextBtn",
      "AquariumFishFullTextBtn", "CreateBaseFishTextBtn", "ViewSizeTextBtn", "FinalLevelTextBtn", "LevelUpTextBtn",
      "FirstClickText", "AquariumFishFullText", "CreateBaseFishText", "ViewSizeText", "FinalLevelText", "LevelUpText",
      "DisplayTextPanel_Close"};
  for (const char* name : names) {
    int found = 0;
    for (const auto& o : scene->objects()) found += o->name() == name;
    EXPECT_GE(found, 1) << name;
  }
  for (int level = 1; level <= 7; ++level) {
    int found = 0;
    for (const auto& o : scene->objects()) found += o->name() == "CaremaSetByLevel(" + std::to_string(level) + ")";
    EXPECT_EQ(found, 1) << level;
  }
  // The give-up button stands in both of its positions.
  int giveUps = 0;
  for (const auto& o : scene->objects()) giveUps += o->name() == "GameOver_Btn_Click" && o->GetComponent<rt::Button>();
  EXPECT_EQ(giveUps, 2);
}

// ---- The back key and the menu registry ----

TEST_F(MenusTest, EveryMenuIsOnItsOwnObjectAndTheBackKeyClosesThoseItShould) {
  BootWith(false);
  const std::vector<std::string> backOrder = {"Boast_Menu",  "Reward_Menu",  "Option_Menu",     "Coupon_Menu",
                                              "Finish_Menu", "Picture_Menu", "DisplayTextPanel"};
  std::vector<std::string> closedByBack;
  for (const MenuEntry& m : hub().Menus.entries()) {
    EXPECT_EQ(m.object->name(), m.name);
    EXPECT_FALSE(m.isOpen()) << m.name << " open at start";
    if (m.backKeyCloses) closedByBack.push_back(m.name);
  }
  EXPECT_EQ(closedByBack, backOrder);

  hub().MainMenuDisppearBtn_Onclick();
  for (const MenuEntry& m : hub().Menus.entries()) {
    m.object->SetActive(true);
    ASSERT_TRUE(m.isOpen()) << m.name;
    Back();
    EXPECT_EQ(m.isOpen(), !m.backKeyCloses) << m.name;
    if (!m.backKeyCloses) {
      // A press that finds nothing it may close asks whether to leave.
      EXPECT_TRUE(Open("Finish_Menu")) << m.name;
      m.close();
      EXPECT_FALSE(m.isOpen()) << m.name << "'s own close";
      Back();
      EXPECT_FALSE(Open("Finish_Menu"));
    }
  }
}

TEST_F(MenusTest, TheBackKeyClosesEverythingAtOnceOrAsksWhetherToLeave) {
  BootWith(false);
  // Options and coupon entry open, bar expanded: one press closes both and collapses the bar.
  game.optionMenu->gameObject().SetActive(true);
  game.couponMenu->gameObject().SetActive(true);
  ASSERT_TRUE(Shown(hub().MainMenuBtns));
  Back();
  EXPECT_FALSE(Open("Option_Menu"));
  EXPECT_FALSE(Open("Coupon_Menu"));
  EXPECT_FALSE(Shown(hub().MainMenuBtns));
  EXPECT_FALSE(Open("Finish_Menu"));
  // Nothing open, bar collapsed: the exit confirmation.
  Back();
  EXPECT_TRUE(Open("Finish_Menu"));
  // A press with it open closes it and does not quit.
  Back();
  EXPECT_FALSE(Open("Finish_Menu"));
  EXPECT_FALSE(scene->device().quitRequested());
  // Only the bar expanded: it collapses, nothing else.
  Press("MainMenuAppearBtn_Onclick");
  Back();
  EXPECT_FALSE(Shown(hub().MainMenuBtns));
  EXPECT_FALSE(Open("Finish_Menu"));
  EXPECT_EQ(hub().escapeKeyDowns, 4);
}

TEST_F(MenusTest, RewardMarkersAreReusedInListOrderOnceTheyHavePaidOut) {
  BootWith(false);
  const std::int64_t coins = Data::fishCoin;
  for (int v : {10, 20, 30}) hub().RewardItemValue_Insert(v);
  ASSERT_EQ(hub().RewardItemValueList.size(), 3u);
  for (rt::GameObject* m : hub().RewardItemValueList) EXPECT_TRUE(m->activeSelf());
  EXPECT_EQ(hub().RewardItemValueList[0]->GetComponent<RewardItemValue>()->FishObject, game.fishObject);
  Frames(130);  // 2.5 s of flight and a little more: all three have paid out
  EXPECT_EQ(Data::fishCoin, coins + 60);
  for (rt::GameObject* m : hub().RewardItemValueList) EXPECT_FALSE(m->activeSelf());
  hub().RewardItemValue_Insert(5);
  hub().RewardItemValue_Insert(6);
  ASSERT_EQ(hub().RewardItemValueList.size(), 3u);
  EXPECT_EQ(hub().RewardItemValueList[0]->GetComponent<RewardItemValue>()->coinValue, 5);
  EXPECT_EQ(hub().RewardItemValueList[1]->GetComponent<RewardItemValue>()->coinValue, 6);
  EXPECT_FALSE(hub().RewardItemValueList[2]->activeSelf());
}

// ---- The continue offer ----

TEST_F(MenusTest, TheOfferNeedsAFifthOfTheTargetOrSixChampionshipCarsAndAWayToPay) {
  struct Case {
    const char* what;
    int level, parked;
    bool won, continued, coins, videos, offer;
  };
  const Case cases[] = {
      {"stage of 10, 1 parked (threshold 2.0)", 11, 1, false, false, true, true, false},
      {"stage of 10, 2 parked", 11, 2, false, false, true, true, true},
      {"championship, 5 parked", 89, 5, false, false, true, true, false},
      {"championship, 6 parked", 89, 6, false, false, true, true, true},
      {"completed stage", 11, 10, true, false, true, true, false},
      {"a continued run", 11, 5, false, true, true, true, false},
      {"too few coins and no video", 11, 5, false, false, false, false, false},
      {"coins only", 11, 5, false, false, true, false, true},
      {"video only", 11, 5, false, false, false, true, true},
  };
  for (const Case& c : cases) {
    BootWith(c.videos);
    ASSERT_EQ(MainCamera::game_Level, 89);
    Data::fishCoin = c.coins ? 1'000'000 : 0;
    EndRun(c.level, c.parked, c.won, 0, c.continued);
    EXPECT_EQ(Open("Game_Continue_Menu"), c.offer) << c.what;
    EXPECT_EQ(Open("Game_Result_Menu"), !c.offer) << c.what;
    if (c.level < 89) EXPECT_EQ(game.continueMenu->perValue, MainCamera::parkingTargetFullCount * 0.2f) << c.what;
    else EXPECT_EQ(game.continueMenu->perValue, 6.0f);
    EXPECT_TRUE(Shown(hub().CoinView)) << c.what;
  }
}

TEST_F(MenusTest, ThePriceIsThirtyParkingsAndTheGiveUpButtonMovesBelowTheCoinButton) {
  // Balance exactly the price, with a video: coin button, video button, give-up at the bottom.
  BootWith(true);
  const int price = CoinValue(44) * 30;
  ASSERT_GE(price, 1000);
  Data::fishCoin = price;
  EndRun(44, 10);
  auto& m = *game.continueMenu;
  ASSERT_TRUE(m.ActiveStateGet());
  EXPECT_EQ(m.Continue_CoinValue, price);
  EXPECT_EQ(m.Continue_Coin_Text->text, std::to_string(price / 1000) + "," + std::to_string(price % 1000 + 1000).substr(1));
  EXPECT_TRUE(Shown(m.Continue_Coin_Object));
  EXPECT_TRUE(Shown(m.Continue_AD_Object));
  EXPECT_TRUE(Shown(m.GameOver_Bottom_Object));
  EXPECT_FALSE(Shown(m.GameOver_Middle_Object));
  EXPECT_EQ(m.WatchAD_for_Continue_Text->text, "WATCH AD");
  for (const char* b : {"Continue_Coin_Btn_OnClick", "Continue_AD_Btn_OnClick", "GameOver_Btn_Click"})
    EXPECT_TRUE(Pressable(b)) << b;
  Press("Continue_Coin_Btn_OnClick");
  EXPECT_EQ(Data::fishCoin, 0);
  EXPECT_FALSE(m.ActiveStateGet());
  EXPECT_TRUE(game.startMenu->ActiveStateGet()) << "the start menu's continue view";
  EXPECT_EQ(game.fishObject->FishCoinTextUIList[0]->text, "0");

  // One coin short, with a video: no coin button, give-up in the middle.
  BootWith(true);
  auto& c = *game.continueMenu;
  Data::fishCoin = CoinValue(89) * 30 - 1;
  EndRun(89, 7);
  ASSERT_TRUE(c.ActiveStateGet());
  EXPECT_EQ(c.Continue_CoinValue, 10'500);
  EXPECT_FALSE(Shown(c.Continue_Coin_Object));
  EXPECT_TRUE(Shown(c.GameOver_Middle_Object));
  EXPECT_FALSE(Shown(c.GameOver_Bottom_Object));
  EXPECT_TRUE(Shown(c.Championship_Object));
  EXPECT_FALSE(Shown(c.GamePercent_Object));
  EXPECT_EQ(c.Championship_Count_Text->text, "7");
  for (const char* b : {"Continue_AD_Btn_OnClick", "GameOver_Btn_Click"}) EXPECT_TRUE(Pressable(b)) << b;
  // The coin button re-checks the balance.
  c.Continue_Coin_Btn_OnClick();
  EXPECT_TRUE(c.ActiveStateGet());
  EXPECT_EQ(Data::fishCoin, CoinValue(89) * 30 - 1);
  Press("GameOver_Btn_Click");
  EXPECT_FALSE(c.ActiveStateGet());
  EXPECT_TRUE(Open("Game_Result_Menu"));
  EXPECT_FALSE(Shown(game.resultMenu->Double_Image_Object)) << "a run without coins has nothing to triple";

  // The championship's price, with digit groups.
  Data::fishCoin = 10'500;
  EndRun(89, 7);
  ASSERT_TRUE(c.ActiveStateGet());
  EXPECT_EQ(c.Continue_Coin_Text->text, "10,500");
}

TEST_F(MenusTest, TheVideoButtonContinuesOnceTheRewardArrives) {
  BootWith(true);
  Data::fishCoin = 0;
  EndRun(11, 5);
  auto& m = *game.continueMenu;
  ASSERT_TRUE(m.ActiveStateGet());
  EXPECT_FALSE(Shown(m.Continue_Coin_Object));
  EXPECT_TRUE(Shown(m.GameOver_Middle_Object));
  Press("Continue_AD_Btn_OnClick");
  EXPECT_EQ(game.adMob->adsKind, 1);
  ASSERT_TRUE(FramesUntil([&] { return !m.ActiveStateGet(); }, 10)) << "the reward continues 0.01 s later";
  EXPECT_TRUE(game.startMenu->ActiveStateGet()) << "the start menu's continue view";
  EXPECT_FALSE(Open("Game_Result_Menu"));
  EXPECT_EQ(Data::fishCoin, 0);
}

TEST_F(MenusTest, TheOfferShowsThePercentAndTheCountOfTheStage) {
  BootWith(false);
  Data::fishCoin = 1'000'000;
  EndRun(2, 7);
  MainCamera::parkingTargetFullCount = 9;  // a stage of nine, seven parked
  game.continueMenu->Game_Continue_Menu_SetActive();
  auto& m = *game.continueMenu;
  ASSERT_TRUE(m.ActiveStateGet());
  EXPECT_TRUE(Shown(m.GamePercent_Object));
  EXPECT_FALSE(Shown(m.Championship_Object));
  EXPECT_EQ(m.GameLevel_Text->text, "2");
  EXPECT_EQ(m.ResultPercent_Text->text, "77% Completed");
  EXPECT_EQ(m.CarCountTxt->text, "7 / 9");
  EXPECT_FLOAT_EQ(m.GameCarCountProgress->fillAmount, 7.0f / 9.0f);
  EXPECT_TRUE(game.continueMenu->Continue_Panel->GetComponent<rt::Animation>()->isPlaying());
}

TEST_F(MenusTest, ACrashedRunGoesThroughTheOfferOnceAndTheContinuedRunStraightToTheResult) {
  BootWith(false);
  LayOut(11);
  Data::fishCoin = 100'000;
  ASSERT_TRUE(PlayUntilParkings(3));
  // Crash the next car into a parked one.
  ASSERT_TRUE(FramesUntil([&] { return !run().NewCarWaiting_Bool && !run().GameCarTurn_Bool; }, 200));
  ASSERT_TRUE(FramesUntil([&] { return AimAtAParkedCar(); }, 200));
  Tap();
  ASSERT_TRUE(FramesUntil([&] { return run().GameCarCrash_Bool; }, 200));
  EXPECT_EQ(MainCamera::parkingSuccessCount, 3);
  ASSERT_TRUE(FramesUntil([&] { return Open("Game_Continue_Menu") || Open("Game_Result_Menu"); }, 200));
  ASSERT_TRUE(Open("Game_Continue_Menu")) << MainCamera::parkingSuccessCount << " parked";
  const std::int64_t before = Data::fishCoin;
  Press("Continue_Coin_Btn_OnClick");
  EXPECT_EQ(Data::fishCoin, before - CoinValue(11) * 30);
  // The continued run keeps its parkings; when it ends the offer is skipped.
  const int parked = MainCamera::parkingSuccessCount;
  game.startMenu->SetActiveFalse();
  LayOut(11, true);
  EXPECT_EQ(MainCamera::parkingSuccessCount, parked);
  run().GameEnd_Set();
  EXPECT_FALSE(Open("Game_Continue_Menu"));
  EXPECT_TRUE(Open("Game_Result_Menu"));
}

// A whole round as a player makes it: a crash, giving up on the offer, the result screen,
// taking the coins, the start menu, go, the game-start panel, and the next run steering.
TEST_F(MenusTest, ARoundFromACrashBackToTheRoadThroughEveryScreen) {
  BootWith(true);
  LayOut(0);
  ASSERT_TRUE(PlayUntilParkings(1));
  ASSERT_TRUE(FramesUntil([&] { return !run().NewCarWaiting_Bool && !run().GameCarTurn_Bool; }, 200));
  ASSERT_TRUE(FramesUntil([&] { return AimAtAParkedCar(); }, 200));
  Tap();
  ASSERT_TRUE(FramesUntil([&] { return run().GameCarCrash_Bool; }, 200));
  // 3 s later the offer: 1 of 3 parked is more than a fifth, and a video is ready.
  ASSERT_TRUE(FramesUntil([&] { return Open("Game_Continue_Menu"); }, 160));
  EXPECT_FALSE(Open("Game_Result_Menu"));
  const int earned = MainCamera::getCoinValue_Total;
  ASSERT_GT(earned, 0);
  Press("GameOver_Btn_Click");
  ASSERT_TRUE(Open("Game_Result_Menu"));
  EXPECT_TRUE(Shown(game.resultMenu->FAILURE_Text_Object));
  EXPECT_EQ(game.resultMenu->ResultPercent_Text->text, "33% Completed");
  EXPECT_EQ(game.resultMenu->JustCoinValue_Text->text, std::to_string(earned));
  const std::int64_t coins = Data::fishCoin;
  Press("GetCoinPanel_Open(false)");
  EXPECT_EQ(Data::fishCoin, coins + earned);
  ASSERT_TRUE(FramesUntil([&] { return game.startMenu->ActiveStateGet(); }, 130));
  EXPECT_FALSE(game.coinPanel->ActiveStateGet());
  Press("Game_Go_Btn_OnClick(false)");
  ASSERT_TRUE(Shown(hub().GameStartPanel));
  EXPECT_TRUE(Shown(hub().GameStartPanel_ExplainImage)) << "a new player sees how to play";
  Frames(5);
  Tap();
  Frames(1);
  EXPECT_FALSE(Shown(hub().GameStartPanel));
  EXPECT_FALSE(run().GameCarTurn_Bool);
  Tap();
  Frames(1);
  EXPECT_TRUE(run().GameCarTurn_Bool);
}

// ---- The result screen and the coin panel ----

TEST_F(MenusTest, AWonStageShowsSuccessKeepsTheBestAtOnceAndCuesTwice) {
  BootWith(true);
  Data::ChampionCar_Count = 2;
  const int cues = Cues("FishCreate_True");
  const int saves = Saves();
  EndRun(0, 3, true, 40);
  auto& m = *game.resultMenu;
  ASSERT_TRUE(m.ActiveStateGet());
  EXPECT_TRUE(Shown(m.Game_Result_Menu_View));
  EXPECT_TRUE(Shown(m.SUCCESS_Text_Object));
  EXPECT_FALSE(Shown(m.FAILURE_Text_Object));
  EXPECT_FALSE(Shown(m.Championship_Object));
  EXPECT_EQ(m.ResultPercent_Text->text, "100% Completed");
  EXPECT_EQ(m.CarCountTxt->text, "3 / 3");
  EXPECT_EQ(Cues("FishCreate_True"), cues + 2) << "a new best and a won stage";
  EXPECT_TRUE(m.newScore_Check);
  // The best count is saved before any coins are taken.
  EXPECT_EQ(Data::ChampionCar_Count, 3);
  EXPECT_EQ(Saves(), saves + 1);
  EXPECT_NE(StoredRecord().find("\"ChampionCar_Count\":3"), std::string::npos) << StoredRecord();
  EXPECT_EQ(m.JustCoinValue_Text->text, "40");
  EXPECT_EQ(m.DoubleCoinValue_Text->text, "120");
  EXPECT_TRUE(Shown(m.Double_Image_Object));
  EXPECT_EQ(m.WatchAD_for_X3_Text->text, "WATCH AD");
  EXPECT_TRUE(Shown(hub().CoinView));

  // Same count again, a lost run: no new best, no cue, no save.
  const std::string saved = StoredRecord();
  const int cuesNow = Cues("FishCreate_True");
  EndRun(0, 3, false, 40, true);
  EXPECT_FALSE(m.newScore_Check);
  EXPECT_TRUE(Shown(m.FAILURE_Text_Object));
  EXPECT_FALSE(Shown(m.SUCCESS_Text_Object));
  EXPECT_EQ(Cues("FishCreate_True"), cuesNow);
  EXPECT_EQ(StoredRecord(), saved);
  EXPECT_EQ(Saves(), saves + 1);
}

TEST_F(MenusTest, TheChampionshipBlockCarriesTheNewBestBadge) {
  BootWith(false);
  Data::ChampionCar_Count = 30;
  EndRun(89, 31, false, 500);
  auto& m = *game.resultMenu;
  ASSERT_TRUE(m.ActiveStateGet());
  EXPECT_TRUE(Shown(m.Championship_Object));
  EXPECT_FALSE(Shown(m.GamePercent_Object));
  EXPECT_EQ(m.Championship_Count_Text->text, "31");
  EXPECT_TRUE(Shown(m.New_Score_Highlight_Panel));
  EXPECT_FALSE(Shown(m.Double_Image_Object)) << "no video offered";
  EndRun(89, 12, false, 500);
  EXPECT_FALSE(Shown(m.New_Score_Highlight_Panel));
  EXPECT_EQ(Data::ChampionCar_Count, 31);
}

TEST_F(MenusTest, TakingTheCoinsPaysSavesAndOpensTheStartMenuAfterTheRunPayoutTime) {
  BootWith(true);
  Data::fishCoin = 100;
  EndRun(30, 2, false, 1234);
  auto& r = *game.resultMenu;
  ASSERT_TRUE(r.ActiveStateGet());
  EXPECT_EQ(r.JustCoinValue_Text->text, "1234");
  EXPECT_EQ(r.DoubleCoinValue_Text->text, "3702");
  const int saves = Saves();
  Press("GetCoinPanel_Open(false)");
  auto& p = *game.coinPanel;
  EXPECT_FALSE(r.ActiveStateGet());
  ASSERT_TRUE(p.ActiveStateGet());
  EXPECT_EQ(p.GetCoinValue_Text->text, "1,234");
  EXPECT_TRUE(Shown(p.GetCoinImage));
  EXPECT_FALSE(Shown(p.GetJewelryImage));
  EXPECT_EQ(Data::fishCoin, 1334);
  EXPECT_NE(StoredRecord().find("\"fishCoin\":1334"), std::string::npos);
  EXPECT_EQ(Saves(), saves + 1);
  // The purse shows the new balance when the panel goes away, 2.45 s later.
  EXPECT_EQ(game.fishObject->FishCoinTextUIList[0]->text, "100");
  const double opened = scene->time().time;
  ASSERT_TRUE(FramesUntil([&] { return !p.ActiveStateGet(); }, 200));
  EXPECT_NEAR(scene->time().time - opened, 2.45, 0.025);
  EXPECT_TRUE(game.startMenu->ActiveStateGet());
  EXPECT_EQ(game.fishObject->FishCoinTextUIList[0]->text, "334");
  EXPECT_EQ(game.fishObject->FishCoinTextUIList[1]->text, "1");

  // The triple button plays a video whose reward pays three times the coins.
  BootWith(true);
  Data::fishCoin = 0;
  EndRun(30, 2, false, 40);
  Press("DoubleCoinValue_Btn_OnClick");
  ASSERT_TRUE(FramesUntil([&] { return game.coinPanel->ActiveStateGet(); }, 100));
  EXPECT_EQ(Data::fishCoin, 120);
  EXPECT_EQ(game.coinPanel->GetCoinValue_Text->text, "120");
}

// A video that is still playing when the player takes the plain coins (or pays to continue)
// rewards nothing more when it ends: a run is paid once and continued once.
TEST_F(MenusTest, AVideoEndingAfterTheCoinsWereTakenPaysNothingMore) {
  BootWith(true, 1, 30);
  Data::fishCoin = 0;
  EndRun(30, 2, false, 40);
  Press("DoubleCoinValue_Btn_OnClick");
  Press("GetCoinPanel_Open(false)");
  EXPECT_EQ(Data::fishCoin, 40);
  Frames(60);  // the video ends and its reward arrives
  EXPECT_EQ(Data::fishCoin, 40);
  EXPECT_EQ(game.coinPanel->GetCoinValue_Text->text, "40");

  BootWith(true, 1, 30);
  const int price = CoinValue(11) * 30;
  Data::fishCoin = price;
  EndRun(11, 5);
  Press("Continue_AD_Btn_OnClick");
  Press("Continue_Coin_Btn_OnClick");
  EXPECT_EQ(Data::fishCoin, 0);
  ASSERT_TRUE(game.startMenu->ActiveStateGet());
  game.startMenu->SetActiveFalse();  // the player has gone on from the continue view
  Frames(60);
  EXPECT_FALSE(game.startMenu->ActiveStateGet()) << "the late reward opens nothing";
}

TEST_F(MenusTest, ARunWithoutCoinsHasNoTripleButtonAndTakingSavesNothing) {
  BootWith(true);
  EndRun(0, 0, false, 0);
  auto& r = *game.resultMenu;
  ASSERT_TRUE(r.ActiveStateGet());
  EXPECT_FALSE(Shown(r.Double_Image_Object));
  const std::string saved = StoredRecord();
  const int saves = Saves();
  const std::int64_t coins = Data::fishCoin;
  Press("GetCoinPanel_Open(false)");
  EXPECT_FALSE(game.coinPanel->ActiveStateGet());
  EXPECT_TRUE(game.startMenu->ActiveStateGet());
  EXPECT_EQ(Data::fishCoin, coins);
  EXPECT_EQ(StoredRecord(), saved);
  EXPECT_EQ(Saves(), saves);
}

TEST_F(MenusTest, AnOtherPayoutShowsTheJewelAndHidesAfterItsTimeWithoutTheStartMenu) {
  BootWith(false);
  Data::fishCoin = 5;
  auto& p = *game.coinPanel;
  p.GetCoinPanel_SetActive(false, 2'500'000);
  EXPECT_TRUE(Shown(p.GetJewelryImage));
  EXPECT_FALSE(Shown(p.GetCoinImage));
  EXPECT_EQ(p.GetCoinValue_Text->text, "2,500,000");
  EXPECT_EQ(Data::fishCoin, 2'500'005);
  EXPECT_NE(StoredRecord().find("\"fishCoin\":2500005"), std::string::npos);
  const double opened = scene->time().time;
  ASSERT_TRUE(FramesUntil([&] { return !p.ActiveStateGet(); }, 200));
  EXPECT_NEAR(scene->time().time - opened, 2.9, 0.025);
  EXPECT_FALSE(game.startMenu->ActiveStateGet());
}

TEST_F(MenusTest, ThePanelGroupsTheDigitsOfEveryAmount) {
  BootWith(false);
  const std::pair<std::int32_t, const char*> table[] = {
      {0, "0"},           {7, "7"},
      {999, "999"},       {1000, "1,000"},
      {12345, "12,345"},  {100000, "100,000"},
      {1234567, "1,234,567"}, {2147483647, "2,147,483,647"},
      {-1234, "-1,234"},
  };
  for (auto [amount, shown] : table) {
    game.coinPanel->GetCoinPanel_SetActive(false, amount);
    EXPECT_EQ(game.coinPanel->GetCoinValue_Text->text, shown) << amount;
  }
}

// ---- Exit confirmation and notice panel ----

TEST_F(MenusTest, QuittingSavesOnceAndTheQuitHookThenSavesNothing) {
  BootWith(false);
  Back();  // collapses the bar
  Back();  // nothing left to close: the exit confirmation
  auto& f = *game.finishMenu;
  ASSERT_TRUE(f.ActiveStateGet());
  EXPECT_EQ(f.FinishAskText->text, "Are you sure you want to quit?");
  EXPECT_EQ(f.FinishYesText->text, "Yes");
  EXPECT_EQ(f.FinishCloseText->text, "No");
  EXPECT_NE(f.Recommend_Text->text.find("Ombrevale"), std::string::npos);
  Press("Finish_Menu_Close");
  EXPECT_FALSE(f.ActiveStateGet());
  f.Finish_Menu_SetActive();
  Frames(1);
  Data::fishCoin = 4321;
  const int saves = Saves();
  Press("FinishYesBtn_OnClick");
  EXPECT_EQ(Saves(), saves + 1);
  EXPECT_TRUE(scene->device().quitRequested());
  EXPECT_TRUE(Data::FinishSavedCheck);
  EXPECT_NE(StoredRecord().find("\"fishCoin\":4321"), std::string::npos);
  // What changes after the confirmation is not saved on the way out.
  Data::fishCoin = 99;
  scene->Quit();
  EXPECT_EQ(Saves(), saves + 1);
  EXPECT_NE(StoredRecord().find("\"fishCoin\":4321"), std::string::npos);
  EXPECT_EQ(scene->device().exitStatus(), 0);
}

TEST_F(MenusTest, QuittingBeforeTheProfileIsLoadedSavesNothing) {
  Build();
  game.finishMenu->FinishYesBtn_OnClick();  // before the boot's first frame
  EXPECT_TRUE(scene->device().quitRequested());
  scene->Quit();
  EXPECT_FALSE(std::filesystem::exists(prefsFile()));
}

TEST_F(MenusTest, RecommendLinksOpenOnlyConfiguredProducts) {
  BootWith(false);
  auto& f = *game.finishMenu;
  for (int key : {3, -1, 11, 49}) {
    f.Recommend_Btn_OnClick(key);
    EXPECT_EQ(scene->device().lastLink(), "") << key;
    EXPECT_EQ(Finish_Menu::RecommendLink(key), "") << key;
  }
  // Each configured product opens its page in the store app; an empty one opens nothing.
  for (int key : {0, 1, 2, 10, 50}) {
    const std::string link = Finish_Menu::RecommendLink(key);
    const std::string before = scene->device().lastLink();
    f.Recommend_Btn_OnClick(key);
    if (link.empty()) {
      EXPECT_EQ(scene->device().lastLink(), before) << key;
    } else {
      EXPECT_EQ(link.rfind("market://details?id=", 0), 0u);
      EXPECT_EQ(scene->device().lastLink(), link);
    }
  }
  f.Finish_Menu_SetActive();
  Frames(1);
  Press("Recommend_Btn_OnClick(2)");
  EXPECT_TRUE(f.ActiveStateGet());
}

TEST_F(MenusTest, NoticeMessagesShowAloneAndCountDownTheirTime) {
  BootWith(false);
  auto& n = *game.textPanel;
  rt::Button* widgets[] = {n.FirstClickTextBtn, n.AquariumFishFullTextBtn, n.CreateBaseFishTextBtn,
                           n.ViewSizeTextBtn,   n.FinalLevelTextBtn,       n.LevelUpTextBtn};
  const float seconds[] = {10.0f, 3.0f, 10.0f, 5.0f, 300.0f, 300.0f};
  for (int i = 0; i < 6; ++i) {
    n.DisplayTextPanelActive(i);
    EXPECT_TRUE(n.ActiveStateGet());
    EXPECT_EQ(n.disAppealLeftTime, seconds[i]);
    for (int j = 0; j < 6; ++j) EXPECT_EQ(Shown(&widgets[j]->gameObject()), i == j) << i << " " << j;
  }
  ASSERT_NE(n.popupAni, nullptr);
  const int pops = n.popupAni->timesPlayed();
  // Message 1 closes after 3 s.
  n.DisplayTextPanelActive(1);
  EXPECT_EQ(n.popupAni->timesPlayed(), pops + 1);
  Frames(149);
  EXPECT_TRUE(n.ActiveStateGet());
  Frames(2);
  EXPECT_FALSE(n.ActiveStateGet());
  // Another index shows the last message with the time it had: already run out, it closes
  // on the next frame.
  n.DisplayTextPanelActive(7);
  EXPECT_TRUE(n.ActiveStateGet());
  EXPECT_TRUE(Shown(&n.AquariumFishFullTextBtn->gameObject()));
  EXPECT_LT(n.disAppealLeftTime, 0.0f);
  Frames(1);
  EXPECT_FALSE(n.ActiveStateGet());
  // Messages 4 and 5 stay until closed: the close button, or the back key.
  n.DisplayTextPanelActive(4);
  Frames(500);
  EXPECT_TRUE(n.ActiveStateGet());
  Press("DisplayTextPanel_Close");
  EXPECT_FALSE(n.ActiveStateGet());
  n.DisplayTextPanelActive(5);
  Frames(1);
  Back();
  EXPECT_FALSE(n.ActiveStateGet());
}

}  // namespace
