// The game in a window (offscreen, so no display is needed): injected input reaches the run
// the way a player's does, and the program's window mode runs end to end.
#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "app/desktop.hpp"
#include "boot/Data.hpp"
#include "menus/UI_Control.hpp"
#include "platform/preferences.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "run/MainCamera.hpp"
#include "support/process.hpp"
#include "support/temp_dir.hpp"

namespace {

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Options o;
    o.dataDir = dir.path();
    o.level = 5;
    o.seed = 3;
    std::string error;
    ASSERT_TRUE(app.Open(o, error)) << error;
    Steps(3);  // the boot, then the stage laid out as the go button does
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(app.Step());
  }
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Click(rt::Vec2 canvas) {
    const rt::Vec2 w = app.CanvasToWindow(canvas);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<int>(w.x);
    e.button.y = static_cast<int>(w.y);
    Push(e);
    Steps(1);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    Push(e);
    Steps(1);
  }
  void Key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.state = SDL_PRESSED;
    Push(e);
    Steps(1);
  }
  MainCamera& run() { return *app.game().mainCamera; }

  TempDir dir;
  DesktopApp app;
};

TEST_F(DesktopTest, AClickOnAnItemButtonUsesItAndDoesNotTurnTheCar) {
  rt::Button* button = app.game().speedDownButton;
  ASSERT_NE(button, nullptr);
  const int before = Data::SpeedDown_Count;
  Click(button->gameObject().GetComponent<rt::RectTransform>()->Rect().center());
  EXPECT_EQ(Data::SpeedDown_Count, before - 1);
  EXPECT_GT(run().SpeedDown_LeftTime, 0.0f);
  EXPECT_FALSE(run().GameCarTurn_Bool);
}

TEST_F(DesktopTest, AClickOnTheRoadOrSpaceTurnsTheCar) {
  Click({360.0f, 600.0f});
  EXPECT_TRUE(run().GameCarTurn_Bool);
  run().Load_First_Set(5, false);
  Steps(1);
  ASSERT_FALSE(run().GameCarTurn_Bool);
  Key(SDLK_SPACE);
  EXPECT_TRUE(run().GameCarTurn_Bool);
}

TEST_F(DesktopTest, EscapeReachesTheBackKey) {
  const int before = app.game().uiControl->escapeKeyDowns;
  Key(SDLK_ESCAPE);
  Key(SDLK_AC_BACK);
  EXPECT_EQ(app.game().uiControl->escapeKeyDowns, before + 2);
  EXPECT_FALSE(run().GameCarTurn_Bool);
}

TEST_F(DesktopTest, LosingFocusPausesAndSavesAndTheGameStandsStill) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
  Steps(1);
  // The pause hook saved the profile.
  EXPECT_TRUE(rt::Preferences(dir.path() + "/files/prefs.sqlite3").HasKey("Tessaline"));
  const float z = run().GameCarPosition.z;
  Steps(5);
  EXPECT_EQ(run().GameCarPosition.z, z);
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(e);
  Steps(2);
  EXPECT_GT(run().GameCarPosition.z, z);
}

TEST_F(DesktopTest, ClosingTheWindowQuitsAndSaves) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  EXPECT_FALSE(app.Step());
  EXPECT_EQ(app.Close(), 0);
  EXPECT_TRUE(app.scene().quitHooksRan());
}

