// A car that parked stands where its turn left it: taps early and late around the perfect
// moment, at 30, 50 and 144 frames per second, through the real scene and real Bullet. The
// turning car is moved by the program while its body is dynamic; what gravity and the road
// build up in its body during the turn must not carry it on once the turn is over, into its
// neighbour (a crash after the parking was counted, which loses a stage already won).
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "content/RoadPieces.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "menus/Game_Result_Menu.hpp"
#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "run/GameCar.hpp"
#include "run/MainCamera.hpp"
#include "support/run_fixture.hpp"

namespace {

// A turn carries the car this many seconds' worth of its speed along the road, as the run's
// turn does; a tap that many units before a bay ends the turn centred on it.
constexpr float kTurnTravelPerSpeed = 0.3834f;
// How long a parked car is watched, seconds: past the next car's start (0.9 s) and long
// enough for anything its body kept from the turn to show.
constexpr float kWatchSeconds = 1.5f;
// How far a parked car may slide, world units: the horizontal movement of its body's centre.
// It ends its spin leaning 9° with one side sunk into the road, and the road puts it back on
// its wheels; that changes its height and lean (and moves the object's origin, which lies
// below the centre, sideways by up to about 0.15) but barely moves the body along the road.
constexpr float kSlide = 0.1f;
// The lean sinks the car up to about 0.2 into the road. With an end of the car that close to
// the joint between two road pieces, the end face of the neighbouring piece is nearer than
// its top, so the road pushes the car along the road by up to that depth as well.
constexpr float kJointReach = 0.25f;
constexpr float kSlideAtJoint = 0.3f;
// How far its heading may turn, degrees.
constexpr float kHeadingDeg = 1.0f;

float HeadingDeg(const rt::Quat& q) {
  const rt::Vec3 f = rt::Forward(q);
  return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

// Where the body of a car with its object at `pos`, turned by `rot`, stands on the road: the
// horizontal position of its collider's centre.
rt::Vec2 Footprint(const GameCar& car, rt::Vec3 pos, rt::Quat rot) {
  const rt::Vec3 c = pos + rot * car.gameObject().GetComponent<rt::BoxCollider>()->center;
  return {c.x, c.z};
}

class ParkingTest : public RunFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    frameSeconds = 1.0f / static_cast<float>(GetParam());
    Boot(7);
  }

  int FramesFor(float seconds) const { return static_cast<int>(std::ceil(seconds / frameSeconds)); }
  // The run's end has reached its screens: the continue offer, or the result screen.
  bool offerShown() { return game.continueMenu->gameObject().activeSelf() || game.resultMenu->gameObject().activeSelf(); }

  // Lays out `level` with three parkings left to win it (the last three of a long stage).
  void LayOutLastThree(int level) {
    LayOut(level);
    if (MainCamera::parkingTargetFullCount > 3) {
      MainCamera::parkingSuccessCount = MainCamera::parkingTargetFullCount - 3;
      LayOut(level, true);
    }
    filledBays_.clear();
  }

  // Drives on and taps `offset` seconds after the moment that ends the turn centred on the
  // nearest free bay still in reach (negative: before it), at the frame closest to that
  // moment, as the bot does. False when no such bay came within `maxSeconds`.
  bool TapOff(float offset, float maxSeconds) {
    for (int i = 0; i < FramesFor(maxSeconds); ++i) {
      const float speed = run().gameCarSpeed;
      const float z = run().GameCarPosition.z;
      const float halfStep = 0.5f * speed * frameSeconds;
      float bayZ = 0.0f, tapZ = 0.0f;
      bool found = false;
      for (const auto& slot : run().BlankPosition_List)
        for (const rt::Vec3& bay : slot) {
          if (!(bay.z > 0.0f) || (found && bay.z >= bayZ)) continue;
          const bool filled = std::any_of(filledBays_.begin(), filledBays_.end(),
                                          [&](float f) { return std::abs(f - bay.z) < 1.0f; });
          const float tap = bay.z - kTurnTravelPerSpeed * speed + offset * speed;
          if (filled || tap < z - halfStep || bot->TurnSideAt(tap) != (bay.x > 0.0f ? 1 : -1)) continue;
          found = true;
          bayZ = bay.z;
          tapZ = tap;
        }
      if (found && z >= tapZ - halfStep) {
        Tap();
        filledBays_.push_back(bayZ);
        return true;
      }
      Frames(1);
    }
    return false;
  }

