// Rewarded videos through the real scene: the availability of the two networks, which one a
// show uses, the rewards their outcomes grant (always by a timed call shortly after the
// network's callback), the reloads, and the desktop's own video with its countdown and close
// button, under which the run stands still.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdMob.hpp"
#include "app/options.hpp"
#include "app/program.hpp"
#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "content/AdScreens.hpp"
#include "content/AdVideo_Screen.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "menus/Game_Result_Menu.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "menus/GetCoinPanel.hpp"
#include "menus/UI_Control.hpp"
#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "run/GameCar.hpp"
#include "run/MainCamera.hpp"
#include "support/run_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

using rt::AdShowResult;

class AdsTest : public RunFixture {
 protected:
  // Builds the scene with scripted networks set up as `config` says, then boots it.
  void BootScripted(const rt::ScriptedAdsConfig& config) {
    Build();
    scene->ads().UseScripted(config);
    BootBuilt();
  }
  // The same with the desktop's own networks and video.
  void BootDesktop() {
    Build();
    content::UseDesktopAds(*scene, game);
    BootBuilt();
  }
  void BootBuilt() {
    Frames(1);  // the boot sets the primary network up
    game.uiControl->SplashStartPanel_OnClick();
  }

  AdMob& ads() { return *game.adMob; }
  rt::ScriptedPrimaryAds& primary() { return *scene->ads().scriptedPrimary(); }
  rt::ScriptedFallbackAds& fallback() { return *scene->ads().scriptedFallback(); }
  AdVideo_Screen& video() { return content::AdVideoScreenOf(*scene); }

  bool Shown(const rt::Component* c) const { return c->gameObject().activeInHierarchy(); }
  bool ContinueGranted() const { return !Shown(game.continueMenu) && Shown(game.startMenu); }

  // A run of stage 5 that ended with coins to pay: the result screen is open with its
  // triple-coins button.
  void OpenResultScreen(std::int32_t coins) {
    MainCamera::game_Level = 5;
    MainCamera::parkingTargetFullCount = 7;
    MainCamera::parkingSuccessCount = 3;
    MainCamera::getCoinValue_Total = coins;
    game.resultMenu->Game_Result_Menu_SetActive(ads().RewardedVideo_Ready_Check());
    ASSERT_TRUE(Shown(game.resultMenu));
  }
  // The continue offer is on the screen (as after a run end that earned one).
  void OpenContinueOffer() {
    game.continueMenu->gameObject().SetActive(true);
    game.startMenu->gameObject().SetActive(false);
  }

  // Presses the widget object at `path` (under the video screen) at its centre.
  void Press(const std::string& path) {
    rt::GameObject* o = scene->Find(path);
    ASSERT_NE(o, nullptr) << path;
    scene->input().QueueTap(o->GetComponent<rt::RectTransform>()->Rect().center());
    Frames(1);
  }
};

// ---- Set-up and availability ----

TEST_F(AdsTest, TheBootSetsUpThePrimaryNetworkAndRequestsItsFirstVideo) {
  BootScripted({});
  EXPECT_TRUE(primary().initialized());
  EXPECT_EQ(primary().appId(), ads().app_id);
  ASSERT_EQ(primary().ads().size(), 1u);
  EXPECT_EQ(primary().ads()[0]->adUnitId(), ads().adRewardVideo_id);
  EXPECT_EQ(ads().rewardVideoView, primary().ads()[0]);
  EXPECT_NE(ads().adRequest, nullptr);
  EXPECT_EQ(primary().loadRequests(), 1);
  EXPECT_TRUE(primary().ads()[0]->IsLoaded());
}

TEST_F(AdsTest, BeforeTheBootOnlyTheFallbackCanBeAvailable) {
  Build();
  scene->ads().UseScripted({.primary = true, .fallback = true});
  EXPECT_EQ(ads().RewardedVideo_Ready_Check(), 2);
  scene->ads().UseScripted({.primary = true, .fallback = false});
  EXPECT_EQ(ads().RewardedVideo_Ready_Check(), 0);
  ads().RewardedVideo_Show(1);  // nothing to show, nothing breaks
  EXPECT_EQ(ads().adsKind, 1);
}

