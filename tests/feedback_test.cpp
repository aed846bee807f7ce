// What a run shows the player besides the cars: the "+N" and the word of a parking, a crash's
// flash, shake and debris, the tyre smoke, and the HUD kept to the window's edges. Through
// the real scene, headless; the particles through the renderer's own particle function.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/particles.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "render/scene_particles.hpp"
#include "run/GameCar.hpp"
#include "run/GameCarCoin_Object.hpp"
#include "run/MainCamera.hpp"
#include "support/run_fixture.hpp"

namespace {

class FeedbackTest : public RunFixture {
 protected:
  void SetUp() override { Boot(); }
  int uiMask() const { return scene->interfaceCamera()->cullingMask; }
  // The shown texts of the interface, as the walk the interface is drawn with finds them.
  std::vector<const rt::Text*> ShownTexts() const {
    std::vector<const rt::Text*> out;
    struct NoState {};
    rt::VisitWidgets(*scene, uiMask(), NoState{}, [&](const rt::WidgetParts& w, NoState&) {
      if (w.text && w.rect && !w.text->text.empty() && w.text->color.a > 0.0f) out.push_back(w.text);
    });
    return out;
  }
  int ShownTextsStartingWith(char c) const {
    int n = 0;
    for (const rt::Text* t : ShownTexts()) n += t->text[0] == c;
    return n;
  }
  bool Shows(const std::string& word) const {
    for (const rt::Text* t : ShownTexts())
      if (t->text == word) return true;
    return false;
  }
  // The canvas rectangle the walk gives the shown widget of this name.
  rt::CanvasRect WalkRect(const std::string& name) const {
    rt::CanvasRect found{{-1e9f, -1e9f}, {-1e9f, -1e9f}};
    struct NoState {};
    rt::VisitWidgets(*scene, uiMask(), NoState{}, [&](const rt::WidgetParts& w, NoState&) {
      if (w.rect && w.object->name() == name) found = w.canvas;
    });
    return found;
  }
  // Lays out stage 5 with the only recorded bay at a parked car where a turn tapped now ends.
  void AimAtAParkedCar() {
    const float end = run().GameCar->gameObject().position().z + MainCamera::kTurnTravelPerSpeed * run().gameCarSpeed;
    for (const auto& slot : run().LoadCarsActive_List)
      for (GameCar* c : slot)
        if (c && std::abs(c->gameObject().position().z - end) < 4.0f) {
          for (auto& s : run().BlankPosition_List)
            for (auto& bay : s) bay = {0.0f, 0.0f, -100.0f};
          run().BlankPosition_List[0][0] = {c->gameObject().position().x, 1.0f, end};
          return;
        }
    FAIL() << "no parked car where the turn ends";
  }
  void CrashNow() {
    LayOut(5);
    AimAtAParkedCar();
    Tap();
    ASSERT_TRUE(FramesUntil([&] { return run().GameCarCrash_Bool; }, 100));
  }
};

TEST_F(FeedbackTest, AParkingPopsOneRisingFadingPlusNAndThePARKEDWordForAMoment) {
  LayOut(0);
  ASSERT_TRUE(PlayUntilParkings(1));
  const int coin = game.fishObject->FishEachCoinValue_List[0];
  // One "+N" on the whole screen, and none over the road as a world object.
  EXPECT_EQ(ShownTextsStartingWith('+'), 1);
  EXPECT_TRUE(Shows("+" + std::to_string(coin)));
  EXPECT_FALSE(run().GameCarCoin_Object->gameObject().activeInHierarchy());
  EXPECT_TRUE(Shows("PARKED"));

  // It rises while it is up, then fades, and there is only ever one; the word is gone after
  // about 0.6 s (40 frames is 0.8 s).
  const rt::CanvasRect at = WalkRect("GetCoinValue_Object");
  Frames(40);
  EXPECT_EQ(ShownTextsStartingWith('+'), 1);
  EXPECT_GT(WalkRect("GetCoinValue_Object").center().y, at.center().y + 40.0f);
  EXPECT_FALSE(Shows("PARKED"));
  Frames(15);
  EXPECT_EQ(ShownTextsStartingWith('+'), 1);
  EXPECT_LT(run().GetCoinValue_Text->color.a, 1.0f);
  Frames(6);  // 1.2 s: the run's total takes the coins
  EXPECT_EQ(ShownTextsStartingWith('+'), 0);

  // The next parking pops again from the same place, at full strength.
  ASSERT_TRUE(PlayUntilParkings(2));
  EXPECT_EQ(ShownTextsStartingWith('+'), 1);
  EXPECT_NEAR(WalkRect("GetCoinValue_Object").center().y, at.center().y, 1.0f);
  EXPECT_TRUE(Shows("PARKED"));
}

TEST_F(FeedbackTest, ACrashFlashesBrieflyShowsCRASHThrowsDebrisAndShakesTheCameraAWhile) {
  CrashNow();
  EXPECT_TRUE(Shows("CRASH"));
  EXPECT_FALSE(Shows("PARKED"));
  rt::GameObject* flash = scene->Find("Canvas/CrashFlash");
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->activeInHierarchy());
  bool debris = false;
  for (rt::GameObject* part : run().Explosion_Particle_System->gameObject().children())
    if (auto* ps = part->GetComponent<rt::ParticleSystem>())
      debris |= ps->isPlaying() && ps->kind == rt::ParticleSystem::Kind::Debris;
  EXPECT_TRUE(debris);
  // The flash is over in under 0.2 s (10 frames), the word by 0.7 s.
  Frames(10);
  EXPECT_FALSE(flash->activeInHierarchy());
  EXPECT_TRUE(Shows("CRASH"));
  Frames(25);
  EXPECT_FALSE(Shows("CRASH"));
}

