// The leaderboard and achievements of the menu hub through the real scene: posting a run's
// count (kept pending while signed out), the leaderboard and achievements buttons, and the
// desktop's own leaderboard and achievements screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boot/Data.hpp"
#include "content/ServicesScreens.hpp"
#include "menus/UI_Control.hpp"
#include "online/GPGSIds.hpp"
#include "platform/audio.hpp"
#include "platform/camera.hpp"
#include "platform/game_services_local.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "run/Sound_Control.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "run/MainCamera.hpp"
#include "support/game_fixture.hpp"
#include "support/run_fixture.hpp"

namespace {

using Reports = std::vector<std::pair<std::int64_t, std::string>>;

// Drives the menu hub on a built scene. The game services are swapped in after Build and before
// Boot, so the start-up's own sign-in already goes to the services under test.
class LeaderboardTest : public GameFixture {
 protected:
  void BootWith(const rt::ScriptedServicesConfig& config) {
    Build();
    scene->InstallGameServices(std::make_unique<rt::ScriptedGameServices>(config));
    Boot();
  }
  // The first frame runs the start-up; the splash is then dismissed as a player would, and one
  // more frame lets the hub settle.
  void Boot() {
    Frames(1);
    hub().SplashStartPanel_OnClick();
    Frames(1);
  }
  UI_Control& hub() { return *game.uiControl; }
  // Only valid after BootWith: the desktop test installs LocalGameServices instead and does not
  // call this.
  rt::ScriptedGameServices& services() { return *scene->scriptedServices(); }
  // Counts button sounds since the log was last cleared, so a test clears the log just before the
  // press it measures.
  int Clicks() {
    int n = 0;
    for (const rt::AudioEvent& e : scene->nullAudio()->log)
      if (e.kind == rt::AudioEvent::Kind::OneShot && e.clip == game.sound->Button_Clip->name) ++n;
    return n;
  }
  const std::string& board() { return GPGSIds::leaderboard_championship; }
};

// While signed out only the highest count is kept: 12 then 8 leaves 12 pending, and nothing is
// reported until a sign-in succeeds.
TEST_F(LeaderboardTest, SignedOutTheBestCountWaitsForTheLeaderboardButton) {
  BootWith({});  // the boot's sign-in fails
  hub().PlayGameLeaderBoard_ScoreUpdate(12);
  EXPECT_EQ(Data::Unsaved_ChampionCar_Count, 12);
  EXPECT_EQ(hub().score_bic, 12);
  hub().PlayGameLeaderBoard_ScoreUpdate(8);
  EXPECT_EQ(Data::Unsaved_ChampionCar_Count, 12);
  EXPECT_EQ(hub().score_bic, 12);
  EXPECT_TRUE(services().reportedScores().empty());
  // Only lets the next attempt succeed; the player stays signed out until the button makes that
  // attempt.
  services().config().signInSucceeds = true;
  scene->nullAudio()->log.clear();
  Press("PlayGameLeaderBoardShow_OnClick");
  Frames(2);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(services().reportedScores(), (Reports{{12, board()}}));
  EXPECT_EQ(Data::Unsaved_ChampionCar_Count, 0);
  EXPECT_EQ(services().leaderboardShows(), 1);
  EXPECT_EQ(services().shownLeaderboard(), board());
}

TEST_F(LeaderboardTest, PostingWhileSignedIn) {
  // What goes out is the larger of the pending count and the new score, and only if above zero: 12
  // then 5 reports 12, 3 then 9 reports 9, and 0 then -4 reports nothing. The board name is filled
  // in below.
  const struct {
    int pending;  // reached while signed out, before signing in
    int score;
    Reports reported;
  } cases[] = {{0, 0, {}}, {0, 7, {{7, ""}}}, {12, 5, {{12, ""}}}, {3, 9, {{9, ""}}}, {0, -4, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pending) + " then " + std::to_string(c.score));
    // The pending count is static and outlives a scene, so the old scene is dropped and the
    // statics are reset before each case boots.
    scene.reset();
    Data::ResetStaticFields();
    BootWith({});
    if (c.pending) hub().PlayGameLeaderBoard_ScoreUpdate(c.pending);
    // Set directly rather than through the button, so the pending count is still waiting when the
    // next score is posted.
    services().config().signedIn = true;
    hub().PlayGameLeaderBoard_ScoreUpdate(c.score);
    Frames(1);
    Reports expected = c.reported;
    for (auto& r : expected) r.second = board();
    EXPECT_EQ(services().reportedScores(), expected);
    EXPECT_EQ(Data::Unsaved_ChampionCar_Count, 0);
    EXPECT_EQ(services().leaderboardShows(), 0);
  }
}

TEST_F(LeaderboardTest, TheLeaderboardButtonSignedInAndARefusedSignIn) {
  BootWith({});  // signed out; signing in fails
  hub().PlayGameLeaderBoard_ScoreUpdate(12);
  Press("PlayGameLeaderBoardShow_OnClick");
  Frames(2);
  EXPECT_EQ(services().signInAttempts(), 2);  // the boot's and the button's
  // A refused sign-in must not lose the count: it stays pending and the board stays closed.
  EXPECT_EQ(Data::Unsaved_ChampionCar_Count, 12);
  EXPECT_EQ(services().leaderboardShows(), 0);
  EXPECT_TRUE(services().reportedScores().empty());

  services().config().signedIn = true;
  hub().PlayGameLeaderBoard_ScoreUpdate(0);  // the pending 12 goes with the next run end
  Press("PlayGameLeaderBoardShow_OnClick");
  Frames(1);
  EXPECT_EQ(services().reportedScores(), (Reports{{12, board()}}));  // nothing more from the button
  EXPECT_EQ(services().leaderboardShows(), 1);
  // Once signed in, the button opens the board without another sign-in attempt.
  EXPECT_EQ(services().signInAttempts(), 2);
}

