// The bot playing the whole game as a player does: through every screen with its buttons,
// its coins and stages carried from run to run and kept by the save.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "app/player.hpp"
#include "app/program.hpp"
#include "boot/Data.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "platform/json.hpp"
#include "platform/preferences.hpp"
#include "run/MainCamera.hpp"
#include "support/process.hpp"
#include "support/temp_dir.hpp"

namespace {

using Screen = Player::Screen;

class Autoplay : public ::testing::Test {
 protected:
  // The player a game starts from, written into the data folder as the game keeps it.
  void Profile(int stage, std::int64_t coins, int slowDowns, int bays) {
    rt::Preferences(dir->path() + "/files/prefs.sqlite3")
        .SetString("Tessaline", rt::Json{{"fishLevel", stage},
                                         {"fishCoin", coins},
                                         {"SpeedDown_Count", slowDowns},
                                         {"LineBlank_Count", bays},
                                         {"ChampionCar_Count", 0}}
                                    .dump());
  }
  void Start(std::optional<int> level, float noiseMs, std::uint64_t seed, std::optional<AdsOffered> ads = {}) {
    program.reset();
    Options o;
    o.ads = ads;
    o.headless = true;
    o.dataDir = dir->path();
    o.seed = seed;
    o.autoplay = true;
    o.botNoiseMs = noiseMs;
    o.level = level;
    if (level) {
      o.runs = 1000;
      o.runsSet = true;
    }
    program = std::make_unique<Program>(o);
    screens.clear();
  }
  // One frame; the screens the player saw, each change once.
  void Frame() {
    program->Frame(rt::Time::kFixedDeltaTime);
    const Screen s = program->runs().player()->screen();
    if (screens.empty() || screens.back() != s) screens.push_back(s);
  }
  rt::Json Stored() {
    return rt::Json::parse(rt::Preferences(dir->path() + "/files/prefs.sqlite3").GetString("Tessaline"));
  }
  // Index of the first `what` in `screens` from `from` on, or npos.
  std::size_t Find(const std::vector<Screen>& what, std::size_t from = 0) const {
    auto it = std::search(screens.begin() + static_cast<std::ptrdiff_t>(from), screens.end(), what.begin(), what.end());
    return it == screens.end() ? std::string::npos : static_cast<std::size_t>(it - screens.begin());
  }

  // A game of its own on a new, empty data folder.
  void NewFolder() {
    program.reset();
    dir = std::make_unique<TempDir>();
    std::filesystem::create_directories(dir->path() + "/files");
  }

