// The physics layer's cost over bare Bullet, on the game's busiest physics scene: 30 car-sized
// boxes (27 parked kinematic cars at x = ±6.25 along the road, 3 dynamic ones) on a static
// road. Each benchmark iteration is one episode of kStepsPerEpisode fixed steps from the same
// start (the dynamic cars drop 0.2 m, land and slide), so both worlds do the same work and
// never fall asleep. The two worlds run in alternating short blocks of episodes; the program
// prints the median of the blocks' ours / bare ratios (goal ≤ 1.2) and the heap allocations
// per steady step of our layer and of Bullet inside it (goal 0), and exits 1 when a goal is
// missed.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "platform/scene.hpp"
#include "support/bench_line.hpp"
#include "support/block_ratio.hpp"
#include "support/heap_counter.hpp"


namespace {

constexpr float kDt = 0.02f;            // seconds, the scene's fixed step
constexpr int kStepsPerEpisode = 100;   // 2 s: less than the time a resting body needs to sleep
const rt::Vec3 kCarSize{4.6f, 1.2f, 2.0f};  // metres
const rt::Vec3 kRoadSize{200.0f, 1.0f, 200.0f};
const rt::Vec3 kRoadCentre{0.0f, -0.5f, 0.0f};  // road surface at y = 0

// The scene, in world units: parked cars 0.4 above the road, dynamic ones 0.2 above it, one
// of them against a parked car's side so contact pairs are part of the work.
std::vector<rt::Vec3> ParkedCars() {
  std::vector<rt::Vec3> out;
  for (int i = 0; i < 27; ++i) out.push_back({i % 2 ? 6.25f : -6.25f, 1.0f, -40.0f + 3.0f * static_cast<float>(i / 2)});
  return out;
}
const std::vector<rt::Vec3>& DynamicCars() {
  static const std::vector<rt::Vec3> starts = {
      {0.0f, 0.8f, -20.0f}, {0.0f, 0.8f, 5.0f}, {6.25f - kCarSize.x, 0.8f, -40.0f + 3.0f * 6}};
  return starts;
}

btVector3 Bt(rt::Vec3 v) { return {v.x, v.y, v.z}; }

// Our layer, through a real Scene.
class Ours {
 public:
  Ours() : dir_(MakeDir()), scene_(rt::SceneConfig{dir_, 1}) {
    Add(kRoadCentre, kRoadSize, nullptr);
    for (rt::Vec3 p : ParkedCars()) Add(p, kCarSize, &parked_);
    for (rt::Vec3 p : DynamicCars()) Add(p, kCarSize, &dynamic_);
    for (rt::RigidBody* rb : parked_) rb->SetKinematic(true);
    for (rt::RigidBody* rb : dynamic_) rb->SetKinematic(false);
    Step();
  }
  ~Ours() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void Step() {
    scene_.physics().Step(kDt);
    scene_.physics().DeliverContacts();
  }
  void Reset() {
    const auto& starts = DynamicCars();
    for (std::size_t i = 0; i < dynamic_.size(); ++i) {
      dynamic_[i]->gameObject().SetPose(starts[i], rt::kIdentity);
      dynamic_[i]->SetVelocity(rt::Vec3(0.0f));
      dynamic_[i]->SetAngularVelocity(rt::Vec3(0.0f));
    }
  }
  int bodies() { return scene_.physics().bodyCount(); }

 private:
  static std::string MakeDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lunamere-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
  }
  void Add(rt::Vec3 p, rt::Vec3 size, std::vector<rt::RigidBody*>* into) {
    rt::GameObject& o = scene_.CreateObject("box");
    o.SetPosition(p);
    o.AddComponent<rt::BoxCollider>().size = size;
    if (into) into->push_back(&o.AddComponent<rt::RigidBody>());
  }
  std::string dir_;
  rt::Scene scene_;
  std::vector<rt::RigidBody*> parked_, dynamic_;
};