TEST_F(AdsTest, AvailabilityPrefersThePrimaryAndEveryMissOfItRequestsALoad) {
  struct Case {
    bool primary, fallback;
    int availability;
    int newLoads;  // load requests the check made
  };
  const std::vector<Case> cases = {
      {true, true, 1, 0},    // loaded: no request
      {true, false, 1, 0},
      {false, true, 2, 1},   // not loaded: a request, then the fallback
      {false, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "primary " << c.primary << ", fallback " << c.fallback);
    BootScripted({.primary = c.primary, .fallback = c.fallback});
    const int loads = primary().loadRequests();
    EXPECT_EQ(ads().RewardedVideo_Ready_Check(), c.availability);
    EXPECT_EQ(primary().loadRequests() - loads, c.newLoads);
    // A second check behaves the same.
    EXPECT_EQ(ads().RewardedVideo_Ready_Check(), c.availability);
    EXPECT_EQ(primary().loadRequests() - loads, 2 * c.newLoads);
  }
}

TEST_F(AdsTest, APrimaryVideoThatTakesFramesToLoadIsAvailableOnceItHasLoaded) {
  BootScripted({.primary = true, .fallback = false, .loadFrames = 5});
  EXPECT_FALSE(ads().rewardVideoView->IsLoaded());
  EXPECT_EQ(ads().RewardedVideo_Ready_Check(), 0);
  Frames(3);
  EXPECT_EQ(ads().RewardedVideo_Ready_Check(), 0) << "a load under way is not started again";
  Frames(2);
  EXPECT_EQ(ads().RewardedVideo_Ready_Check(), 1);
  fallback().config().fallback = true;
  EXPECT_EQ(ads().RewardedVideo_Ready_Check(), 1) << "the primary video comes first";
}

// ---- Which network shows ----

TEST_F(AdsTest, WithBothReadyThePrimaryVideoIsShown) {
  BootScripted({.primary = true, .fallback = true, .showFrames = 3});
  OpenContinueOffer();
  game.continueMenu->Continue_AD_Btn_OnClick();
  EXPECT_EQ(ads().adsKind, 1);
  EXPECT_EQ(primary().shows(), 1);
  EXPECT_EQ(fallback().shows(), 0);
  EXPECT_TRUE(primary().showing());
}

TEST_F(AdsTest, WithThePrimaryNotLoadedTheFallbackPlacementIsShownAndAPrimaryLoadRequested) {
  BootScripted({.primary = false, .fallback = true, .showFrames = 3});
  OpenContinueOffer();
  const int loads = primary().loadRequests();
  game.continueMenu->Continue_AD_Btn_OnClick();
  EXPECT_EQ(primary().loadRequests(), loads + 1);
  EXPECT_EQ(primary().shows(), 0);
  EXPECT_EQ(fallback().shows(), 1);
  EXPECT_EQ(fallback().lastPlacement(), "rewardedVideo");
}

TEST_F(AdsTest, WithNoVideoAShowDoesNothingButRememberTheKind) {
  BootScripted({.primary = false, .fallback = false});
  OpenContinueOffer();
  game.continueMenu->Continue_AD_Btn_OnClick();
  Frames(5);
  EXPECT_EQ(ads().adsKind, 1);
  EXPECT_EQ(primary().shows() + fallback().shows(), 0);
  EXPECT_TRUE(Shown(game.continueMenu));
  EXPECT_FALSE(ads().IsInvoking("Continue_Command_Invoke"));
}

// ---- Outcomes and rewards ----