  std::unique_ptr<TempDir> dir = std::make_unique<TempDir>();
  std::unique_ptr<Program> program;
  std::vector<Screen> screens;
};

// From a new profile the bot touches the splash, plays stage 0 from the start menu, and after
// each run goes through the result screen and the coin panel back to the start menu, and round
// again at the next stage; a crash far enough into a stage brings the continue offer, and the
// continue the start menu's continue view. Every pay-out is saved as it happens.
TEST_F(Autoplay, TheWholeGamePassesThroughEveryScreenAndCarriesCoinsAndStagesOver) {
  Start(std::nullopt, 150.0f, 31);
  std::vector<int> stagesPlayed;
  std::set<std::int64_t> savedBalances;
  int lastGoes = 0;
  std::int64_t highestStage = 0;
  for (int f = 0; f < 40000; ++f) {
    const Screen before = screens.empty() ? Screen::Boot : screens.back();
    Frame();
    const Player& p = *program->runs().player();
    if (p.goesPressed() != lastGoes) {
      lastGoes = p.goesPressed();
      stagesPlayed.push_back(MainCamera::game_Level);
      // A fresh go plays the highest stage unlocked.
      if (!MainCamera::reGame_Check) EXPECT_EQ(MainCamera::game_Level, std::min(Data::fishLevel, 89)) << "frame " << f;
    }
    if (before == Screen::Result && screens.back() == Screen::CoinPanel) {
      // Paid out: the new balance is in the store.
      EXPECT_EQ(Stored()["fishCoin"], Data::fishCoin) << "frame " << f;
      savedBalances.insert(Data::fishCoin);
    }
    if (before == Screen::CoinPanel && screens.back() == Screen::StartMenu) {
      // Back at the start menu: a stage won is unlocked and saved.
      EXPECT_EQ(Stored()["fishLevel"], Data::fishLevel) << "frame " << f;
    }
    highestStage = std::max<std::int64_t>(highestStage, Data::fishLevel);
    if (Find({Screen::Continue, Screen::ContinueView}) != std::string::npos && stagesPlayed.size() >= 6 &&
        highestStage >= 3)
      break;
  }
  const std::vector<Screen> opening = {Screen::Boot, Screen::Splash, Screen::StartMenu, Screen::Run};
  ASSERT_TRUE(std::equal(opening.begin(), opening.end(), screens.begin())) << "the game opens on the splash";
  EXPECT_NE(Find({Screen::Run, Screen::Result, Screen::CoinPanel, Screen::StartMenu, Screen::Run}), std::string::npos);
  EXPECT_NE(Find({Screen::Run, Screen::Continue, Screen::ContinueView, Screen::Run}), std::string::npos);
  EXPECT_GE(highestStage, 3);
  EXPECT_GE(savedBalances.size(), 2u);
  EXPECT_GT(program->runs().player()->itemsBought(), 0);  // slow-downs spent, bought again
  EXPECT_LE(Data::SpeedDown_Count, 3);
  EXPECT_GE(program->runs().totals().continues, 1);
  // The stages rose one by one: no stage skipped.
  for (std::size_t i = 1; i < stagesPlayed.size(); ++i) EXPECT_LE(stagesPlayed[i], stagesPlayed[i - 1] + 1);

  // The next game on the same folder picks up where this one left off, at its highest stage.
  const std::int64_t coins = Data::fishCoin;
  const int stage = Data::fishLevel;
  EXPECT_EQ(program->End(), 0);
  Start(std::nullopt, 0.0f, 32);
  Frame();  // the boot
  EXPECT_EQ(Data::fishCoin, coins);
  EXPECT_EQ(Data::fishLevel, stage);
  while (program->runs().player()->goesPressed() == 0 && program->frames() < 200) Frame();
  EXPECT_EQ(MainCamera::game_Level, stage);
}

// With a stage asked for, the bot plays it again and again, stepping the preview back to it
// after a win has moved the preview on to the next car.
TEST_F(Autoplay, AStageAskedForIsPlayedEveryTime) {
  Start(2, 0.0f, 5);
  int lastGoes = 0;
  std::vector<int> stagesPlayed;
  for (int f = 0; f < 12000 && stagesPlayed.size() < 4; ++f) {
    Frame();
    if (program->runs().player()->goesPressed() != lastGoes) {
      lastGoes = program->runs().player()->goesPressed();
      stagesPlayed.push_back(MainCamera::game_Level);
    }
  }
  EXPECT_EQ(stagesPlayed, (std::vector<int>{2, 2, 2, 2}));
  EXPECT_GE(program->runs().totals().stagesWon, 2);
  EXPECT_EQ(Data::fishLevel, 3);  // winning stage 2 unlocked 3; replaying it unlocks nothing more
}

// One item a visit of the start menu, of the kind held least, while it holds fewer than 3
// and can pay for it (at stage 0 a slow-down costs 28 coins, a row of free bays 40).
TEST_F(Autoplay, TheBotBuysAnItemWhenShortAndAbleToPay) {
  struct Case {
    int slowDowns, bays;
    std::int64_t coins;
    int wantSlowDowns, wantBays;
    std::int64_t wantCoins;
  };
  const Case cases[] = {
      {1, 3, 100, 2, 3, 72}, {3, 1, 100, 3, 2, 60}, {1, 1, 100, 2, 1, 72}, {3, 3, 100, 3, 3, 100},
      {1, 3, 27, 1, 3, 27},  {3, 0, 39, 3, 0, 39},  {2, 1, 5000, 2, 2, 4960},
  };
  for (const Case& c : cases) {
    NewFolder();
    Profile(0, c.coins, c.slowDowns, c.bays);
    Start(std::nullopt, 0.0f, 3);
    // Up to the frame of the first go: the purchase is made, the run not yet begun.
    while (program->runs().player()->goesPressed() == 0 && program->frames() < 300) Frame();
    ASSERT_EQ(program->runs().player()->goesPressed(), 1);
    EXPECT_EQ(Data::SpeedDown_Count, c.wantSlowDowns) << c.slowDowns << " " << c.bays << " " << c.coins;
    EXPECT_EQ(Data::LineBlank_Count, c.wantBays) << c.slowDowns << " " << c.bays << " " << c.coins;
    EXPECT_EQ(Data::fishCoin, c.wantCoins) << c.slowDowns << " " << c.bays << " " << c.coins;
    program.reset();
  }
}

// A crash well into stage 8 (6 of 7 parked) brings the continue offer. The bot continues with
// a video when one is offered, else with coins when it has enough, else gives up.
TEST_F(Autoplay, AContinueIsTakenByVideoElseByCoinsWhenAffordableElseTheRunIsGivenUp) {
  struct Case {
    AdsOffered ads;
    std::int64_t coins;
    Screen next;  // where the offer leads
    bool paid;
  };
  const Case cases[] = {{AdsOffered::Both, 2000, Screen::ContinueView, false},
                        {AdsOffered::None, 2000, Screen::ContinueView, true},
                        {AdsOffered::None, 10, Screen::Result, false}};
  for (const Case& c : cases) {
    NewFolder();
    Profile(8, c.coins, 3, 3);
    Start(8, 150.0f, 2, c.ads);
    while (program->game().mainCamera->runEnds == 0 && program->frames() < 20000) Frame();
    ASSERT_EQ(program->game().mainCamera->runEnds, 1);
    ASSERT_TRUE(MainCamera::parkingSuccessCount * 5 >= MainCamera::parkingTargetFullCount) << "a crash late enough";
    const std::int64_t before = Data::fishCoin;
    const std::int32_t price = program->game().continueMenu->Continue_CoinValue;
    while (screens.back() == Screen::Continue || screens.back() == Screen::Run) {
      Frame();
      ASSERT_LT(program->frames(), 25000);
    }
    EXPECT_EQ(screens.back(), c.next) << static_cast<int>(c.ads) << " " << c.coins;
    EXPECT_EQ(Data::fishCoin, c.paid ? before - price : before) << static_cast<int>(c.ads) << " " << c.coins;
    program.reset();
  }
}

// In the window, --autoplay is an attract mode: the bot plays the whole game there too, with
// the window's own videos.
TEST(AutoplayWindow, TheAttractModePlaysTheWholeGame) {
  TempDir dir;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the GL driver's own leaks (see journal_test)
  std::string out, err;
  ASSERT_EQ(RunToEnd({LUNAMERE_BIN, "--data-dir", dir.path(), "--autoplay", "--seed", "3", "--frames", "2500"}, &out, &err), 0)
      << err;
  const rt::Json s = rt::Json::parse(out);
  EXPECT_GE(s["stages_won"].get<int>(), 1);
  EXPECT_GE(s["fishLevel"].get<int>(), 1);
  EXPECT_GE(s["videos_asked"].get<int>(), 1);
  EXPECT_EQ(s["stored"]["fishLevel"], s["fishLevel"]);
}

}  // namespace
