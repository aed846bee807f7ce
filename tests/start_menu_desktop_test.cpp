// The start menu's car list in the window (offscreen): the mouse drags it and turns it with
// the wheel, a finger drags it, and a moving pointer with no button held does nothing.
#include <SDL.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "app/desktop.hpp"
#include "boot/Data.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "menus/UI_Control.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/scroll_view.hpp"
#include "platform/widgets.hpp"
#include "support/temp_dir.hpp"

namespace {

// Drives the whole desktop app through SDL's own event queue, so the translation from window
// events to list scrolling is under test too. Each test starts from the menu opened with the list
// at offset 0, takes an entry's centre in canvas units, and converts it to window coordinates for
// the events it pushes. Pushed events take effect only when the app is stepped, so each push is
// followed by a step before anything is checked.
class StartMenuDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before Open, since SDL reads its driver choice from the environment when it initialises.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Options o;
    o.dataDir = dir.path();
    o.seed = 3;
    std::string error;
    ASSERT_TRUE(app.Open(o, error)) << error;
    Steps(1);
    // The start menu open with every car unlocked, the list at its left end.
    if (UI_Control* hub = app.game().uiControl; hub && hub->SplashStartPanel) hub->SplashStartPanel->SetActive(false);
    // Assigned before the menu opens, because opening works out the entries' locks from this
    // level.
    Data::fishLevel = 89;
    menu().Splash_Start_Menu_SetActive();
    menu().ScrolPosition_Set(0);
    Steps(1);
  }
  void Steps(int n) {
    // A failed ASSERT here leaves only this helper; the calling test runs on.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(app.Step());
  }
  // SDL_PushEvent returns 1 when queued, 0 when filtered out and a negative value on error, so a
  // filtered event fails as well.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  Game_Start_Menu& menu() { return *app.game().startMenu; }
  rt::ScrollRect& list() { return *menu().ScrollViewScrollRect; }
  rt::Vec2 EntryCentre(int level) {
    return menu().MyCar_Button_List[level]->gameObject().GetComponent<rt::RectTransform>()->Rect().center();
  }
  void Button(Uint32 type, rt::Vec2 canvas) {
    const rt::Vec2 w = app.CanvasToWindow(canvas);
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    // The cast drops the fraction of a pixel, which is why drag distances are checked with a
    // tolerance.
    e.button.x = static_cast<int>(w.x);
    e.button.y = static_cast<int>(w.y);
    Push(e);
  }
  void Motion(rt::Vec2 canvas, bool held) {
    const rt::Vec2 w = app.CanvasToWindow(canvas);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    e.motion.x = static_cast<int>(w.x);
    e.motion.y = static_cast<int>(w.y);
    Push(e);
  }
  void Finger(Uint32 type, rt::Vec2 canvas) {
    const rt::Vec2 w = app.CanvasToWindow(canvas);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &ww, &wh);
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    // SDL gives finger positions as fractions of the window, 0 to 1, not in pixels.
    e.tfinger.x = w.x / static_cast<float>(ww);
    e.tfinger.y = w.y / static_cast<float>(wh);
    Push(e);
  }

  // Declared before the app so that it is destroyed after it: the data directory outlives its
  // user.
  TempDir dir;
  DesktopApp app;
};

TEST_F(StartMenuDesktopTest, TheMouseDragsTheListAndTheDragClicksNothing) {
  const rt::Vec2 from = EntryCentre(3);
  // Moving over the list with no button held is not a drag.
  for (int i = 1; i <= 4; ++i) {
    Motion(from - rt::Vec2{40.0f * i, 0.0f}, false);
    Steps(1);
  }
  EXPECT_FLOAT_EQ(list().scrollOffset(), 0.0f);
  Button(SDL_MOUSEBUTTONDOWN, from);
  Steps(1);
  for (int i = 1; i <= 5; ++i) {
    Motion(from - rt::Vec2{40.0f * i, 0.0f}, true);
    Steps(1);
  }
  EXPECT_TRUE(list().dragging());
  // The pointer ends 5 * 40 = 200 units left of the press, yet the list is expected to move 160,
  // one 40 unit move less.
  EXPECT_NEAR(list().scrollOffset(), 160.0f, 3.0f);  // window pixels round the canvas points
  Steps(30);
  Button(SDL_MOUSEBUTTONUP, from - rt::Vec2{200.0f, 0.0f});
  Steps(1);
  EXPECT_FALSE(list().dragging());
  // Every entry is unlocked, so a click on one would have replaced the 89 shown at opening.
  EXPECT_EQ(menu().nowSettedLevelNum, 89);  // nothing clicked
}

TEST_F(StartMenuDesktopTest, TheWheelOverTheListStepsIt) {
  const rt::Vec2 w = app.CanvasToWindow(EntryCentre(4));
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -1;  // towards the player
  e.wheel.preciseY = -1.0f;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  // The wheel event carries its own pointer position, so no motion event is needed first.
  e.wheel.mouseX = static_cast<Sint32>(w.x);
  e.wheel.mouseY = static_cast<Sint32>(w.y);
  Push(e);
  Steps(1);
  EXPECT_FLOAT_EQ(list().scrollOffset(), list().wheelStep);
  // Turned away from the player, over the preview: the list stays.
  const rt::Vec2 top = app.CanvasToWindow({300.0f, 900.0f});
  // An upward turn would bring the list back towards 0 if it were applied, so an unchanged offset
  // shows it was ignored.
  e.wheel.y = 1;
  e.wheel.preciseY = 1.0f;
  e.wheel.mouseX = static_cast<Sint32>(top.x);
  e.wheel.mouseY = static_cast<Sint32>(top.y);
  Push(e);
  Steps(1);
  EXPECT_FLOAT_EQ(list().scrollOffset(), list().wheelStep);
}

TEST_F(StartMenuDesktopTest, AFingerDragsTheList) {
  const rt::Vec2 from = EntryCentre(5);
  Finger(SDL_FINGERDOWN, from);
  Steps(1);
  for (int i = 1; i <= 5; ++i) {
    Finger(SDL_FINGERMOTION, from - rt::Vec2{40.0f * i, 0.0f});
    Steps(1);
  }
  EXPECT_NEAR(list().scrollOffset(), 160.0f, 3.0f);
  Steps(30);
  Finger(SDL_FINGERUP, from - rt::Vec2{200.0f, 0.0f});
  Steps(1);
  EXPECT_FALSE(list().dragging());
  EXPECT_EQ(menu().nowSettedLevelNum, 89);
}

}  // namespace
