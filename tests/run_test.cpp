// The parking run through the real scene and real physics: set-up and level rules, the road,
// the turn, the outcome, the items and the camera.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "menus/Game_Result_Menu.hpp"
#include "menus/UI_Control.hpp"
#include "platform/audio.hpp"
#include "platform/camera.hpp"
#include "platform/particles.hpp"
#include "platform/physics.hpp"
#include "platform/widgets.hpp"
#include "run/GameCar.hpp"
#include "run/GameCarCoin_Object.hpp"
#include "run/MainCamera.hpp"
#include "support/run_fixture.hpp"

namespace {

class RunTest : public RunFixture {
 protected:
  void SetUp() override { Boot(); }
  // The run's end has reached its screens: the continue offer, or the result screen it hands
  // over to when no continue is possible.
  bool continueOfferShown() {
    return game.continueMenu->gameObject().activeSelf() || game.resultMenu->gameObject().activeSelf();
  }
  rt::GameObject& camera() { return run().mainCamera->gameObject(); }
  float carZ() { return run().GameCar->gameObject().position().z; }
  // Clears every recorded bay, then records one at (x, z).
  void OnlyBayAt(float x, float z) {
    for (auto& slot : run().BlankPosition_List)
      for (auto& bay : slot) bay = {0.0f, 0.0f, -100.0f};
    run().BlankPosition_List[0][0] = {x, 1.0f, z};
  }
  // Records a bay only on the side where a parked car stands where a turn tapped now ends,
  // so the turn runs into it.
  void AimAtAParkedCar() {
    const float end = carZ() + 0.3834f * run().gameCarSpeed;
    for (const auto& slot : run().LoadCarsActive_List)
      for (GameCar* c : slot)
        if (c && std::abs(c->gameObject().position().z - end) < 4.0f) {
          OnlyBayAt(c->gameObject().position().x, end);
          return;
        }
    FAIL() << "no parked car where the turn ends";
  }
};

TEST_F(RunTest, TargetsByStage) {
  const std::pair<int, int> cases[] = {{0, 3},   {1, 3},   {2, 4},   {3, 4},   {4, 7},   {10, 7},  {11, 10},
                                       {20, 10}, {21, 13}, {30, 13}, {31, 16}, {45, 16}, {46, 19}, {62, 19},
                                       {63, 22}, {83, 22}, {84, 25}, {87, 25}, {88, 28}, {89, 2147483647}};
  for (auto [level, target] : cases) {
    LayOut(level);
    EXPECT_EQ(MainCamera::parkingTargetFullCount, target) << "stage " << level;
  }
}

TEST_F(RunTest, BootLaysOutTheChampionshipThatDrivesOnItsOwn) {
  // A fresh boot without the splash touched: taps are not read and the car drives straight.
  // The splash is put out of the way (untouched) so the taps reach the road.
  Build(3);
  Frames(1);
  game.uiControl->SplashStartPanel->SetActive(false);
  EXPECT_EQ(MainCamera::game_Level, 89);
  EXPECT_EQ(MainCamera::parkingTargetFullCount, 2147483647);
  const float z0 = run().GameCarPosition.z;
  for (int i = 0; i < 500; ++i) {
    if (i % 25 == 0) Tap();
    Frames(1);
  }
  EXPECT_FALSE(run().GameCarTurn_Bool);
  EXPECT_FALSE(run().GameCarCrash_Bool);
  EXPECT_EQ(MainCamera::parkingSuccessCount, 0);
  EXPECT_NEAR(run().GameCarPosition.z - z0, 500 * 0.02f * run().gameCarSpeed, 0.5f);
  EXPECT_EQ(run().GameCarPosition.x, 0.0f);
}

TEST_F(RunTest, DrivingCarLevelsFollowTheStageRules) {
  auto draws = [&](int level, int n) {
    LayOut(level);
    std::vector<int> levels{run().drivingCar_Level};
    for (int i = 1; i < n; ++i) {
      MainCamera::parkingSuccessCount = i;
      levels.push_back(run().RandomGameCar_Level_Get());
    }
    return levels;
  };
  for (int round = 0; round < 20; ++round) {
    for (int v : draws(0, 10)) EXPECT_EQ(v, 0);
    const auto s1 = draws(1, 10);
    EXPECT_EQ(s1[0], 1);
    for (int v : s1) EXPECT_TRUE(v == 0 || v == 1);

    const auto s10 = draws(10, 12);
    for (int i = 0; i < 12; ++i) {
      if (i % 3 == 0) {
        EXPECT_EQ(s10[i], 10);
      } else {
        EXPECT_GE(s10[i], 6);
        EXPECT_LE(s10[i], 9);
        // Never one of the two cars remembered before it.
        const int before1 = s10[i - 1], before2 = i >= 2 ? s10[i - 2] : -1;
        EXPECT_NE(s10[i], before1);
        EXPECT_NE(s10[i], before2);
      }
    }
    for (int v : draws(88, 28)) EXPECT_TRUE(v >= 84 && v <= 88);
  }
  // The championship draws from every level, the first car included.
  std::set<int> firsts, all;
  for (int round = 0; round < 60; ++round) {
    const auto c = draws(89, 20);
    firsts.insert(c[0]);
    for (std::size_t i = 0; i < c.size(); ++i) {
      EXPECT_TRUE(c[i] >= 0 && c[i] <= 88);
      if (i >= 1) {
        EXPECT_NE(c[i], c[i - 1]);
      }
      if (i >= 2) {
        EXPECT_NE(c[i], c[i - 2]);
      }
      all.insert(c[i]);
    }
  }
  EXPECT_GT(firsts.size(), 20u);
  EXPECT_EQ(all.size(), 89u);
}

TEST_F(RunTest, ContinuedRunsKeepTheirProgress) {
  LayOut(20);
  MainCamera::parkingSuccessCount = 6;
  MainCamera::getCoinValue_Total = 321;
  const rt::Vec4 colour = run().BlockMaterial->color;
  LayOut(20, true);
  EXPECT_EQ(MainCamera::parkingSuccessCount, 6);
  EXPECT_EQ(MainCamera::parkingTargetFullCount, 10);
  EXPECT_EQ(MainCamera::getCoinValue_Total, 321);
  EXPECT_TRUE(MainCamera::reGame_Check);
  EXPECT_EQ(run().drivingCar_Level, 20);  // 6 is a multiple of 3
  EXPECT_EQ(run().BlockMaterial->color, colour);
  EXPECT_EQ(run().GameCarPosition, rt::Vec3(0.0f, 0.6f, 1000.0f));
}

// Stage 2's range is 0..2; a continued run after two parkings remembers 0 and 1, so no level
// is free of the stage and both remembered cars. The draw still ends, repeating the older one.
TEST_F(RunTest, AContinuedStageTwoRunWithNoFreshLevelStillDraws) {
  LayOut(2);
  run().RandomGameCar_BeforeList = {0, 1};
  run().RandomGameCar_BeforeIndex = 0;  // 0 is the older
  MainCamera::parkingSuccessCount = 2;
  LayOut(2, true);
  EXPECT_EQ(run().drivingCar_Level, 0);
  for (int i = 0; i < 5; ++i) {
    MainCamera::parkingSuccessCount = 4 + 3 * i;  // never a multiple of 3
    const int v = run().RandomGameCar_Level_Get();
    EXPECT_TRUE(v >= 0 && v <= 2);
  }
}

TEST_F(RunTest, BlockColourByStageAndRandomInTheChampionship) {
  const auto& colours = run().Block_MaterialColor_List;
  const std::size_t n = colours.size();
  ASSERT_GE(n, 6u);
  for (int level : {0, 5, 13, 88}) {
    LayOut(level);
    EXPECT_EQ(run().BlockMaterial->color, colours[level % n]);
  }
  std::set<std::size_t> seen;
  for (int i = 0; i < 60; ++i) {
    LayOut(89);
    const auto it = std::find(colours.begin(), colours.end(), run().BlockMaterial->color);
    ASSERT_NE(it, colours.end());
    seen.insert(static_cast<std::size_t>(it - colours.begin()));
  }
  EXPECT_GT(seen.size(), 3u);
}

TEST_F(RunTest, RoadStartsWithFourPiecesAndGrowsAhead) {
  LayOut(5);
  std::vector<float> zs;
  for (rt::GameObject* piece : run().LoadActive_List) zs.push_back(piece->position().z);
  EXPECT_EQ(zs, (std::vector<float>{1000.0f, 1031.5f, 1063.0f, 1094.5f}));
  for (rt::GameObject* piece : run().LoadActive_List) EXPECT_TRUE(piece->activeSelf());

  // The parked cars of the first piece go back to the pool with it when the car passes 1031.5.
  std::vector<GameCar*> firstCars;
  for (GameCar* c : run().LoadCarsActive_List[0])
    if (c) firstCars.push_back(c);
  rt::GameObject* first = run().LoadActive_List[0];
  ASSERT_TRUE(FramesUntil([&] { return run().GameCarPosition.z > 1031.5f; }, 200));
  EXPECT_EQ(run().LoadActive_List[0]->position().z, 1126.0f);
  EXPECT_TRUE(run().LoadActive_List[0]->activeSelf());
  if (run().LoadActive_List[0] != first) {
    EXPECT_FALSE(first->activeSelf());
  }
  for (GameCar* c : firstCars) {
    bool reused = false;
    for (GameCar* d : run().LoadCarsActive_List[0]) reused |= c == d;
    if (!reused) {
      EXPECT_FALSE(c->ObjectActiveSelf());
    }
  }
  // Each run starts with five line pieces, then a crossing after three to five more.
  int lines = 0;
  bool crossingSeen = false;
  auto isCrossing = [&](rt::GameObject* p) {
    return std::find(run().Load_Cross_List.begin(), run().Load_Cross_List.end(), p) != run().Load_Cross_List.end();
  };
  rt::GameObject* last = run().LoadActive_List[0];
  lines = 5;
  for (int i = 0; i < 3000 && !crossingSeen; ++i) {
    Frames(1);
    rt::GameObject* newest = run().LoadActive_List[(run().Load_Create_Index + 3) % 4];
    if (newest != last) {
      last = newest;
      if (isCrossing(newest)) crossingSeen = true;
      else ++lines;
    }
  }
  EXPECT_TRUE(crossingSeen);
  EXPECT_EQ(lines, 5);
}

TEST_F(RunTest, BayPatternsAlongTheRoad) {
  // Over a long drive: a piece after a piece with a bay has none; a piece has at most one bay.
  LayOut(89);
  auto bays = [&](int slot) {
    int n = 0;
    for (const rt::Vec3& b : run().BlankPosition_List[slot]) n += b.z > 0.0f;
    return n;
  };
  int prevBays = bays(3);
  bool prevLine = true;
  int pieces = 0;
  int withBay = 0;
  int lastIndex = run().Load_Create_Index;
  for (int i = 0; i < 20000; ++i) {
    Frames(1);
    if (run().Load_Create_Index == lastIndex) continue;
    lastIndex = run().Load_Create_Index;
    const int slot = (lastIndex + 3) % 4;
    rt::GameObject* piece = run().LoadActive_List[slot];
    const bool line =
        std::find(run().Load_Line_List.begin(), run().Load_Line_List.end(), piece) != run().Load_Line_List.end();
    if (!line) continue;  // a crossing keeps the slot's old entries
    const int b = bays(slot);
    EXPECT_LE(b, 1);
    if (prevBays > 0) {
      EXPECT_EQ(b, 0) << "a piece right after a bay";
    }
    // Every position without a bay holds a shown parked car.
    int cars = 0;
    for (GameCar* c : run().LoadCarsActive_List[slot]) cars += c && c->ObjectActiveSelf();
    EXPECT_EQ(cars + b, 6);
    prevBays = b;
    prevLine = line;
    ++pieces;
    withBay += b > 0;
  }
  (void)prevLine;
  EXPECT_GT(pieces, 100);
  // Roughly: half the pieces follow a bay; of the rest 6 in 7 get one.
  EXPECT_GT(withBay, pieces / 3);
}

TEST_F(RunTest, NoBayOnTheLastPieceBeforeACrossingNearTheTarget) {
  LayOut(20);
  MainCamera::parkingSuccessCount = 9;  // of 10
  run().preBlankCheck = false;
  for (int i = 0; i < 50; ++i) {
    run().Load_Line_Count = 1;
    run().preBlankCheck = false;
    run().LoadCar_Set(5000.0f);
    for (const rt::Vec3& b : run().BlankPosition_List[run().Load_Create_Index]) EXPECT_FALSE(b.z > 0.0f);
  }
}

TEST_F(RunTest, TurnSideComesFromTheNearestBay) {
  LayOut(5);
  const float z = carZ();
  struct Case {
    float bayX, bayZ, otherX, otherZ;
    float expectX;
  } cases[] = {
      {6.25f, z - 9.0f, -6.25f, z + 11.0f, 5.8f},    // 9 behind beats 11 ahead
      {6.25f, z - 11.0f, -6.25f, z + 30.0f, -5.8f},  // 11 behind is never chosen
      {-6.25f, z + 3.0f, 6.25f, z + 5.0f, -5.8f},
  };
  for (const Case& c : cases) {
    LayOut(5);
    OnlyBayAt(c.bayX, c.bayZ);
    run().BlankPosition_List[2][3] = {c.otherX, 1.0f, c.otherZ};
    Tap();
    Frames(1);
    ASSERT_TRUE(run().GameCarTurn_Bool);
    EXPECT_EQ(run().gameCar_Turn_X, c.expectX);
  }
  // With no bay ahead or within 10 behind, either side at random.
  std::set<float> sides;
  for (int i = 0; i < 30; ++i) {
    LayOut(5);
    OnlyBayAt(6.25f, carZ() - 20.0f);
    Tap();
    Frames(1);
    sides.insert(run().gameCar_Turn_X);
  }
  EXPECT_EQ(sides, (std::set<float>{-5.8f, 5.8f}));
}

TEST_F(RunTest, TurnGeometryScalesWithSpeed) {
  const std::tuple<float, float, float> cases[] = {{27.0f, 10.3518f, 0.15f}, {35.0f, 13.419f, 0.15f}, {60.0f, 23.004f, 0.3f}};
  for (auto [speed, travel, straight] : cases) {
    LayOut(5);
    run().gameCarSpeed = speed;
    OnlyBayAt(-6.25f, carZ() + travel);
    Tap();
    Frames(1);
    EXPECT_NEAR(run().gameCar_Turn_Z_Unit, travel, 1e-3f);
    EXPECT_NEAR(run().gameCar_Turn_straight_time, straight, 1e-5f);
    const float z0 = run().gameCar_Turn_Z_Start;
    // Straight for the first moment, then sliding; after a second x and z no longer change.
    FramesUntil([&] { return run().gameCar_Turn_PassTime > 1.0f || run().GameCarCrash_Bool; }, 60);
    if (!run().GameCarCrash_Bool) {
      EXPECT_NEAR(run().GameCarPosition.z - z0, travel, 0.05f);
      EXPECT_NEAR(run().GameCarPosition.x, -5.8f, 0.05f);
    }
  }
  // Driving straight at 40 the car advances 0.8 a frame.
  LayOut(5);
  run().gameCarSpeed = 40.0f;
  const float before = run().GameCarPosition.z;
  Frames(1);
  EXPECT_NEAR(run().GameCarPosition.z - before, 0.8f, 1e-4f);
}

TEST_F(RunTest, TapsOnTheInterfaceOrAtTheWrongMomentAreIgnored) {
  LayOut(5);
  // A press on the slow-down button, held: over the interface, so no turn.
  scene->input().QueuePointerDown(game.speedDownButton->gameObject().GetComponent<rt::RectTransform>()->Rect().center());
  Frames(1);
  ASSERT_TRUE(scene->input().pointerDown());
  ASSERT_TRUE(scene->input().pointerOverInterface());
  EXPECT_FALSE(run().GameCarTurn_Bool);
  Data::GameOn = false;
  Tap();
  Frames(1);
  EXPECT_FALSE(run().GameCarTurn_Bool);
  Data::GameOn = true;
  // While the next car is awaited (the turn flag stays up) a tap starts nothing.
  ASSERT_TRUE(PlayUntilParkings(1));
  EXPECT_TRUE(MainCamera::NewCarWaiting_Bool);
  const float x = run().gameCar_Turn_X;
  const float start = run().gameCar_Turn_Z_Start;
  Tap();
  Frames(1);
  EXPECT_EQ(run().gameCar_Turn_X, x);
  EXPECT_EQ(run().gameCar_Turn_Z_Start, start);
}

TEST_F(RunTest, DrivingStraightPastParkedCarsRaisesNoContact) {
  LayOut(40);
  for (int i = 0; i < 1500; ++i) Frames(1);
  EXPECT_FALSE(run().GameCarCrash_Bool);
  EXPECT_FALSE(run().GameCar->crashed);
}

TEST_F(RunTest, ParkingTimelineAndCoins) {
  LayOut(0);
  ASSERT_TRUE(PlayUntilParkings(1));
  const int coin = game.fishObject->FishEachCoinValue_List[0];
  // At once: count, coins, the one "+N" pop-up (the digits over the road stay hidden), the chirp.
  EXPECT_EQ(MainCamera::parkingSuccessCount, 1);
  EXPECT_EQ(MainCamera::getCoinValue_Total, coin);
  EXPECT_TRUE(run().GetCoinValue_Object->activeSelf());
  EXPECT_EQ(run().GetCoinValue_Text->text, "+" + std::to_string(coin));
  EXPECT_FALSE(run().GameCarCoin_Object->gameObject().activeSelf());
  bool chirp = false;
  for (const auto& e : scene->nullAudio()->log) chirp |= e.clip.find("chirp") != std::string::npos;
  EXPECT_TRUE(chirp);
  GameCar* parked = run().GameCar;
  const float parkedZ = parked->gameObject().position().z;

  // 0.9 s: the next car, 10 behind the parked one; 1.2 s: the run total replaces the pop-up.
  Frames(44);
  EXPECT_EQ(run().GameCar, parked);
  Frames(1);
  EXPECT_NE(run().GameCar, parked);
  EXPECT_EQ(run().GameCar_Before, parked);
  EXPECT_NEAR(run().GameCarPosition.z, parkedZ - 10.0f + 0.0f, 0.05f * run().gameCarSpeed);
  EXPECT_TRUE(run().GetCoinValue_Object->activeSelf());
  Frames(14);
  EXPECT_TRUE(run().GetCoinValue_Object->activeSelf());
  Frames(1);
  EXPECT_FALSE(run().GetCoinValue_Object->activeSelf());
  EXPECT_EQ(run().GetCoinValue_Total_Text->text, std::to_string(coin));
  EXPECT_FALSE(run().GameCarCoin_Object->gameObject().activeSelf());
  EXPECT_EQ(run().GetCoinValue_Total_Object_Animation->timesPlayed(), 1);

  // The third parking of stage 0 completes it: no next car, the run ends 3 s later.
  ASSERT_TRUE(PlayUntilParkings(3));
  EXPECT_TRUE(MainCamera::GameCarSuccess_Bool);
  GameCar* last = run().GameCar;
  Frames(149);
  EXPECT_FALSE(continueOfferShown());
  EXPECT_EQ(run().GameCar, last);
  Frames(1);
  EXPECT_TRUE(continueOfferShown());
  EXPECT_TRUE(run().CoinView->activeSelf());
  EXPECT_EQ(MainCamera::getCoinValue_Total, 3 * coin);
}

TEST_F(RunTest, ChampionshipParkingsPayTheChampionshipValue) {
  LayOut(89);
  ASSERT_TRUE(PlayUntilParkings(4));
  EXPECT_EQ(MainCamera::getCoinValue_Total, 4 * game.fishObject->FishEachCoinValue_List[89]);
  EXPECT_FALSE(MainCamera::GameCarSuccess_Bool);
}

TEST_F(RunTest, RunTotalStopsAtTheLargestValue) {
  LayOut(89);
  const std::int32_t coin = game.fishObject->FishEachCoinValue_List[89];
  MainCamera::getCoinValue_Total = std::numeric_limits<std::int32_t>::max() - coin + 1;  // one coin short of room
  ASSERT_TRUE(PlayUntilParkings(1));
  EXPECT_EQ(MainCamera::getCoinValue_Total, std::numeric_limits<std::int32_t>::max());
  ASSERT_TRUE(PlayUntilParkings(2));
  EXPECT_EQ(MainCamera::getCoinValue_Total, std::numeric_limits<std::int32_t>::max());
  Frames(60);  // the total replaces the pop-up 1.2 s after the parking
  EXPECT_EQ(run().GetCoinValue_Total_Text->text, std::to_string(std::numeric_limits<std::int32_t>::max()));
}

TEST_F(RunTest, CrashIntoAParkedCarEndsTheRun) {
  LayOut(5);
  AimAtAParkedCar();
  GameCar* victim = nullptr;
  Tap();
  ASSERT_TRUE(FramesUntil([&] { return run().GameCarCrash_Bool; }, 100));
  for (const auto& slot : run().LoadCarsActive_List)
    for (GameCar* c : slot)
      if (c && !c->carRigidbody->isKinematic()) victim = c;
  ASSERT_NE(victim, nullptr) << "the struck parked car turns dynamic";
  EXPECT_TRUE(run().GameCar->crashed);
  EXPECT_TRUE(run().Explosion_Particle_System->isPlaying());
  EXPECT_FLOAT_EQ(run().Explosion_Particle_System->gameObject().position().y, 3.0f);
  EXPECT_EQ(run().SpeedDownFrontImg->fillAmount, 0.0f);
  bool crashSound = false;
  for (const auto& e : scene->nullAudio()->log) crashSound |= e.clip == "crash";
  EXPECT_TRUE(crashSound);
  // The car is no longer moved by the run; the run ends 3 s after the crash.
  const rt::Vec3 frozen = run().GameCarPosition;
  ASSERT_TRUE(FramesUntil([&] { return continueOfferShown(); }, 151));
  EXPECT_EQ(run().GameCarPosition, frozen);
  // Both cars were pushed apart.
  EXPECT_GT(glm::length(victim->gameObject().position() - run().GameCar->gameObject().position()), 2.0f);
}

TEST_F(RunTest, LayingOutMidTurnCancelsEverything) {
  LayOut(10);
  ASSERT_TRUE(PlayUntilParkings(1));
  std::vector<GameCar*> shownBefore;
  for (GameCar* c : game.fishObject->Level_GameCar_List)
    if (c->ObjectActiveSelf()) shownBefore.push_back(c);
  LayOut(10);
  EXPECT_EQ(MainCamera::parkingSuccessCount, 0);
  Frames(200);  // the pending next car and run total never come
  EXPECT_EQ(MainCamera::parkingSuccessCount, 0);
  EXPECT_FALSE(continueOfferShown());
  EXPECT_FALSE(run().GetCoinValue_Object->activeSelf());
  for (GameCar* c : shownBefore) {
    bool onRoadNow = c == run().GameCar;
    for (const auto& slot : run().LoadCarsActive_List)
      for (GameCar* d : slot) onRoadNow |= c == d;
    if (!onRoadNow) {
      EXPECT_FALSE(c->ObjectActiveSelf());
    }
  }
}

TEST_F(RunTest, TheNewCarStandsAtTheStartAfterLayingOutMidTurn) {
  LayOut(10);
  Tap();
  Frames(10);
  ASSERT_TRUE(run().GameCarTurn_Bool);
  LayOut(10);
  EXPECT_EQ(run().GameCar->gameObject().position(), rt::Vec3(0.0f, 0.6f, 1000.0f));
  EXPECT_FALSE(run().GameCarTurn_Bool);
  EXPECT_TRUE(run().GameCar->carRigidbody->isKinematic());
}

TEST_F(RunTest, CoinDigitsShowUpToThreePlaces) {
  GameCarCoin_Object& digits = *run().GameCarCoin_Object;
  struct Case {
    int value;
    std::vector<int> shown;
  } cases[] = {{75, {7, 5}}, {1234, {1, 2, 3}}, {5, {5}}, {0, {}}, {900, {9, 0, 0}}};
  for (const Case& c : cases) {
    digits.SetActive({3.0f, 0.6f, 1200.0f}, c.value);
    EXPECT_EQ(digits.gameObject().position(), rt::Vec3(3.0f, 5.5f, 1200.0f));
    for (std::size_t place = 0; place < 3; ++place) {
      if (place < c.shown.size()) {
        EXPECT_TRUE(digits.NumObject_List[place]->activeSelf());
        EXPECT_EQ(digits.NumSpriteRenderer_List[place]->sprite, digits.NumSprite_List[c.shown[place]]);
      } else {
        EXPECT_FALSE(digits.NumObject_List[place]->activeSelf()) << c.value << " place " << place;
      }
    }
  }
}

TEST_F(RunTest, SlowDownItem) {
  LayOut(30);
  Data::SpeedDown_Count = 0;
  run().SpeedDown_Count_UI_Set();
  run().SpeedDown_Click();
  EXPECT_LT(run().SpeedDown_LeftTime, 0.0f);
  EXPECT_EQ(run().SpeedDownFrontImg->fillAmount, 0.0f);

  Data::SpeedDown_Count = 2;
  run().SpeedDown_Count_UI_Set();
  const float own = run().gameCarSpeed;
  run().SpeedDown_Click();
  EXPECT_EQ(run().gameCarSpeed, 27.0f);
  EXPECT_EQ(Data::SpeedDown_Count, 1);
  EXPECT_EQ(run().SpeedDown_Text->text, "1");
  run().SpeedDown_Click();  // already active: ignored, nothing spent
  EXPECT_EQ(Data::SpeedDown_Count, 1);
  Frames(375);  // 7.5 s
  EXPECT_NEAR(run().SpeedDownFrontImg->fillAmount, 0.5f, 0.01f);
  Frames(374);
  EXPECT_EQ(run().gameCarSpeed, 27.0f);
  Frames(1);  // exactly 15 s
  EXPECT_EQ(run().gameCarSpeed, own);
  EXPECT_LT(run().SpeedDown_LeftTime, 0.0f);
  EXPECT_EQ(run().SpeedDownFrontImg->fillAmount, 1.0f);
}

TEST_F(RunTest, SlowDownEndsAtAParkingAndTheNextCarBringsItsOwnSpeed) {
  LayOut(30);
  Data::SpeedDown_Count = 1;
  run().SpeedDown_Click();
  ASSERT_TRUE(PlayUntilParkings(1));
  EXPECT_LT(run().SpeedDown_LeftTime, 0.0f);
  EXPECT_EQ(run().SpeedDownFrontImg->fillAmount, 0.0f);  // none left
  Frames(46);
  EXPECT_EQ(run().gameCarSpeed, run().gameCarSpeedGet(run().drivingCar_Level));
}

TEST_F(RunTest, FreeBayItemBuildsARowAndEndsPastIt) {
  for (int round = 0; round < 4; ++round) {
    LayOut(30);
    Data::LineBlank_Count = 3;
    run().LineBlank_Click();
    ASSERT_TRUE(run().LineBlank_Click_Check);
    const bool right = run().LineBlank_Right_Check;
    ASSERT_TRUE(FramesUntil([&] { return run().LineBlank_Total_Distance > 0.0f; }, 3000));
    // The row: three bays on the chosen side of one piece, the arrow at its centre.
    int slot = -1;
    for (int s = 0; s < 4; ++s) {
      int n = 0;
      for (const rt::Vec3& b : run().BlankPosition_List[s]) n += b.z > 0.0f;
      if (n == 3) slot = s;
    }
    ASSERT_GE(slot, 0);
    for (int p = 0; p < 6; ++p) {
      const bool rowSide = right ? p >= 3 : p < 3;
      EXPECT_EQ(run().BlankPosition_List[slot][p].z > 0.0f, rowSide);
      EXPECT_EQ(run().LoadCarsActive_List[slot][p] != nullptr, !rowSide);
    }
    const float centre = run().LoadActive_List[slot]->position().z;
    EXPECT_TRUE(run().ArrowObject->activeSelf());
    EXPECT_EQ(run().ArrowObject->position().z, centre);
    EXPECT_EQ(run().LineBlank_Target_Z, centre + 5.25f);
    // The parked cars of the row's piece really stand there after the physics step.
    Frames(1);
    for (int p = 0; p < 6; ++p)
      if (GameCar* c = run().LoadCarsActive_List[slot][p]) {
        EXPECT_NEAR(c->gameObject().position().z, centre + (p < 3 ? p - 1 : 4 - p) * 10.5f, 0.01f);
      }
    // The camera stands on the side opposite the row.
    Frames(100);
    if (run().LineBlank_Click_Check) {
      EXPECT_EQ(camera().position().x < 0.0f, right);
    }
    ASSERT_TRUE(FramesUntil([&] { return !run().LineBlank_Click_Check; }, 1000));
    EXPECT_GE(run().GameCarPosition.z, centre + 5.25f);
    EXPECT_EQ(Data::LineBlank_Count, 2);
  }
}

TEST_F(RunTest, FreeBayCountdownRepeatsWhileTheRowIsAwaited) {
  LayOut(30);
  Data::LineBlank_Count = 1;
  run().LineBlank_Click();
  run().LineBlank_Total_Distance = -1.0f;
  // Keep the row from being built: no piece gets a bay while this holds.
  int wraps = 0;
  float prev = run().LineBlank_LeftTime;
  for (int i = 0; i < 2000; ++i) {  // 40 s
    run().preBlankCheck = true;
    run().LineBlank_ProgressUpdate();
    run().updataTime = 0.02f;
    if (run().LineBlank_LeftTime > prev) ++wraps;
    prev = run().LineBlank_LeftTime;
  }
  EXPECT_EQ(wraps, 2);
  EXPECT_NEAR(run().LineBlankFrontImg->fillAmount, run().LineBlank_LeftTime / 15.0f, 1e-6f);
}

TEST_F(RunTest, CameraFollowsTheCar) {
  LayOut(20);
  // The start pose: 10 behind, 25.6 up, still until the car is 13 ahead.
  EXPECT_EQ(camera().position(), rt::Vec3(0.0f, 25.6f, 990.0f));
  Frames(3);
  EXPECT_EQ(camera().position().z, 990.0f);
  // Steady driving: about 12 + 1 / 0.27 = 15.7 behind (per frame of dt the car moves s·dt and
  // the camera closes the fraction f = 0.27·s·dt of the gap, which settles at 12 + (1 − f) / 0.27).
  Frames(1500);
  if (!run().GameCarTurn_Bool) {
    const float f = 0.27f * run().gameCarSpeed * 0.02f;
    EXPECT_NEAR(run().GameCarPosition.z - camera().position().z, 12.0f + (1.0f - f) / 0.27f, 0.01f);
    EXPECT_NEAR(camera().position().y, 35.0f, 0.01f);
  }
}

TEST_F(RunTest, CameraAfterAStageIsWonAndAfterACrash) {
  LayOut(0);
  ASSERT_TRUE(PlayUntilParkings(3));
  const rt::Vec3 car = run().GameCarPosition;
  Frames(140);
  const bool right = car.x > 0.0f;
  EXPECT_NEAR(camera().position().x, right ? 0.7f : -0.7f, 0.05f);
  EXPECT_NEAR(camera().position().y, 5.9f, 0.1f);
  EXPECT_NEAR(camera().position().z, car.z - 8.0f, 0.1f);
  const rt::Vec3 e = rt::ToEulerDeg(camera().rotation());
  EXPECT_NEAR(e.x, 15.0f, 0.5f);
  EXPECT_NEAR(e.y, right ? 35.0f : 325.0f, 0.5f);

  LayOut(5);
  AimAtAParkedCar();
  Tap();
  ASSERT_TRUE(FramesUntil([&] { return run().GameCarCrash_Bool; }, 100));
  const rt::Vec3 at = run().GameCarPosition;
  Frames(149);
  EXPECT_NEAR(camera().position().y, at.y + 17.0f, 1.5f);
  EXPECT_NEAR(camera().position().z, at.z - 12.0f, 1.5f);
  EXPECT_LE(std::abs(camera().position().x), 4.9f);
}

}  // namespace

