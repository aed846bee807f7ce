#include "support/run_fixture.hpp"

#include "app/road_tap.hpp"
#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "menus/Game_Result_Menu.hpp"
#include "menus/UI_Control.hpp"
#include "run/MainCamera.hpp"

void RunFixture::Boot(std::uint64_t seed) {
  Build(seed);
  Frames(1);
  // The player touches the splash panel and goes straight on to the road.
  game.uiControl->SplashStartPanel_OnClick();
  bot = std::make_unique<Autopilot>(*scene, *game.mainCamera, *game.fishObject, 0.0f, 99);
}

void RunFixture::LayOut(int level, bool continued) {
  // The go button is reached through the start menu, after the last run's end screens.
  game.continueMenu->SetActiveFalse();
  game.resultMenu->SetActiveFalse();
  game.mainCamera->Load_First_Set(level, continued);
}

void RunFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) scene->Frame(frameSeconds);
}

void RunFixture::Tap() { TapRoad(scene->input()); }

MainCamera& RunFixture::run() { return *game.mainCamera; }

bool RunFixture::FramesUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

bool RunFixture::PlayUntilParkings(int count, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (MainCamera::parkingSuccessCount >= count) return true;
    if (run().GameCarCrash_Bool) return false;
    bot->BeforeFrame();
    Frames(1);
  }
  return MainCamera::parkingSuccessCount >= count;
}
