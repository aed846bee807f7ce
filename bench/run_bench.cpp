// The cost of the parking run itself, on a championship autopilot run after a minute of play:
//  - one steady frame (every update, timed call and physics step) beside Bullet's own step
//    of the same bodies in the same frames (goal: ratio ≤ 1.3); a bare Bullet world copied
//    from one moment is printed beside it;
//  - heap allocations per steady frame, counted by a counting operator new (goal: 0);
//  - simulated seconds per wall second of the headless autopilot (goal: ≥ 1000).
// The program prints the three figures and exits 1 when a goal is missed.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot.hpp"
#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "content/GameScene.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "platform/scene.hpp"
#include "support/championship.hpp"
#include "support/counting_new.hpp"
#include "support/timings.hpp"
#include "run/MainCamera.hpp"

namespace {

constexpr float kDt = ChampionshipRun::kDt;

using Game = ChampionshipRun;

Game& Warm() { return WarmedUp<Game>(); }

// A bare Bullet world holding a copy of every body of the game's world as it stands.
class Bare {
 public:
  explicit Bare(rt::Scene& scene)
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity({0, -9.81f, 0});
    for (const auto& obj : scene.objects()) {
      if (!obj->activeInHierarchy()) continue;
      auto* box = obj->GetComponent<rt::BoxCollider>();
      if (!box) continue;
      auto* rb = obj->GetComponent<rt::RigidBody>();
      const rt::Mat4& m = obj->localToWorld();
      const rt::Vec3 scale{glm::length(rt::Vec3(m[0])), glm::length(rt::Vec3(m[1])), glm::length(rt::Vec3(m[2]))};
      const rt::Vec3 half = box->size * scale * 0.5f;
      const rt::Vec3 centre = rt::Vec3(m * rt::Vec4(box->center, 1.0f));
      const rt::Quat q = obj->rotation();
      shapes_.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
      btTransform t(btQuaternion(q.x, q.y, q.z, q.w), btVector3(centre.x, centre.y, centre.z));
      const bool dynamic = rb && !rb->isKinematic();
      const float mass = dynamic ? rb->mass() : 0.0f;
      btVector3 inertia(0, 0, 0);
      if (dynamic) shapes_.back()->calculateLocalInertia(mass, inertia);
      states_.push_back(std::make_unique<btDefaultMotionState>(t));
      btRigidBody::btRigidBodyConstructionInfo info(mass, states_.back().get(), shapes_.back().get(), inertia);
      bodies_.push_back(std::make_unique<btRigidBody>(info));
      btRigidBody* b = bodies_.back().get();
      if (rb && rb->isKinematic()) {
        b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b->setActivationState(DISABLE_DEACTIVATION);
      }
      if (dynamic) {
        b->setLinearVelocity({rb->velocity().x, rb->velocity().y, rb->velocity().z});
        ++dynamicCount;
      }
      world_.addRigidBody(b);
    }
  }
  ~Bare() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
  }
  void Step() { world_.stepSimulation(kDt, 0); }
  int bodies() const { return static_cast<int>(bodies_.size()); }
  int dynamicCount = 0;

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btMotionState>> states_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

double gAllocsPerFrame = -1, gSimRate = 0;
int gBodies = 0, gDynamic = 0;

void BM_GameFrame(benchmark::State& state) {
  Game& g = Warm();
  for (auto _ : state) g.Frame();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Our physics step alone, nothing moved by the game between steps.
void BM_PhysicsStepOnly(benchmark::State& state) {
  rt::Scene& scene = Warm().scene();
  for (auto _ : state) {
    scene.physics().Step(kDt);
    scene.physics().DeliverContacts();
  }
}
BENCHMARK(BM_PhysicsStepOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_BareStep(benchmark::State& state) {
  Bare bare(Warm().scene());
  gBodies = bare.bodies();
  gDynamic = bare.dynamicCount;
  for (auto _ : state) bare.Step();
}
BENCHMARK(BM_BareStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TimingCapture reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double oursNs = reporter.ns("BM_GameFrame");
  const double bareNs = reporter.ns("BM_BareStep");

  // Allocations in steady driving.
  Game& g = Warm();
  const int frames = 2000;
  const long before = AllocationCount();
  for (int i = 0; i < frames; ++i) g.Frame();
  gAllocsPerFrame = static_cast<double>(AllocationCount() - before) / frames;

  // The same frames again, timed as a whole and for Bullet's own steps inside them: the
  // bare Bullet step of exactly the same bodies at exactly the same moments, so the ratio
  // is what the game and our layer add to the physics library (the snapshot above is
  // frozen at one moment and holds other contacts than the frames it is compared with).
  double sameFramesRatio = 0;
  {
    const auto& stats = g.scene().physics().stats();
    const double bullet0 = stats.bulletSeconds;
    const auto t0 = std::chrono::steady_clock::now();
    const int n = 20000;
    for (int i = 0; i < n; ++i) g.Frame();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double bullet = stats.bulletSeconds - bullet0;
    sameFramesRatio = wall / bullet;
    std::printf("\n%d frames: %.2f us a frame, of which Bullet's step %.2f us\n", n, wall / n * 1e6, bullet / n * 1e6);
  }

  // Simulated seconds per wall second: a fresh game, boot included.
  {
    const auto t0 = std::chrono::steady_clock::now();
    Game fresh(11);
    const int simFrames = 30000;  // 10 minutes of play
    for (int i = 0; i < simFrames; ++i) fresh.Frame();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    gSimRate = simFrames * kDt / wall;
  }

  const double snapshot = bareNs > 0 ? oursNs / bareNs : 0;
  std::printf("championship frame: %.2f us, a bare Bullet world of the same %d bodies (%d dynamic) frozen at one moment: %.2f us (%.2f)\n",
              oursNs / 1000, gBodies, gDynamic, bareNs / 1000, snapshot);
  std::printf("frame / Bullet's step of the same bodies in the same frames: %.2f (goal <= 1.3)\n", sameFramesRatio);
  std::printf("heap allocations per steady frame: %.3f (goal 0)\n", gAllocsPerFrame);
  std::printf("simulated seconds per wall second: %.0f (goal >= 1000)\n", gSimRate);
  const bool ok = sameFramesRatio <= 1.3 && gAllocsPerFrame == 0.0 && gSimRate >= 1000;
  return ok ? 0 : 1;
}