TEST_F(FeedbackTest, TheShakeDecaysToNothingAndTheCameraIsExactlyWhereItsFollowPutsIt) {
  // The offset dies away: no larger than its decaying bound, zero from its end on.
  float last = 1e9f;
  for (int i = 0; i < 30; ++i) {
    const double t = i * 0.02;
    const float len = glm::length(MainCamera::CameraShake_Get(t));
    const float left = std::max(0.0, 1.0 - t / MainCamera::kShakeSeconds);
    EXPECT_LE(len, 1.2f * MainCamera::kShakeAmplitude * left * left + 1e-6f) << t;
    if (t >= MainCamera::kShakeSeconds) EXPECT_EQ(len, 0.0f) << t;
    last = len;
  }
  EXPECT_EQ(last, 0.0f);
  EXPECT_EQ(glm::length(MainCamera::CameraShake_Get(-0.1)), 0.0f);

  // In the scene: shaken by exactly the offset for the time since the crash, then not at all.
  CrashNow();
  rt::GameObject& cam = run().mainCamera->gameObject();
  int shakenFrames = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    const double since = scene->time().time - run().crashShakeAt;
    if (run().cameraShaken) {
      ++shakenFrames;
      const rt::Vec3 d = cam.position() - run().cameraUnshaken;
      EXPECT_NEAR(glm::length(d - MainCamera::CameraShake_Get(since)), 0.0f, 1e-4f) << since;
    } else {
      EXPECT_GE(since, MainCamera::kShakeSeconds - 1e-9);
    }
  }
  EXPECT_GE(shakenFrames, 15);  // 0.45 s at 50 fps, a few frames either way
  EXPECT_FALSE(run().cameraShaken);
}

TEST_F(FeedbackTest, TheShakeChangesNoOutcome) {
  // The same crash twice from the same seed, once with the shake suppressed: every car, the
  // crash and (once the shake is over) the camera end exactly alike.
  struct End {
    std::vector<rt::Vec3> cars;
    rt::Vec3 camera;
    bool crash;
    int parkings;
  };
  auto play = [&](bool shake) {
    Data::ResetStaticFields();
    MainCamera::ResetStaticFields();
    Boot(11);
    CrashNow();
    for (int i = 0; i < 60; ++i) {
      if (!shake) run().crashShakeAt = -1.0;
      Frames(1);
    }
    End e;
    for (GameCar* c : game.fishObject->Level_GameCar_List)
      if (c->gameObject().activeInHierarchy()) e.cars.push_back(c->gameObject().position());
    e.camera = run().mainCamera->gameObject().position();
    e.crash = run().GameCarCrash_Bool;
    e.parkings = MainCamera::parkingSuccessCount;
    return e;
  };
  const End shaken = play(true), still = play(false);
  EXPECT_TRUE(shaken.crash);
  EXPECT_EQ(shaken.crash, still.crash);
  EXPECT_EQ(shaken.parkings, still.parkings);
  ASSERT_EQ(shaken.cars.size(), still.cars.size());
  for (std::size_t i = 0; i < shaken.cars.size(); ++i) EXPECT_EQ(shaken.cars[i], still.cars[i]) << i;
  EXPECT_EQ(shaken.camera, still.camera);
}

