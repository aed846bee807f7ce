// The physics layer through a real Scene and real Bullet: which pairs raise contacts, mode
// switches, supports that go away, explosions, and collider set-up.
#include "platform/physics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "support/temp_dir.hpp"

namespace {

using rt::Vec3;

// Records every contact start its object receives; optionally reacts to it.
class Recorder : public rt::Component {
 public:
  std::vector<rt::Collision> hits;
  std::function<void(const rt::Collision&)> onHit;
  void OnCollisionEnter(const rt::Collision& c) override {
    hits.push_back(c);
    if (onHit) onHit(c);
  }
};

// Sets the object's world position before each fixed step, like the game's turn code does.
class Driver : public rt::Component {
 public:
  std::function<void(rt::GameObject&)> move;
  void FixedUpdate() override { move(gameObject()); }
};

enum class Kind { Static, Kinematic, Dynamic };

struct Box {
  rt::GameObject* obj;
  rt::BoxCollider* collider;
  rt::RigidBody* rb;  // null for a static collider
  Recorder* rec;
  float y() const { return obj->position().y; }
};

class World {
 public:
  World() : scene_(rt::SceneConfig{tmp_.path(), 1}) {}

  Box Add(const std::string& name, Kind kind, Vec3 pos, Vec3 size = Vec3(1.0f), bool gravity = true) {
    rt::GameObject& o = scene_.CreateObject(name);
    o.SetPosition(pos);
    Box b{&o, &o.AddComponent<rt::BoxCollider>(), nullptr, &o.AddComponent<Recorder>()};
    b.collider->size = size;
    if (kind != Kind::Static) {
      b.rb = &o.AddComponent<rt::RigidBody>();
      b.rb->SetKinematic(kind == Kind::Kinematic);
      b.rb->SetUseGravity(gravity);
    }
    return b;
  }
  // A 40 × 1 × 40 static slab whose top is at y = 0.
  Box Ground() { return Add("ground", Kind::Static, Vec3(0, -0.5f, 0), Vec3(40, 1, 40)); }

  void Run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / rt::Time::kFixedDeltaTime));
    for (int i = 0; i < frames; ++i) scene_.Frame(rt::Time::kFixedDeltaTime);
  }
  rt::Scene& scene() { return scene_; }

 private:
  TempDir tmp_;
  rt::Scene scene_;
};

TEST(PhysicsContacts, KinematicAndStaticPairsNeverTouchEvenWhenOverlapping) {
  struct Case {
    const char* name;
    Kind other;
  };
  for (const Case& c : {Case{"kinematic-kinematic", Kind::Kinematic}, Case{"kinematic-static", Kind::Static}}) {
    SCOPED_TRACE(c.name);
    World w;
    Box a = w.Add("a", Kind::Kinematic, Vec3(0, 3, 0));
    Box b = w.Add("b", c.other, Vec3(0.3f, 3, 0), Vec3(2));
    // Sweep the kinematic box through the other one as well as leaving them overlapped.
    float x = -2.0f;
    a.obj->AddComponent<Driver>().move = [&x](rt::GameObject& o) { o.SetPosition(Vec3(x += 0.05f, 3, 0)); };
    w.Run(1.0f);
    EXPECT_EQ(w.scene().physics().bodyCount(), 2);
    EXPECT_TRUE(a.rb->inWorld());
    EXPECT_TRUE(a.rec->hits.empty());
    EXPECT_TRUE(b.rec->hits.empty());
    EXPECT_FLOAT_EQ(a.y(), 3.0f);  // a kinematic body never falls
  }
}