// Every network, outcome and reward kind: only a video watched to the end earns, and only
// kinds 0 and 1 have a reward; the primary network's closed video is loaded again.
TEST_F(AdsTest, OnlyAFinishedVideoGrantsTheRewardOfItsKind) {
  enum class Net { Primary, Fallback };
  struct Case {
    Net net;
    AdShowResult result;
    bool earns;
  };
  const std::vector<Case> cases = {
      {Net::Primary, AdShowResult::Finished, true},   {Net::Primary, AdShowResult::Skipped, false},
      {Net::Primary, AdShowResult::Failed, false},    {Net::Fallback, AdShowResult::Finished, true},
      {Net::Fallback, AdShowResult::Skipped, false},  {Net::Fallback, AdShowResult::Failed, false},
  };
  for (const Case& c : cases) {
    for (const int kind : {0, 1}) {
      SCOPED_TRACE(testing::Message() << (c.net == Net::Primary ? "primary" : "fallback") << ", result "
                                      << static_cast<int>(c.result) << ", kind " << kind);
      rt::ScriptedAdsConfig config;
      config.primary = c.net == Net::Primary;
      config.fallback = c.net == Net::Fallback;
      config.result = c.result;
      config.showFrames = 4;
      BootScripted(config);
      const std::int64_t coins = Data::fishCoin;
      if (kind == 0)
        OpenResultScreen(40);
      else
        OpenContinueOffer();
      const int loads = primary().loadRequests();

      if (kind == 0)
        game.resultMenu->DoubleCoinValue_Btn_OnClick();
      else
        game.continueMenu->Continue_AD_Btn_OnClick();
      Frames(10);

      if (kind == 0) {
        EXPECT_EQ(!Shown(game.resultMenu), c.earns);
        EXPECT_EQ(Data::fishCoin, c.earns ? coins + 120 : coins) << "three times the run's 40 coins";
        if (c.earns) EXPECT_EQ(game.coinPanel->coinValue, 120);
      } else {
        EXPECT_EQ(ContinueGranted(), c.earns);
        EXPECT_EQ(Shown(game.continueMenu), !c.earns) << "a video left early keeps the offer open";
      }
      if (c.net == Net::Primary) {
        // Closed (finished or skipped): the next video is requested and, here, there at once.
        const bool closed = c.result != AdShowResult::Failed;
        EXPECT_EQ(primary().loadRequests() - loads, closed ? 1 : 0) << "a load on close only";
        EXPECT_EQ(ads().rewardVideoView->IsLoaded(), closed);
      }
    }
  }
}

TEST_F(AdsTest, AVideoForAnUnknownKindShowsButGrantsNothing) {
  for (const bool viaFallback : {false, true}) {
    SCOPED_TRACE(viaFallback ? "fallback" : "primary");
    BootScripted({.primary = !viaFallback, .fallback = viaFallback, .showFrames = 2});
    OpenResultScreen(40);
    OpenContinueOffer();
    const std::int64_t coins = Data::fishCoin;
    ads().RewardedVideo_Show(5);
    EXPECT_EQ(ads().adsKind, 5);
    EXPECT_EQ(primary().shows() + fallback().shows(), 1);
    Frames(10);
    EXPECT_FALSE(primary().showing() || fallback().showing());
    EXPECT_TRUE(Shown(game.resultMenu));
    EXPECT_TRUE(Shown(game.continueMenu));
    EXPECT_EQ(Data::fishCoin, coins);
    EXPECT_FALSE(ads().IsInvoking("Continue_Command_Invoke") || ads().IsInvoking("GetCoinPanel_Open_Invoke"));
  }
}

// A reward belongs to the kind asked for last: a triple-coins request made while the continue
// video plays (nothing new can show meanwhile) turns that video's reward into tripled coins.
TEST_F(AdsTest, ARewardGoesToTheKindAskedForLast) {
  BootScripted({.primary = true, .fallback = false, .showFrames = 5});
  OpenResultScreen(40);
  OpenContinueOffer();
  const std::int64_t coins = Data::fishCoin;
  ads().RewardedVideo_Show(1);
  Frames(2);
  ads().RewardedVideo_Show(0);
  EXPECT_EQ(primary().shows(), 1) << "the playing video is the only one";
  Frames(10);
  EXPECT_EQ(Data::fishCoin, coins + 120);
  EXPECT_FALSE(Shown(game.resultMenu));
  EXPECT_TRUE(Shown(game.continueMenu)) << "no continue was granted";
}