TEST_F(FeedbackTest, TheHudsCornerWidgetsKeepToTheWindowsCornersAtAnyShape) {
  LayOut(0);
  Frames(1);
  struct Corner {
    const char* name;
    rt::Vec2 anchor;  // the root's corner or edge it keeps to
  };
  const Corner corners[] = {{"SpeedDown_Button", {0.0f, 0.0f}},
                            {"LineBlank_Button", {1.0f, 0.0f}},
                            {"GetCoinValue_Total_Object", {1.0f, 1.0f}},
                            {"GameCarCountTxt", {0.5f, 1.0f}}};
  // On the 720 × 1280 canvas: each one's centre this far from its corner.
  const rt::CanvasRect canvas{{0.0f, 0.0f}, rt::kCanvasSize};
  std::vector<rt::Vec2> fromCorner;
  for (const Corner& c : corners) fromCorner.push_back(WalkRect(c.name).center() - canvas.At(c.anchor));
  const rt::Vec2 popup = WalkRect("GetCoinValue_Object").center();

  struct Shape {
    const char* what;
    rt::Vec2 lo, hi;  // the window in canvas units
    rt::Vec4 inset;   // the safe area's, left, bottom, right, top
  };
  const Shape shapes[] = {
      {"landscape 16:9", {-777.8f, 0.0f}, {1497.8f, 1280.0f}, rt::Vec4{0.0f}},
      {"tall 9:21", {0.0f, -200.0f}, {720.0f, 1480.0f}, rt::Vec4{0.0f}},
      {"square", {-280.0f, 0.0f}, {1000.0f, 1280.0f}, rt::Vec4{0.0f}},
      {"tall with a notch and a bar", {0.0f, -200.0f}, {720.0f, 1480.0f}, rt::Vec4{0.0f, 40.0f, 0.0f, 90.0f}},
      {"landscape with rounded corners", {-777.8f, 0.0f}, {1497.8f, 1280.0f}, rt::Vec4{60.0f, 20.0f, 60.0f, 0.0f}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.what);
    scene->device().SetWindowArea(s.lo, s.hi);
    scene->device().SetSafeAreaInset(s.inset);
    const rt::CanvasRect root{s.lo + rt::Vec2{s.inset.x, s.inset.y}, s.hi - rt::Vec2{s.inset.z, s.inset.w}};
    EXPECT_EQ(rt::RootRect(*scene).lo, root.lo);
    EXPECT_EQ(rt::RootRect(*scene).hi, root.hi);
    for (std::size_t i = 0; i < std::size(corners); ++i) {
      const rt::Vec2 c = WalkRect(corners[i].name).center();
      EXPECT_NEAR(c.x, root.At(corners[i].anchor).x + fromCorner[i].x, 1e-3f) << corners[i].name;
      EXPECT_NEAR(c.y, root.At(corners[i].anchor).y + fromCorner[i].y, 1e-3f) << corners[i].name;
    }
    // Centred ones stay where they are (the canvas keeps its origin and units).
    EXPECT_NEAR(glm::length(WalkRect("GetCoinValue_Object").center() - popup), 0.0f, 1e-3f);
    // A press where a corner button is drawn presses it.
    const rt::Vec2 at = WalkRect("SpeedDown_Button").center();
    EXPECT_EQ(rt::HitTestWidgets(*scene, uiMask(), at).button, game.speedDownButton);
  }
  // Back to the canvas's own shape: where they were.
  scene->device().SetWindowArea({0.0f, 0.0f}, rt::kCanvasSize);
  scene->device().SetSafeAreaInset(rt::Vec4{0.0f});
  for (std::size_t i = 0; i < std::size(corners); ++i)
    EXPECT_NEAR(glm::length(WalkRect(corners[i].name).center() - canvas.At(corners[i].anchor) - fromCorner[i]), 0.0f, 1e-3f);
}

// The tyre smoke's live particles as the renderer draws them now.
std::vector<render::ParticleInstance> SmokeNow(const rt::Scene& scene, const rt::ParticleSystem& ps) {
  std::vector<render::ParticleInstance> out;
  if (!ps.isPlaying()) return out;
  const rt::GameObject& o = ps.gameObject();
  render::AppendParticles(ps, o.position(), o.forward(), scene.time().time - ps.startedAt(), out, 4096);
  return out;
}

TEST_F(FeedbackTest, TyreSmokeStaysWhereTheCarWasAndStopsWhenItParks) {
  LayOut(0);
  Frames(5);
  Tap();
  Frames(1);
  const rt::ParticleSystem& rear = *run().SkidSmoke_Particle_System;
  ASSERT_TRUE(rear.isPlaying());
  const rt::Vec3 born = rear.gameObject().position();  // where the first puff came out
  Frames(20);
  const rt::Vec3 now = rear.gameObject().position();
  ASSERT_GT(glm::length(now - born), 5.0f) << "the car has moved on";
  const std::vector<render::ParticleInstance> puffs = SmokeNow(*scene, rear);
  ASSERT_FALSE(puffs.empty());
  // The first puff: near where it was born (its own drift only), far from the emitter now.
  const rt::Vec3 first(puffs.front().center[0], puffs.front().center[1], puffs.front().center[2]);
  EXPECT_LT(glm::length(first - born), 2.0f);
  EXPECT_GT(glm::length(first - now), 4.0f);

  // Once the car has parked no puff is born, and those left are gone within their fade.
  LayOut(0);
  ASSERT_TRUE(PlayUntilParkings(1));
  Frames(1);
  const std::size_t left = SmokeNow(*scene, rear).size();
  Frames(static_cast<int>(std::ceil(rear.stopFade / 0.02f)) + 1);
  EXPECT_TRUE(SmokeNow(*scene, rear).empty()) << left << " puffs at the parking";
  EXPECT_TRUE(SmokeNow(*scene, *run().SkidSmoke_Particle_front_System).empty());
}

}  // namespace