  // Distance along the road from the nearer end of the car's collider to the nearest joint
  // between two road pieces.
  float EndToJoint(const GameCar& car) const {
    const float z = car.gameObject().position().z;
    const float half = 0.5f * car.gameObject().GetComponent<rt::BoxCollider>()->size.z;
    float best = 1e9f;
    for (const rt::GameObject* piece : game.mainCamera->LoadActive_List) {
      if (!piece) continue;
      for (float joint : {piece->position().z - 0.5f * content::kRoadPieceLength,
                          piece->position().z + 0.5f * content::kRoadPieceLength})
        for (float end : {z - half, z + half}) best = std::min(best, std::abs(end - joint));
    }
    return best;
  }

  std::vector<float> filledBays_;  // bays this run parked in: they stay recorded
};

TEST_P(ParkingTest, AParkedCarStaysWhereItStoppedAndTheLastParkingWinsTheStage) {
  struct Case {
    int level;
    std::vector<int> offsetsMs;  // tap timing errors: positive is late
  };
  // About ±200 ms of room at stage 0's 30 units/s, ±100 ms at stage 88's 60; these stay well
  // inside it, also after rounding to a frame (±17 ms at 30 fps).
  const Case cases[] = {
      {0, {-120, -80, -40, 0, 40, 80, 120}},
      {88, {-50, -35, -20, 0, 20, 35, 50}},
  };
  for (const Case& c : cases)
    for (int ms : c.offsetsMs) {
      SCOPED_TRACE(testing::Message() << GetParam() << " fps, stage " << c.level << ", tap " << ms << " ms off");
      LayOutLastThree(c.level);
      for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(testing::Message() << "parking " << k + 1 << " of the last three");
        const int before = MainCamera::parkingSuccessCount;
        ASSERT_TRUE(TapOff(ms / 1000.0f, 30.0f)) << "no free bay in reach";
        ASSERT_TRUE(FramesUntil([&] { return MainCamera::parkingSuccessCount > before || run().GameCarCrash_Bool; },
                                FramesFor(2.0f)));
        GameCar* parked = run().GameCar;
        ASSERT_EQ(MainCamera::parkingSuccessCount, before + 1);
        ASSERT_FALSE(parked->crashed) << "the turn itself touched something";
        const bool last = k == 2;
        ASSERT_EQ(MainCamera::GameCarSuccess_Bool, last);

        // Where the turn left it: the position the program last gave the car (its lean is the
        // one of the end of the spin, after the frame's physics step).
        const rt::GameObject& car = parked->gameObject();
        const rt::Vec2 stop = Footprint(*parked, run().GameCarPosition, car.rotation());
        const float heading = HeadingDeg(car.rotation());
        const float bound = EndToJoint(*parked) < kJointReach ? kSlideAtJoint : kSlide;
        float slid = 0.0f, turned = 0.0f;
        for (int f = 0; f < FramesFor(kWatchSeconds); ++f) {
          Frames(1);
          ASSERT_FALSE(parked->crashed) << "a crash " << (f + 1) * frameSeconds << " s after the parking";
          ASSERT_FALSE(run().GameCarCrash_Bool);
          slid = std::max(slid, glm::length(Footprint(*parked, car.position(), car.rotation()) - stop));
          const float d = std::abs(HeadingDeg(car.rotation()) - heading);
          turned = std::max(turned, std::min(d, 360.0f - d));
        }
        EXPECT_LE(slid, bound) << "world units slid after the parking";
        EXPECT_LE(turned, kHeadingDeg) << "degrees turned after the parking";
      }
      // The stage is won and stays won until the run ends, 3 s after its last parking.
      ASSERT_TRUE(FramesUntil([&] { return offerShown(); }, FramesFor(3.0f - kWatchSeconds + 0.5f)));
      EXPECT_TRUE(MainCamera::GameCarSuccess_Bool);
      EXPECT_FALSE(run().GameCarCrash_Bool);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ParkingTest, ::testing::Values(30, 50, 144),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