TEST(DesktopLandscape, TheHudKeepsToTheWindowsCornersAndAClickThereLandsOnIt) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TempDir dir;
  Options o;
  o.dataDir = dir.path();
  o.level = 5;
  o.seed = 3;
  o.windowWidth = 960;  // 16:9, screen units (the offscreen drawable is as large)
  o.windowHeight = 540;
  DesktopApp app;
  std::string error;
  ASSERT_TRUE(app.Open(o, error)) << error;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.Step());
  // The root is the whole window in canvas units: 1280 high, wider than 720 on both sides.
  const rt::CanvasRect root = rt::RootRect(app.scene());
  EXPECT_NEAR(root.lo.y, 0.0f, 1e-3f);
  EXPECT_NEAR(root.hi.y, 1280.0f, 1e-3f);
  EXPECT_NEAR(root.lo.x, 360.0f - 1280.0f * 960.0f / 540.0f * 0.5f, 0.01f);
  EXPECT_NEAR(root.hi.x, 360.0f + 1280.0f * 960.0f / 540.0f * 0.5f, 0.01f);
  // The slow-down button sits as far from the window's bottom-left corner as it does in a
  // portrait window (35 and 55 units to its rectangle), and a click there uses it.
  rt::Button* button = app.game().speedDownButton;
  const rt::CanvasRect r = button->gameObject().GetComponent<rt::RectTransform>()->Rect();
  EXPECT_NEAR(r.lo.x - root.lo.x, 35.0f, 1e-3f);
  EXPECT_NEAR(r.lo.y - root.lo.y, 55.0f, 1e-3f);
  const rt::Vec2 w = app.CanvasToWindow(r.center());
  EXPECT_LT(w.x, 100.0f);  // near the window's left edge (window units, from the top left)
  EXPECT_GT(w.y, 440.0f);
  const int before = Data::SpeedDown_Count;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = static_cast<int>(w.x);
  e.button.y = static_cast<int>(w.y);
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  ASSERT_TRUE(app.Step());
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(Data::SpeedDown_Count, before - 1);
  EXPECT_FALSE(app.game().mainCamera->GameCarTurn_Bool);
}

TEST(DesktopProgram, WritesTheScreenshotOfTheLastFrame) {
  TempDir dir;
  const std::string shot = dir.path() + "/shot.png";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string out, err;
  ASSERT_EQ(RunToEnd({LUNAMERE_BIN, "--data-dir", dir.path(), "--level", "12", "--frames", "40", "--seed", "1", "--screenshot", shot},
                     &out, &err),
            0)
      << err;
  std::ifstream png(shot, std::ios::binary);
  ASSERT_TRUE(png);
  char magic[8] = {};
  png.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  png.seekg(0, std::ios::end);
  EXPECT_GT(png.tellg(), 10000);  // a real picture, not a blank one
}

TEST(DesktopProgram, SigtermQuitsCleanlyAndSaves) {
  TempDir dir;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Child game({LUNAMERE_BIN, "--data-dir", dir.path(), "--seed", "1"});
  for (int i = 0; i < 300 && !std::filesystem::is_directory(dir.path() + "/Tessaline"); ++i) SDL_Delay(10);
  SDL_Delay(200);
  kill(game.pid(), SIGTERM);
  const int status = game.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << game.err();
  EXPECT_EQ(WEXITSTATUS(status), 0) << game.err();
  EXPECT_TRUE(rt::Preferences(dir.path() + "/files/prefs.sqlite3").HasKey("Tessaline"));
}

// The window's quit ends the process without tearing the window and the libraries down, but
// only after every store is closed (no SQLite journal is left beside one) and the folder's
// lock is freed: the next game starts on the same folder at once and loads the profile.
TEST(DesktopProgram, QuittingClosesTheStoresAndFreesTheFolder) {
  TempDir dir;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    std::string out, err;
    ASSERT_EQ(RunToEnd({LUNAMERE_BIN, "--data-dir", dir.path(), "--frames", "5", "--seed", "1"}, &out, &err), 0) << err;
    EXPECT_NE(out.find("\"loaded\":true"), std::string::npos) << out;
    EXPECT_NE(out.find("\"stored\":{"), std::string::npos) << "the summary line is written out whole: " << out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      EXPECT_FALSE(name.ends_with("-wal") || name.ends_with("-journal") || name.ends_with("-shm")) << e.path();
    }
  }
  EXPECT_TRUE(rt::Preferences(dir.path() + "/files/prefs.sqlite3").HasKey("Tessaline"));
}

TEST(DesktopProgram, WithoutADisplayItSaysHowToRunHeadless) {
  TempDir dir;
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  std::string err;
  EXPECT_EQ(RunToEnd({LUNAMERE_BIN, "--data-dir", dir.path()}, nullptr, &err), 1);
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

}  // namespace
