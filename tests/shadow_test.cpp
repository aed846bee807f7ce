// Every car's blob shadow, headless: it lies under the car on the road, turns with it
// through a turn, and fades as a crashed car is thrown up. It is only a look: the cars keep
// their one collider and the run's physics is the same (the golden runs compare outcomes).
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/blob_shadow.hpp"
#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "run/GameCar.hpp"
#include "run/MainCamera.hpp"
#include "support/run_fixture.hpp"

namespace {

class ShadowTest : public RunFixture {
 protected:
  void SetUp() override { Boot(); }

  std::vector<GameCar*> ShownCars() {
    std::vector<GameCar*> cars{run().GameCar};
    for (const auto& slot : run().LoadCarsActive_List)
      for (GameCar* c : slot)
        if (c && c != run().GameCar && c->gameObject().activeInHierarchy()) cars.push_back(c);
    return cars;
  }
  // Clears every recorded bay, then records one where a parked car stands at the end of a
  // turn tapped now, so the turn runs into it.
  void AimAtAParkedCar() {
    const float end = run().GameCar->gameObject().position().z + 0.3834f * run().gameCarSpeed;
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
  // The car's heading on the ground, radians about y.
  static float Heading(const rt::GameObject& o) {
    const rt::Vec3 f = o.forward();
    return std::atan2(f.x, f.z);
  }
};

// Standing on the road, each car's shadow is centred under it at full darkness, its length
// along the car; through the tapped turn the driving car's shadow spins with it.
TEST_F(ShadowTest, UnderEveryCarAndTurningWithIt) {
  LayOut(5);
  Frames(5);
  const std::vector<GameCar*> cars = ShownCars();
  ASSERT_GE(cars.size(), 6u);
  for (const GameCar* car : cars) {
    SCOPED_TRACE(car->gameObject().name());
    const rt::GameObject& o = car->gameObject();
    const auto* shadow = o.GetComponent<rt::BlobShadow>();
    ASSERT_NE(shadow, nullptr);
    // Only a look: the car's one collider is its box, the same size as the car.
    int colliders = 0;
    for (const auto& c : o.components()) colliders += dynamic_cast<const rt::BoxCollider*>(c.get()) != nullptr;
    EXPECT_EQ(colliders, 1);
    const auto* box = o.GetComponent<rt::BoxCollider>();
    ASSERT_NE(box, nullptr);
    rt::BlobFootprint f;
    ASSERT_TRUE(shadow->Footprint(f));
    EXPECT_NEAR(f.centre.x, o.position().x, 1e-4f);
    EXPECT_NEAR(f.centre.z, o.position().z, 1e-4f);
    EXPECT_FLOAT_EQ(f.centre.y, 0.0f) << "on the road's surface";
    EXPECT_FLOAT_EQ(f.darkness, shadow->opacity);
    // Wider and longer than the car, so it shows round the body from above.
    EXPECT_GT(2.0f * glm::length(f.along), box->size.z);
    EXPECT_GT(2.0f * glm::length(f.across), box->size.x);
    const rt::Vec3 fwd = o.forward();
    EXPECT_NEAR(glm::dot(glm::normalize(f.along), glm::normalize(rt::Vec2(fwd.x, fwd.z))), 1.0f, 1e-4f);
  }

  // The turn spins the car through half a turn while it slides into its bay.
  GameCar& car = *run().GameCar;
  const float start = Heading(car.gameObject());
  float turned = 0.0f, last = start;
  Tap();
  for (int i = 0; i < 80; ++i) {
    Frames(1);
    const rt::GameObject& o = car.gameObject();
    rt::BlobFootprint f;
    ASSERT_TRUE(car.gameObject().GetComponent<rt::BlobShadow>()->Footprint(f)) << "frame " << i;
    EXPECT_NEAR(f.centre.x, o.position().x, 1e-4f) << "frame " << i;
    EXPECT_NEAR(f.centre.z, o.position().z, 1e-4f) << "frame " << i;
    const float h = Heading(o), shadowHeading = std::atan2(f.along.x, f.along.y);
    EXPECT_NEAR(std::remainder(shadowHeading - h, 6.2831853f), 0.0f, 1e-3f) << "frame " << i;
    turned += std::abs(std::remainder(h - last, 6.2831853f));
    last = h;
  }
  EXPECT_GT(turned, 2.8f) << "the car and its shadow spun through about half a turn";
}

// A crash throws cars up: a thrown car's shadow weakens and spreads as it rises, is gone
// above the fade height, and is back at full darkness once the car lies on the road again.
TEST_F(ShadowTest, FadesAsACrashedCarIsThrownUp) {
  LayOut(5);
  AimAtAParkedCar();
  Tap();
  ASSERT_TRUE(FramesUntil([&] { return run().GameCarCrash_Bool; }, 100));
  std::vector<GameCar*> crashed;
  for (GameCar* c : ShownCars())
    if (!c->carRigidbody->isKinematic()) crashed.push_back(c);
  ASSERT_GE(crashed.size(), 2u) << "the driving car and the one it struck";
  int fading = 0, gone = 0;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    for (const GameCar* c : crashed) {
      const auto& shadow = *c->gameObject().GetComponent<rt::BlobShadow>();
      const float rise = c->gameObject().position().y - shadow.groundY - shadow.restHeight;
      rt::BlobFootprint f;
      const bool shown = shadow.Footprint(f);
      if (rise >= shadow.fadeHeight) {
        EXPECT_FALSE(shown) << "frame " << i << ", risen " << rise;
        ++gone;
      } else if (rise > 0.2f) {
        ASSERT_TRUE(shown) << "frame " << i << ", risen " << rise;
        EXPECT_LT(f.darkness, shadow.opacity * (1.0f - 0.2f / shadow.fadeHeight) + 1e-4f);
        EXPECT_GT(2.0f * glm::length(f.along), shadow.size.y) << "spread";
        ++fading;
      } else if (shown && rise >= 0.0f) {
        EXPECT_GT(f.darkness, shadow.opacity * 0.9f);
      }
    }
  }
  EXPECT_GT(fading, 10) << "no crashed car was thrown up (" << gone << " frames above the fade height)";
}

}  // namespace