// Unlike the leaderboard button, this one does not try to sign in: the single attempt counted is
// the boot's, and the refused press makes no click sound.
TEST_F(LeaderboardTest, TheAchievementsButtonOnlyOpensForASignedInPlayer) {
  BootWith({});
  scene->nullAudio()->log.clear();
  Press("PlayGameAchievementShow_OnClick");
  Frames(2);
  EXPECT_EQ(services().achievementShows(), 0);
  EXPECT_EQ(services().signInAttempts(), 1);
  EXPECT_EQ(Clicks(), 0);
  services().config().signedIn = true;
  Press("PlayGameAchievementShow_OnClick");
  EXPECT_EQ(services().achievementShows(), 1);
}

// The desktop's leaderboard keeps every reported score and shows the best ten with dates.
TEST_F(LeaderboardTest, DesktopLeaderboardShowsTheBestTenWithDates) {
  Build();
  scene->InstallGameServices(
      std::make_unique<rt::LocalGameServices>(dir.path() + "/game-services.sqlite3", game.servicesScreen));
  Boot();
  // Signed out, so the 3 is replaced by the 12 and does not reach the stored board.
  for (int score : {3, 12}) hub().PlayGameLeaderBoard_ScoreUpdate(score);
  EXPECT_EQ(Data::Unsaved_ChampionCar_Count, 12);
  Press("PlayGameLeaderBoardShow_OnClick");
  Frames(1);
  // The desktop asks before signing in; accepting posts the pending 12 and opens the leaderboard.
  Press("SignIn_OnClick(true)");
  Frames(2);
  ASSERT_TRUE(game.servicesScreen->LeaderboardPanel->activeInHierarchy());
  EXPECT_EQ(Data::Unsaved_ChampionCar_Count, 0);
  Press("Leaderboard_Close");
  for (int score : {5, 0, 1, 30, 8, 2, 14, 9, 6, 7, 11, 4}) hub().PlayGameLeaderBoard_ScoreUpdate(score);
  Frames(1);
  Press("PlayGameLeaderBoardShow_OnClick");
  Frames(1);
  // The 12 posted at sign-in ranks among the later scores; 2 and 1 fall below the tenth place,
  // which is 4.
  const int expected[] = {30, 14, 12, 11, 9, 8, 7, 6, 5, 4};
  for (int i = 0; i < PlayGames_Screen::kRows; ++i) {
    rt::Text* row = game.servicesScreen->LeaderboardRowTexts[i];
    ASSERT_TRUE(row->gameObject().activeInHierarchy()) << i;
    // The trailing 20 is the start of the date's year. Row 0 begins "1.   30 cars   20", 17
    // characters, so its full length is 17 - 2 + 16 = 31.
    const std::string start = std::to_string(i + 1) + ".   " + std::to_string(expected[i]) + " cars   20";
    EXPECT_EQ(row->text.substr(0, start.size()), start);
    // "yyyy-MM-dd HH:mm" after the count.
    EXPECT_EQ(row->text.size(), start.size() - 2 + 16) << row->text;
  }
  EXPECT_FALSE(game.servicesScreen->LeaderboardEmptyText->gameObject().activeInHierarchy());
  // The back key closes the leaderboard and nothing under it.
  const bool barShown = game.uiControl->MainMenuBtns->activeSelf();
  game.uiControl->EscapeKeyDown();
  Frames(1);
  EXPECT_FALSE(game.servicesScreen->showing());
  // With nothing open above it the back key can collapse the menu bar, so an unchanged bar shows
  // that the leaderboard used up the press.
  EXPECT_EQ(game.uiControl->MainMenuBtns->activeSelf(), barShown);

  Press("PlayGameAchievementShow_OnClick");
  ASSERT_TRUE(game.servicesScreen->AchievementsPanel->activeInHierarchy());
  const rt::Text* title = nullptr;
  // Only an active title counts, since the scene's object list also holds hidden objects.
  for (const auto& o : scene->objects())
    if (o->name() == "AchievementsTitle" && o->activeInHierarchy()) title = o->GetComponent<rt::Text>();
  ASSERT_NE(title, nullptr) << "the achievements screen shows its title";
  EXPECT_EQ(title->text, "Achievements");
  Press("Achievements_Close");
  EXPECT_FALSE(game.servicesScreen->showing());
}

// A played championship run: the result screen posts its count.
class LeaderboardRunTest : public RunFixture {};

TEST_F(LeaderboardRunTest, TheResultScreenPostsThePlayedRunsCount) {
  Boot();
  auto scripted = std::make_unique<rt::ScriptedGameServices>();
  scripted->config().signedIn = true;
  // Taken before the move: the scene then owns the services, and the reference stays good as long
  // as the scene keeps them.
  rt::ScriptedGameServices& services = *scripted;
  scene->InstallGameServices(std::move(scripted));
  LayOut(89);
  ASSERT_TRUE(PlayUntilParkings(3));
  // Read before the run is ended, and compared as it stands because play may stop with more than
  // three cars parked.
  const int parked = MainCamera::parkingSuccessCount;
  ASSERT_GE(parked, 3);
  run().GameEnd_Set();
  // A short championship run is offered no continue: the result screen opens at once.
  if (game.continueMenu->ActiveStateGet()) game.continueMenu->GameOver_Btn_Click();
  Frames(2);
  EXPECT_EQ(services.reportedScores(), (Reports{{parked, GPGSIds::leaderboard_championship}}));
  EXPECT_EQ(Data::Unsaved_ChampionCar_Count, 0);
}

}  // namespace