// The reward is a timed call 0.01 s after the network's callback, never the callback itself:
// frames of 4 ms show the continue offer still open at +4 and +8 ms and gone at +12 ms.
TEST_F(AdsTest, TheRewardArrivesByATimedCallAHundredthOfASecondAfterTheCallback) {
  for (const bool viaFallback : {false, true}) {
    SCOPED_TRACE(viaFallback ? "fallback" : "primary");
    BootScripted({.primary = !viaFallback, .fallback = viaFallback, .showFrames = 3});
    OpenContinueOffer();
    game.continueMenu->Continue_AD_Btn_OnClick();
    auto showing = [&] { return primary().showing() || fallback().showing(); };
    ASSERT_TRUE(showing());
    frameSeconds = 0.004f;
    ASSERT_TRUE(FramesUntil([&] { return !showing(); }, 10));
    // The callback ran at the start of the last frame: the reward waits for its timed call.
    EXPECT_TRUE(ads().IsInvoking("Continue_Command_Invoke"));
    EXPECT_TRUE(Shown(game.continueMenu));
    Frames(1);  // +4 ms
    EXPECT_TRUE(Shown(game.continueMenu));
    Frames(1);  // +8 ms
    EXPECT_TRUE(Shown(game.continueMenu));
    Frames(1);  // +12 ms
    EXPECT_FALSE(ads().IsInvoking("Continue_Command_Invoke"));
    EXPECT_TRUE(ContinueGranted());
  }
}

TEST_F(AdsTest, AVideoThatEndsInsideTheShowCallStillRewardsOnlyThroughTheTimedCall) {
  BootScripted({.primary = true, .fallback = false, .showFrames = 0});
  OpenContinueOffer();
  game.continueMenu->Continue_AD_Btn_OnClick();
  EXPECT_EQ(primary().shows(), 1);
  EXPECT_TRUE(ads().IsInvoking("Continue_Command_Invoke"));
  EXPECT_TRUE(Shown(game.continueMenu));
  Frames(1);
  EXPECT_TRUE(ContinueGranted());
}

// ---- The command line picks the networks ----

TEST(AdsProgram, TheCommandLineSetsUpTheStandInsAndTheWindowHasItsOwnVideo) {
  struct Case {
    std::vector<std::string> args;
    bool scripted, primary, fallback;
    AdShowResult result;
  };
  const std::vector<Case> cases = {
      {{"--headless"}, true, true, true, AdShowResult::Finished},
      {{"--headless", "--ads", "none"}, true, false, false, AdShowResult::Finished},
      {{"--headless", "--ads", "primary", "--ad-result", "skipped"}, true, true, false, AdShowResult::Skipped},
      {{"--headless", "--ads", "fallback", "--ad-result", "failed"}, true, false, true, AdShowResult::Failed},
      {{"--ads", "both", "--ad-result", "finished"}, true, true, true, AdShowResult::Finished},
      {{}, false, false, false, AdShowResult::Finished},  // the window: its own video
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    TempDir dir;
    std::string error;
    auto options = ParseOptions(c.args, error);
    ASSERT_TRUE(options) << error;
    options->dataDir = dir.path();
    options->frames = 2;
    Program program(*options);
    rt::ScriptedPrimaryAds* p = program.scene().ads().scriptedPrimary();
    rt::ScriptedFallbackAds* f = program.scene().ads().scriptedFallback();
    ASSERT_EQ(p != nullptr, c.scripted);
    ASSERT_EQ(f != nullptr, c.scripted);
    while (program.Running()) program.Frame(0.02f);
    if (c.scripted) {
      EXPECT_EQ(p->config().primary, c.primary);
      EXPECT_EQ(f->config().fallback, c.fallback);
      EXPECT_EQ(p->config().result, c.result);
      EXPECT_EQ(f->config().result, c.result);
      EXPECT_EQ(program.game().adMob->RewardedVideo_Ready_Check(), c.primary ? 1 : c.fallback ? 2 : 0);
    }
  }
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--ads", "all"}, {"--ads"},
                                              {"--ad-result", "watched"}, {"--ad-result"}}) {
    std::string error;
    EXPECT_FALSE(ParseOptions(bad, error)) << bad[0];
    EXPECT_NE(error.find(bad[0]), std::string::npos) << error;
  }
}