namespace {

TEST_F(RunTest, TurningIntoAFormerCarsBayCrashesBothAndEndsAfterTheSecondReport) {
  LayOut(89);
  ASSERT_TRUE(PlayUntilParkings(1));
  ASSERT_TRUE(FramesUntil([&] { return !MainCamera::NewCarWaiting_Bool; }, 100));
  GameCar* parked = run().GameCar_Before;
  const float parkedZ = parked->gameObject().position().z;
  // The next car starts 10 behind; slowed down to 27 its turn carries it 10.35, into the bay.
  // The bay stays recorded after the parking, so it decides the side of the turn.
  Data::SpeedDown_Count = 1;
  run().SpeedDown_Click();
  const float travel = 0.3834f * run().gameCarSpeed;
  ASSERT_TRUE(FramesUntil([&] { return run().GameCarPosition.z + travel >= parkedZ; }, 200));
  OnlyBayAt(parked->gameObject().position().x > 0 ? 6.25f : -6.25f, parkedZ);  // no other bay competes
  Tap();
  std::size_t logStart = scene->nullAudio()->log.size();
  ASSERT_TRUE(FramesUntil([&] { return run().GameCarCrash_Bool; }, 100));
  EXPECT_TRUE(parked->crashed) << "the parked former driving car reports it too";
  EXPECT_TRUE(run().GameCar->crashed);
  Frames(2);
  int crashCues = 0;
  for (std::size_t i = logStart; i < scene->nullAudio()->log.size(); ++i) crashCues += scene->nullAudio()->log[i].clip == "crash";
  EXPECT_EQ(crashCues, 2);
  EXPECT_TRUE(FramesUntil([&] { return continueOfferShown(); }, 150));
}

TEST_F(RunTest, FrameTimeReadout) {
  LayOut(5);
  game.fpsObject->SetActive(true);
  Frames(3);
  EXPECT_EQ(run().FPS_TEST_Text->text, "20.0 ms (50 fps)");
}

}  // namespace