TEST(PhysicsContacts, DynamicMeetingKinematicRaisesOneStartOnBothObjects) {
  // The dynamic box starts at x = 0, the kinematic one at x = 3; both 1 m cubes, no gravity,
  // so they touch once the gap of 2 m closes.
  struct Case {
    const char* name;
    std::function<void(Box& dyn, Box& kin)> setUp;
  };
  const std::vector<Case> cases = {
      {"dynamic given a velocity", [](Box& d, Box&) { d.rb->SetVelocity(Vec3(3, 0, 0)); }},
      {"dynamic object pushed in by the game every step",
       [](Box& d, Box&) {
         d.obj->AddComponent<Driver>().move = [](rt::GameObject& o) {
           o.SetPosition(Vec3(std::min(o.position().x + 0.06f, 2.2f), 0, 0));
         };
       }},
      {"kinematic swept in with MovePosition",
       [](Box&, Box& k) {
         k.obj->AddComponent<Driver>().move = [&k](rt::GameObject& o) {
           k.rb->MovePosition(Vec3(std::max(o.position().x - 0.06f, 0.8f), 0, 0));
         };
       }},
      {"kinematic object moved in by the game",
       [](Box&, Box& k) {
         k.obj->AddComponent<Driver>().move = [](rt::GameObject& o) {
           o.SetPosition(Vec3(std::max(o.position().x - 0.06f, 0.8f), 0, 0));
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Box dyn = w.Add("dynamic", Kind::Dynamic, Vec3(0, 0, 0), Vec3(1), /*gravity=*/false);
    Box kin = w.Add("kinematic", Kind::Kinematic, Vec3(3, 0, 0));
    c.setUp(dyn, kin);
    float dynX = 0, kinX = 0;  // where the boxes were when the start was delivered
    dyn.rec->onHit = [&](const rt::Collision&) {
      dynX = dyn.obj->position().x;
      kinX = kin.obj->position().x;
    };
    w.Run(2.0f);

    ASSERT_EQ(dyn.rec->hits.size(), 1u);
    ASSERT_EQ(kin.rec->hits.size(), 1u);
    const rt::Collision& toDyn = dyn.rec->hits[0];
    const rt::Collision& toKin = kin.rec->hits[0];
    EXPECT_EQ(toDyn.gameObject, kin.obj);
    EXPECT_EQ(toDyn.rigidbody, kin.rb);
    EXPECT_EQ(toKin.gameObject, dyn.obj);
    EXPECT_EQ(toKin.rigidbody, dyn.rb);
    // Where the faces meet (dynamic's +x face, kinematic's −x face), on their shared height.
    EXPECT_NEAR(toDyn.point.x, 0.5f * ((dynX + 0.5f) + (kinX - 0.5f)), 0.1f);
    EXPECT_NEAR(toDyn.point.y, 0.0f, 0.51f);
    EXPECT_EQ(toDyn.point, toKin.point);
    // Each receiver's normal points from the other object towards it.
    EXPECT_LT(toDyn.normal.x, -0.9f);
    EXPECT_GT(toKin.normal.x, 0.9f);
  }
}

TEST(PhysicsContacts, BodyThatLeavesAndComesBackStartsAgain) {
  World w;
  // The box is made first and re-added later, so Bullet sees the pair in both orders.
  Box box = w.Add("box", Kind::Dynamic, Vec3(0, 1, 0));
  Box ground = w.Ground();
  auto expectFromGround = [&](std::size_t i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(box.rec->hits[i].gameObject, ground.obj);
    EXPECT_EQ(box.rec->hits[i].rigidbody, nullptr);  // the ground has no body
    EXPECT_EQ(ground.rec->hits[i].rigidbody, box.rb);
    EXPECT_GT(box.rec->hits[i].normal.y, 0.9f);  // the ground pushes the box up
    EXPECT_LT(ground.rec->hits[i].normal.y, -0.9f);
    EXPECT_NEAR(box.rec->hits[i].point.y, 0.0f, 0.05f);
  };
  w.Run(1.5f);
  ASSERT_EQ(box.rec->hits.size(), 1u);
  ASSERT_EQ(ground.rec->hits.size(), 1u);
  expectFromGround(0);

  box.obj->SetActive(false);
  w.Run(0.1f);
  EXPECT_FALSE(box.rb->inWorld());
  EXPECT_EQ(w.scene().physics().bodyCount(), 1);
  box.obj->SetActive(true);
  w.Run(0.5f);
  EXPECT_TRUE(box.rb->inWorld());
  ASSERT_EQ(box.rec->hits.size(), 2u);
  ASSERT_EQ(ground.rec->hits.size(), 2u);
  expectFromGround(1);
  EXPECT_NEAR(box.y(), 0.5f, 0.05f);
}

TEST(PhysicsContacts, ReceiverHiddenByTheOtherHandlerGetsNothing) {
  World w;
  w.Ground();
  Box a = w.Add("a", Kind::Dynamic, Vec3(0, 0.5f, 0));
  Box b = w.Add("b", Kind::Dynamic, Vec3(0, 2.0f, 0));
  a.rec->onHit = [&](const rt::Collision& c) { if (c.gameObject == b.obj) b.obj->SetActive(false); };
  b.rec->onHit = [&](const rt::Collision& c) { if (c.gameObject == a.obj) a.obj->SetActive(false); };
  w.Run(1.0f);
  auto touches = [](const Box& box, const Box& other) {
    int n = 0;
    for (const auto& h : box.rec->hits) n += h.gameObject == other.obj;
    return n;
  };
  // Whichever got the start first hid the other before its turn.
  EXPECT_EQ(touches(a, b) + touches(b, a), 1);
}

TEST(PhysicsModes, KinematicHoldsDynamicFallsAndLandsBackToKinematicHolds) {
  World w;
  Box ground = w.Ground();
  Box box = w.Add("box", Kind::Kinematic, Vec3(0, 3, 0));
  w.Run(1.0f);
  EXPECT_FLOAT_EQ(box.y(), 3.0f);
  EXPECT_EQ(box.rb->velocity(), Vec3(0.0f));

  box.rb->SetKinematic(false);
  w.Run(0.4f);
  EXPECT_LT(box.y(), 2.4f);  // 0.4 s of free fall is 0.78 m
  EXPECT_LT(box.rb->velocity().y, -3.0f);
  // Landing proves the body left the static filter group it had as a kinematic one.
  w.Run(1.6f);
  EXPECT_NEAR(box.y(), 0.5f, 0.05f);
  EXPECT_EQ(ground.rec->hits.size(), 1u);

  box.rb->SetKinematic(true);
  box.obj->SetPosition(Vec3(0, 3, 0));
  w.Run(1.0f);
  EXPECT_FLOAT_EQ(box.y(), 3.0f);
  EXPECT_EQ(box.rb->velocity(), Vec3(0.0f));
}

TEST(PhysicsModes, StruckParkedCarTurnsDynamicInItsHandlerAndDropsOntoTheRoad) {
  World w;
  Box road = w.Ground();
  // Parked car: collider bottom 0.4 above the road. Driving car: resting on the road.
  Box parked = w.Add("parked", Kind::Kinematic, Vec3(6.25f, 1.0f, 0), Vec3(4.6f, 1.2f, 2.0f));
  Box car = w.Add("car", Kind::Dynamic, Vec3(0, 0.6f, 0), Vec3(4.6f, 1.2f, 2.0f));
  car.rb->SetMass(1200);
  car.rb->SetVelocity(Vec3(8, 0, 0));
  parked.rec->onHit = [&](const rt::Collision& c) {
    if (c.gameObject == car.obj) parked.rb->SetKinematic(false);
  };
  w.Run(3.0f);
  EXPECT_FALSE(parked.rb->isKinematic());
  EXPECT_NEAR(parked.y(), 0.6f, 0.05f);  // resting on the road
  int fromCar = 0, fromRoad = 0;
  for (const auto& h : parked.rec->hits) {
    fromCar += h.gameObject == car.obj;
    fromRoad += h.gameObject == road.obj;
  }
  EXPECT_GE(fromCar, 1);
  EXPECT_EQ(fromRoad, 1);
}

// The program puts a dynamic body somewhere: it stands there, at rest, whatever it was doing
// before (the game's turning car is moved like this every frame, then left where it stopped).
TEST(PhysicsMoves, AProgramMoveLeavesADynamicBodyAtRestWhereItWasPut) {
  const Vec3 place(5, 3, 0);
  const rt::Quat turned = rt::AngleAxisDeg(30.0f, Vec3(0, 1, 0));
  struct Case {
    const char* name;
    std::function<void(Box&)> move;
    bool setsPosition, setsRotation;  // what it does not set stays as the body had it
  };
  const std::vector<Case> cases = {
      {"object's position set", [&](Box& b) { b.obj->SetPosition(place); }, true, false},
      {"object's pose set", [&](Box& b) { b.obj->SetPose(place, turned); }, true, true},
      {"MovePosition", [&](Box& b) { b.rb->MovePosition(place); }, true, false},
      {"MoveRotation", [&](Box& b) { b.rb->MoveRotation(turned); }, false, true},
      {"MovePosition and MoveRotation",
       [&](Box& b) {
         b.rb->MovePosition(place);
         b.rb->MoveRotation(turned);
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Box box = w.Add("box", Kind::Dynamic, Vec3(0, 3, 0), Vec3(1), /*gravity=*/false);
    w.Run(0.1f);  // in the world and simulated before it is given a velocity
    box.rb->SetVelocity(Vec3(3, -1, 0));
    box.rb->SetAngularVelocity(Vec3(0, 6, 0));
    w.Run(0.1f);
    ASSERT_GT(glm::length(box.rb->velocity()), 1.0f);
    ASSERT_GT(glm::length(box.rb->angularVelocity()), 1.0f);
    const Vec3 pos = c.setsPosition ? place : box.obj->position();
    const rt::Quat rot = c.setsRotation ? turned : box.obj->rotation();

    c.move(box);
    w.Run(rt::Time::kFixedDeltaTime);
    EXPECT_EQ(box.rb->velocity(), Vec3(0.0f));
    EXPECT_EQ(box.rb->angularVelocity(), Vec3(0.0f));
    w.Run(1.0f);
    EXPECT_LT(glm::length(box.obj->position() - pos), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(box.obj->rotation(), rot)), 1.0f - 1e-6f);
  }
}

// A velocity set for the same step as a move is the program's too: the body starts with it.
TEST(PhysicsMoves, AVelocitySetWithAMoveStillApplies) {
  struct Case {
    const char* name;
    std::function<void(Box&)> move;
  };
  const std::vector<Case> cases = {
      {"object's position set", [](Box& b) { b.obj->SetPosition(Vec3(5, 3, 0)); }},
      {"MovePosition", [](Box& b) { b.rb->MovePosition(Vec3(5, 3, 0)); }},
  };
  for (const Case& c : cases) {
    for (bool velocityFirst : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (velocityFirst ? ", velocity set first" : ", velocity set after"));
      World w;
      Box box = w.Add("box", Kind::Dynamic, Vec3(0, 3, 0), Vec3(1), /*gravity=*/false);
      w.Run(0.1f);
      if (velocityFirst) box.rb->SetVelocity(Vec3(0, 0, 2));
      c.move(box);
      if (!velocityFirst) box.rb->SetVelocity(Vec3(0, 0, 2));
      w.Run(0.5f);
      EXPECT_NEAR(box.rb->velocity().z, 2.0f, 1e-4f);
      EXPECT_NEAR(box.obj->position().x, 5.0f, 1e-4f);
      EXPECT_NEAR(box.obj->position().z, 1.0f, 0.05f);
    }
  }
}

// Held in the air by program moves for a second, a body must not have gathered the fall of
// that second: let go, it falls from rest. The step of the last move already lets it fall
// for one step after the move, so 0.3 s after letting go it has fallen for 0.32 s: moving at
// g · t = 3.1 m/s, and 0.5 · g · t² = 0.50 m down (Bullet's steps make it 0.53).
TEST(PhysicsMoves, ABodyHeldByProgramMovesFallsFromRestWhenLetGo) {
  struct Case {
    const char* name;
    std::function<void(Box&)> hold;
  };
  const std::vector<Case> cases = {
      {"object's position set every step", [](Box& b) { b.obj->SetPosition(Vec3(0, 3, 0)); }},
      {"MovePosition every step", [](Box& b) { b.rb->MovePosition(Vec3(0, 3, 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Box box = w.Add("box", Kind::Dynamic, Vec3(0, 3, 0));
    bool holding = true;
    box.obj->AddComponent<Driver>().move = [&](rt::GameObject&) {
      if (holding) c.hold(box);
    };
    w.Run(1.0f);
    ASSERT_NEAR(box.y(), 3.0f, 0.01f);
    holding = false;
    w.Run(0.3f);
    const float t = 0.3f + rt::Time::kFixedDeltaTime;
    EXPECT_NEAR(box.rb->velocity().y, -9.81f * t, 0.05f);
    EXPECT_NEAR(3.0f - box.y(), 0.5f * 9.81f * t * t, 0.05f);
  }
}

TEST(PhysicsSupport, SleepingBoxFallsOnceItsSupportGoesAndLandsWhenItReturns) {
  struct Case {
    const char* name;
    Kind support;
    std::function<void(Box&)> remove;
    std::function<void(Box&)> restore;
  };
  const std::vector<Case> cases = {
      {"static support hidden", Kind::Static, [](Box& s) { s.obj->SetActive(false); },
       [](Box& s) { s.obj->SetActive(true); }},
      {"static support moved away", Kind::Static, [](Box& s) { s.obj->SetPosition(Vec3(100, -0.5f, 0)); },
       [](Box& s) { s.obj->SetPosition(Vec3(0, -0.5f, 0)); }},
      {"support's collider removed", Kind::Static, [](Box& s) { s.obj->RemoveComponent<rt::BoxCollider>(); },
       [](Box& s) { s.obj->AddComponent<rt::BoxCollider>().size = Vec3(40, 1, 40); }},
      {"kinematic support hidden", Kind::Kinematic, [](Box& s) { s.obj->SetActive(false); },
       [](Box& s) { s.obj->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Box support = w.Add("support", c.support, Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    Box box = w.Add("box", Kind::Dynamic, Vec3(0, 0.6f, 0));
    w.Run(3.0f);  // settled for well over 2 s: asleep
    ASSERT_NEAR(box.y(), 0.5f, 0.05f);
    ASSERT_EQ(w.scene().physics().bodyCount(), 2);

    c.remove(support);
    w.Run(1.0f);
    EXPECT_LT(box.y(), -3.0f);

    c.restore(support);
    box.obj->SetPosition(Vec3(0, 2, 0));
    box.rb->SetVelocity(Vec3(0.0f));
    w.Run(2.0f);
    EXPECT_EQ(w.scene().physics().bodyCount(), 2);
    EXPECT_NEAR(box.y(), 0.5f, 0.05f);
  }
}

TEST(PhysicsExplosion, FallsOffLinearlyWithDistanceAndPushesAwayAndUp) {
  // A free 1 m cube of 2 kg at the origin; the explosion (strength 10, radius 4) sits on +x.
  // With nothing else acting, the velocity after one step is the impulse / 2 kg.
  struct Case {
    const char* name;
    float yawDeg;  // the box's rotation about y
    Vec3 centre;
    float up;
    Vec3 expected;  // m/s
  };
  const float s = 1.0f / std::sqrt(5.0f);
  const std::vector<Case> cases = {
      {"1 m from the face: 3/4 of the strength", 0, Vec3(1.5f, 0, 0), 0, Vec3(-3.75f, 0, 0)},
      {"3 m from the face: 1/4 of the strength", 0, Vec3(3.5f, 0, 0), 0, Vec3(-1.25f, 0, 0)},
      {"at the radius: nothing", 0, Vec3(4.5f, 0, 0), 0, Vec3(0.0f)},
      {"beyond the radius: nothing", 0, Vec3(6.5f, 0, 0), 0, Vec3(0.0f)},
      {"upwards modifier tilts the push up", 0, Vec3(1.5f, 0, 0), 2, Vec3(-3.75f * s, 7.5f * s, 0)},
      {"centre inside the box: full strength, straight up", 0, Vec3(0.2f, 0, 0), 0, Vec3(0, 5, 0)},
      // Turned 45°, the closest point is the edge 0.7071 m out: d = 1.2929.
      {"oriented box measured from its nearest edge", 45, Vec3(2, 0, 0), 0, Vec3(-3.3839f, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Box box = w.Add("box", Kind::Dynamic, Vec3(0.0f), Vec3(1), /*gravity=*/false);
    box.obj->SetRotation(rt::AngleAxisDeg(c.yawDeg, Vec3(0, 1, 0)));
    box.rb->SetMass(2);
    w.Run(0.04f);
    box.rb->AddExplosionForce(10, c.centre, 4, c.up);
    w.Run(0.02f);
    const Vec3 v = box.rb->velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-3f);
  }
}

TEST(PhysicsExplosion, KinematicBodyIsNotPushed) {
  World w;
  Box box = w.Add("box", Kind::Kinematic, Vec3(0.0f));
  box.rb->AddExplosionForce(10, Vec3(1.5f, 0, 0), 4, 1);
  box.rb->AddImpulse(Vec3(0, 10, 0));
  w.Run(0.5f);
  EXPECT_EQ(box.obj->position(), Vec3(0.0f));
}

TEST(PhysicsColliders, SizeCentreAndScaleSetAfterAddingInEitherOrder) {
  // Each box is dropped from 0.5 above where it should come to rest on the ground (top y = 0).
  struct Case {
    const char* name;
    bool bodyFirst;
    Vec3 size, center, scale;
    float restY;  // object origin height at rest
  };
  const std::vector<Case> cases = {
      {"collider first", false, Vec3(2, 1, 2), Vec3(0.0f), Vec3(1), 0.5f},
      {"body first", true, Vec3(2, 1, 2), Vec3(0.0f), Vec3(1), 0.5f},
      {"centre below the origin", true, Vec3(1, 1, 1), Vec3(0, -0.5f, 0), Vec3(1), 1.0f},
      {"centre scaled with the object", false, Vec3(1, 1, 1), Vec3(0, -0.5f, 0), Vec3(1, 2, 1), 2.0f},
      {"size scaled with the object", true, Vec3(1, 3, 1), Vec3(0.0f), Vec3(2, 0.5f, 2), 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.Ground();
    rt::GameObject& o = w.scene().CreateObject("box");
    o.SetLocalScale(c.scale);
    o.SetPosition(Vec3(0, c.restY + 0.5f, 0));
    rt::RigidBody* rb = c.bodyFirst ? &o.AddComponent<rt::RigidBody>() : nullptr;
    auto& col = o.AddComponent<rt::BoxCollider>();
    if (!rb) rb = &o.AddComponent<rt::RigidBody>();
    rb->SetKinematic(false);
    col.size = c.size;
    col.center = c.center;
    w.Run(1.5f);
    EXPECT_NEAR(o.position().y, c.restY, 0.05f);
    EXPECT_NEAR(o.position().x, 0.0f, 1e-3f);
  }
}

TEST(PhysicsColliders, BodyWithoutColliderStaysOutAndRemovedBodyLeavesAStaticCollider) {
  World w;
  w.Ground();
  rt::GameObject& lone = w.scene().CreateObject("lone");
  lone.SetPosition(Vec3(5, 3, 0));
  auto& loneBody = lone.AddComponent<rt::RigidBody>();
  loneBody.SetKinematic(false);
  Box box = w.Add("box", Kind::Dynamic, Vec3(0, 3, 0));
  w.Run(0.1f);
  EXPECT_FALSE(loneBody.inWorld());
  EXPECT_EQ(lone.position(), Vec3(5, 3, 0));
  EXPECT_EQ(w.scene().physics().bodyCount(), 2);

  // Without its body the box is scenery: it stays put and the dropped one lands on it.
  box.obj->RemoveComponent<rt::RigidBody>();
  const float y = box.y();
  Box dropped = w.Add("dropped", Kind::Dynamic, Vec3(0, y + 1.5f, 0));
  w.Run(1.5f);
  EXPECT_FLOAT_EQ(box.y(), y);
  EXPECT_NEAR(dropped.y(), y + 1.0f, 0.05f);
  EXPECT_EQ(w.scene().physics().bodyCount(), 3);
}

}  // namespace

// Road pieces leapfrog ahead: their static colliders jump forward while a car drives over
// them. Each jump moves a collider from Bullet's static broadphase tree to its dynamic one
// (and later back), freeing and taking tree nodes; once warmed up, the pool hands back the
// freed blocks and never goes to the heap, and when the world ends Bullet holds nothing.
TEST(PhysicsMemory, StaticCollidersMovedAheadRecycleBulletsBlocksAndTheWorldFreesThemAll) {
  const rt::BulletHeap::Counts before = rt::BulletHeap::counts();
  {
    World w;
    constexpr int kPieces = 12;
    constexpr float kPieceLength = 10.0f;  // world units along z
    std::vector<Box> pieces;
    for (int i = 0; i < kPieces; ++i)
      pieces.push_back(w.Add("piece" + std::to_string(i), Kind::Static, Vec3(0, -0.5f, i * kPieceLength), Vec3(8, 1, kPieceLength)));
    Box car = w.Add("car", Kind::Kinematic, Vec3(0, 0.6f, 0), Vec3(2, 1.2f, 4));
    // Drives at 20 world units a second; the piece it has left jumps to the front.
    float z = 0.0f;
    int behind = 0;
    auto drive = [&](int frames) {
      for (int f = 0; f < frames; ++f) {
        z += 20.0f * rt::Time::kFixedDeltaTime;
        car.rb->MovePosition(Vec3(0, 0.6f, z));
        Box& last = pieces[static_cast<std::size_t>(behind)];
        if (last.obj->position().z + kPieceLength < z) {
          last.obj->SetPosition(last.obj->position() + Vec3(0, 0, kPieces * kPieceLength));
          behind = (behind + 1) % kPieces;
        }
        w.scene().Frame(rt::Time::kFixedDeltaTime);
      }
    };
    // Parked cars made hidden, shown one by one later on (their first time in the world).
    std::vector<Box> parked;
    for (int i = 0; i < 6; ++i) {
      parked.push_back(w.Add("parked" + std::to_string(i), Kind::Static, Vec3(3, 0.6f, 0), Vec3(2, 1.2f, 4)));
      parked.back().obj->SetActive(false);
    }
    drive(500);  // every piece has jumped several times
    const rt::BulletHeap::Counts warm = rt::BulletHeap::counts();
    for (Box& p : parked) {
      p.obj->SetPosition(Vec3(3, 0.6f, z + 40.0f));
      p.obj->SetActive(true);
      drive(500);  // 10 s: 20 jumps
    }
    const rt::BulletHeap::Counts steady = rt::BulletHeap::counts();
    EXPECT_GT(steady.recycled, warm.recycled) << "Bullet churned blocks as the pieces moved";
    EXPECT_EQ(steady.heapTakes, warm.heapTakes) << "and none came from the heap, not even for the cars shown";
    EXPECT_EQ(w.scene().physics().bodyCount(), kPieces + 1 + static_cast<int>(parked.size()));
    EXPECT_GT(steady.inUse, before.inUse);
    EXPECT_NEAR(car.obj->position().z, z, 1e-3f);
  }
  const rt::BulletHeap::Counts after = rt::BulletHeap::counts();
  EXPECT_EQ(after.inUse, before.inUse) << "every block Bullet took was given back";
  if (after.inUse == 0) {
    EXPECT_EQ(after.pooled, 0) << "with no world left, the pool went back to the heap";
  }
}