// ---- The desktop's own video ----

TEST_F(AdsTest, DesktopVideosTakeAMomentToLoad) {
  BootDesktop();
  EXPECT_EQ(scene->ads().scriptedPrimary(), nullptr);
  EXPECT_EQ(ads().RewardedVideo_Ready_Check(), 0) << "neither network has a video yet";
  ASSERT_TRUE(FramesUntil([&] { return ads().RewardedVideo_Ready_Check() != 0; }, 200));
  // About a second of game time after the start (the fallback) or the boot's request.
  EXPECT_NEAR(scene->time().time, 1.0, 0.05);
  Frames(2);
  EXPECT_EQ(ads().RewardedVideo_Ready_Check(), 1);
}

TEST_F(AdsTest, TheDesktopVideoCountsDownAndCoversTheScreen) {
  BootDesktop();
  Frames(60);
  OpenContinueOffer();
  game.continueMenu->Continue_AD_Btn_OnClick();
  Frames(1);
  AdVideo_Screen& v = video();
  ASSERT_TRUE(v.Video_Playing());
  ASSERT_TRUE(Shown(&v));
  EXPECT_EQ(v.Countdown_Text->text, "5");
  const float ringAtStart = v.Countdown_Ring->fillAmount;
  EXPECT_GT(ringAtStart, 0.95f);
  // Whatever is pressed lands on the video, not on the menus under it.
  const rt::WidgetHit hit = rt::HitTestWidgets(*scene, game.mainCamera->UI_Camera->cullingMask, {360.0f, 640.0f});
  ASSERT_NE(hit.widget, nullptr);
  bool underVideo = false;
  for (const rt::GameObject* o = hit.widget; o; o = o->parent()) underVideo |= o == &v.gameObject();
  EXPECT_TRUE(underVideo) << hit.widget->name();

  std::vector<std::string> seen = {v.Countdown_Text->text};
  std::vector<std::string> cars = {v.CarName_Text->text};
  while (v.Video_Playing()) {
    Frames(1);
    if (v.Countdown_Text->text != seen.back()) seen.push_back(v.Countdown_Text->text);
    if (v.CarName_Text->text != cars.back()) cars.push_back(v.CarName_Text->text);
    ASSERT_LT(scene->time().time, 10.0);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  EXPECT_EQ(cars.size(), static_cast<std::size_t>(AdVideo_Screen::kCarsShown)) << "the cars take turns";
}

// Closing early (the close button, or the back key) earns nothing and leaves the offer open;
// watching to the end continues the run. Both close the primary video, which loads again.
TEST_F(AdsTest, TheDesktopVideoEarnsOnlyWhenWatchedToTheEnd) {
  enum class End { CloseButton, BackKey, Watched };
  for (const End end : {End::CloseButton, End::BackKey, End::Watched}) {
    SCOPED_TRACE(static_cast<int>(end));
    BootDesktop();
    Frames(60);
    OpenContinueOffer();
    ASSERT_EQ(ads().RewardedVideo_Ready_Check(), 1);
    game.continueMenu->Continue_AD_Btn_OnClick();
    Frames(50);  // a second of the video
    ASSERT_TRUE(video().Video_Playing());
    const double shownAt = scene->time().time;
    if (end == End::CloseButton) {
      Press("AdVideo_Screen/VideoClose_Btn_OnClick");
    } else if (end == End::BackKey) {
      scene->input().QueueBackKey();
      Frames(1);
    } else {
      ASSERT_TRUE(FramesUntil([&] { return !video().Video_Playing(); }, 300));
      EXPECT_NEAR(scene->time().time - shownAt, 4.0, 0.05) << "five seconds in all";
    }
    EXPECT_FALSE(video().Video_Playing());
    EXPECT_FALSE(Shown(&video()));
    Frames(2);
    const bool earned = end == End::Watched;
    EXPECT_EQ(ContinueGranted(), earned);
    EXPECT_EQ(Shown(game.continueMenu), !earned);
    EXPECT_TRUE(Shown(game.mainCamera)) << "the run controller is back";
    // The closed primary video is loading again: a second later the next is there.
    EXPECT_EQ(ads().RewardedVideo_Ready_Check(), 2) << "reloading: the fallback's meanwhile";
    Frames(50);
    EXPECT_EQ(ads().RewardedVideo_Ready_Check(), 1);
  }
}

// Right after a primary video the fallback network plays the next one: skipped when closed
// early, finished (and the coins tripled) when watched.
TEST_F(AdsTest, TheDesktopFallbackVideoSkipsOrFinishes) {
  for (const bool watch : {false, true}) {
    SCOPED_TRACE(watch ? "watched" : "closed");
    BootDesktop();
    Frames(60);
    OpenResultScreen(40);
    const std::int64_t coins = Data::fishCoin;
    // A first video, closed at once: the primary network reloads.
    ads().RewardedVideo_Show(0);
    Frames(1);
    Press("AdVideo_Screen/VideoClose_Btn_OnClick");
    ASSERT_TRUE(Shown(game.resultMenu));
    ASSERT_EQ(ads().RewardedVideo_Ready_Check(), 2);
    game.resultMenu->DoubleCoinValue_Btn_OnClick();
    Frames(1);
    ASSERT_TRUE(video().Video_Playing());
    EXPECT_EQ(ads().RewardedVideo_Ready_Check(), 0) << "the fallback is busy playing";
    if (watch)
      ASSERT_TRUE(FramesUntil([&] { return !video().Video_Playing(); }, 300));
    else
      Press("AdVideo_Screen/VideoClose_Btn_OnClick");
    Frames(2);
    EXPECT_EQ(Shown(game.resultMenu), !watch);
    EXPECT_EQ(Data::fishCoin, watch ? coins + 120 : coins);
  }
}

// A run that crashed a moment ago still has a camera easing in and a world settling; while
// the video plays nothing of it moves, and it carries on once the video has gone.
TEST_F(AdsTest, TheRunStandsStillUnderTheDesktopVideo) {
  BootDesktop();
  LayOut(5);
  // A tap whose turn ends on a parked car of the side it turns to.
  auto aimed = [&] {
    const float z = run().GameCar->gameObject().position().z;
    const float side = run().TurnBay_X_Get(z), end = z + 0.3834f * run().gameCarSpeed;
    for (const auto& slot : run().LoadCarsActive_List)
      for (const GameCar* c : slot)
        if (c && side * c->gameObject().position().x > 0.0f && std::abs(c->gameObject().position().z - end) < 2.0f)
          return true;
    return false;
  };
  ASSERT_TRUE(FramesUntil(aimed, 500));
  Tap();
  ASSERT_TRUE(FramesUntil([&] { return run().GameCarCrash_Bool; }, 200));
  Frames(10);
  ads().RewardedVideo_Show(1);
  Frames(1);
  ASSERT_TRUE(video().Video_Playing());

  struct Snapshot {
    rt::Vec3 camera, car;
    rt::Quat cameraTurn;
    std::vector<rt::Vec3> cars;
    int parkings;
    bool operator==(const Snapshot&) const = default;
  };
  auto snap = [&] {
    Snapshot s{run().mainCamera->gameObject().position(), run().GameCar->gameObject().position(),
               run().mainCamera->gameObject().rotation(), {}, MainCamera::parkingSuccessCount};
    for (const GameCar* car : game.fishObject->Level_GameCar_List)
      if (car->gameObject().activeInHierarchy()) s.cars.push_back(car->gameObject().position());
    return s;
  };
  const Snapshot before = snap();
  Frames(100);
  ASSERT_TRUE(video().Video_Playing());
  const Snapshot during = snap();
  EXPECT_EQ(during.camera, before.camera);
  EXPECT_EQ(during.cameraTurn, before.cameraTurn);
  EXPECT_EQ(during.car, before.car);
  EXPECT_EQ(during.cars, before.cars);
  EXPECT_EQ(during.parkings, before.parkings);

  ASSERT_TRUE(FramesUntil([&] { return !video().Video_Playing(); }, 300));
  Frames(5);
  EXPECT_NE(snap().camera, before.camera) << "the camera eases on after the video";
}

}  // namespace
