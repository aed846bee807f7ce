// The physics layer's cost over bare Bullet, on the game's busiest physics scene: 30 car-sized
// boxes (27 parked kinematic cars at x = ±6.25 along the road, 3 dynamic ones) on a static
// road. Each benchmark iteration is one episode of kStepsPerEpisode fixed steps from the same
// start (the dynamic cars drop 0.2 m, land and slide), so both worlds do the same work and
// never fall asleep. The program prints ours / bare per step (goal ≤ 1.2) and the heap
// allocations per steady step of our layer (goal 0), and exits 1 when a goal is missed.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "platform/scene.hpp"
#include "support/counting_new.hpp"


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

template <class World>
void Episodes(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    state.PauseTiming();
    w.Reset();
    state.ResumeTiming();
    for (int i = 0; i < kStepsPerEpisode; ++i) w.Step();
  }
  // Seconds per fixed step, shown with an SI prefix.
  state.counters["per_step"] = benchmark::Counter(
      kStepsPerEpisode, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_OurLayerStep(benchmark::State& state) { Episodes<Ours>(state); }
void BM_BareBulletStep(benchmark::State& state) { Episodes<Bare>(state); }
BENCHMARK(BM_OurLayerStep)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Keeps the fastest repetition of each benchmark: the least disturbed by the machine.
class Capture : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so logs stay plain.
  Capture() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  std::map<std::string, double> best;  // function name → CPU time per episode, in its unit
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const double t = r.GetAdjustedCPUTime();
      auto [it, fresh] = best.try_emplace(r.run_name.function_name, t);
      if (!fresh) it->second = std::min(it->second, t);
    }
  }
};

// Heap allocations of our layer per step, after it has settled into a steady state.
double OurAllocationsPerStep() {
  Ours w;
  for (int i = 0; i < 2 * kStepsPerEpisode; ++i) w.Step();
  const long before = AllocationCount();
  constexpr int kSteps = 1000;
  for (int i = 0; i < kSteps; ++i) {
    if (i % kStepsPerEpisode == 0) w.Reset();
    w.Step();
  }
  return static_cast<double>(AllocationCount() - before) / kSteps;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  {
    Ours check;
    if (check.bodies() != 31) {
      std::fprintf(stderr, "our world holds %d bodies, expected 31\n", check.bodies());
      return 1;
    }
  }
  Capture reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double allocs = OurAllocationsPerStep();
  std::printf("\nheap allocations per steady step of our layer: %.3f (goal 0)\n", allocs);
  bool ok = allocs == 0.0;
  auto ours = reporter.best.find("BM_OurLayerStep");
  auto bare = reporter.best.find("BM_BareBulletStep");
  if (ours != reporter.best.end() && bare != reporter.best.end() && bare->second > 0) {
    const double ratio = ours->second / bare->second;
    std::printf("one fixed step: ours %.2f us, bare Bullet %.2f us, ratio %.3f (goal <= 1.2)\n",
                ours->second / kStepsPerEpisode, bare->second / kStepsPerEpisode, ratio);
    ok = ok && ratio <= 1.2;
  }
  return ok ? 0 : 1;
}