// The same boxes in a plain Bullet world, set up the usual way.
class Bare {
 public:
  Bare() {
    world_.setGravity(btVector3(0, -9.81f, 0));
    Add(kRoadCentre, kRoadSize, 0.0f, false);
    for (rt::Vec3 p : ParkedCars()) Add(p, kCarSize, 0.0f, true);
    for (rt::Vec3 p : DynamicCars()) dynamic_.push_back(Add(p, kCarSize, 1.0f, false));
    Step();
  }
  ~Bare() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
  }
  void Step() { world_.stepSimulation(kDt, 0); }
  void Reset() {
    const auto& starts = DynamicCars();
    for (std::size_t i = 0; i < dynamic_.size(); ++i) {
      btTransform t(btQuaternion::getIdentity(), Bt(starts[i]));
      dynamic_[i]->setWorldTransform(t);
      dynamic_[i]->setInterpolationWorldTransform(t);
      dynamic_[i]->setLinearVelocity(btVector3(0, 0, 0));
      dynamic_[i]->setAngularVelocity(btVector3(0, 0, 0));
      dynamic_[i]->activate(true);
    }
  }

 private:
  btRigidBody* Add(rt::Vec3 p, rt::Vec3 size, float mass, bool kinematic) {
    shapes_.push_back(std::make_unique<btBoxShape>(Bt(size * 0.5f)));
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shapes_.back()->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes_.back().get(), inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), Bt(p));
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody* b = bodies_.back().get();
    if (kinematic) {
      b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b->setActivationState(DISABLE_DEACTIVATION);
    }
    world_.addRigidBody(b);
    return b;
  }
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btRigidBody*> dynamic_;
};

// One episode: back to the start, then kStepsPerEpisode fixed steps.
template <class World>
void Episode(World& w) {
  w.Reset();
  for (int i = 0; i < kStepsPerEpisode; ++i) w.Step();
}

// Heap allocations per steady step of our layer (Bullet's inside the step apart), after it
// has settled: 1000 steps, the cars put back at the start every episode as in the timing.
HeapRates OurAllocationsPerStep() {
  // Warmed up with the same episodes: run on without a reset, the resting cars would fall
  // asleep after 2 s, and waking them moves their broadphase proxies back into Bullet's
  // dynamic tree, which allocates a node.
  Ours w;
  for (int i = 0; i < 3; ++i) Episode(w);
  constexpr int kSteps = 1000;
  HeapWindow window;
  for (int i = 0; i < kSteps; ++i) {
    if (i % kStepsPerEpisode == 0) w.Reset();
    w.Step();
  }
  const HeapCounts c = window.Stop();
  std::printf("%s", HeapWindow::Backtraces().c_str());
  return PerFrame(c, kSteps);
}

}  // namespace

int main() {
  if (!HeapWindow::SelfCheck()) return 2;
  {
    Ours check;
    if (check.bodies() != 31) {
      std::fprintf(stderr, "our world holds %d bodies, expected 31\n", check.bodies());
      return 1;
    }
  }
  Ours ours;
  Bare bare;
  auto oursEpisode = [&] { Episode(ours); };
  auto bareEpisode = [&] { Episode(bare); };
  // Caches and the allocator's pools warm, then 300 block pairs of 5 episodes (about 1 ms an
  // episode each): some 3 s on 2 cores.
  InterleavedRatio(oursEpisode, bareEpisode, 10, 5);
  const BlockRatio r = InterleavedRatio(oursEpisode, bareEpisode, 300, 5);
  const HeapRates allocs = OurAllocationsPerStep();

  std::printf("one fixed step: ours %.2f us, bare Bullet %.2f us (medians); ours / bare: median %.3f over %d blocks, "
              "p10 %.3f, p90 %.3f (goal <= 1.2)\n",
              r.MeasuredMs(0.5) * 1e3 / kStepsPerEpisode, r.BaselineMs(0.5) * 1e3 / kStepsPerEpisode, r.median, r.blocks,
              r.p10, r.p90);
  std::printf("heap allocations per steady step: our layer %.3f, Bullet %.3f (goal 0)\n", allocs.game, allocs.bullet);
  BenchLine step("physics_step", "physics layer step, 31 bodies", "bare Bullet step");
  step.Ratio(r).Times(r, kStepsPerEpisode);
  const bool fast = step.Goal("<=1.2", r.median <= 1.2);
  step.Print();
  BenchLine heap("physics_step_heap", "heap allocations per physics step");
  heap.Allocs(allocs, true, false);
  const bool quiet = heap.Goal("0 (ours and Bullet)", allocs.game == 0 && allocs.bullet == 0);
  heap.Print();
  return fast && quiet ? 0 : 1;
}
