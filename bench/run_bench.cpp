// The cost of the parking run itself, on a championship autopilot run after a minute of play:
//  - one steady frame (every update, timed call and physics step) against Bullet's own step
//    of the same bodies in the same frames, block by block (goal: median ratio ≤ 1.3); a
//    bare Bullet world copied from one moment, stepped in blocks alternating with the
//    frames, is printed beside it;
//  - heap allocations per steady frame, of the game and of Bullet inside the physics step,
//    while driving and while a screen between runs (the continue offer, the result screen)
//    stays open (goal: 0 each);
//  - simulated seconds per wall second of the headless autopilot (goal: ≥ 1000).
// The program prints the figures, one BENCH line each, and exits 1 when a goal is missed.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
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
#include "menus/Game_Result_Menu.hpp"
#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "platform/scene.hpp"
#include "support/bench_line.hpp"
#include "support/block_ratio.hpp"
#include "support/championship.hpp"
#include "support/heap_counter.hpp"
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

// Whether one of the screens between runs (the continue offer, the result screen) is open.
bool MenuShown(const GameScene& game) {
  return (game.continueMenu && game.continueMenu->ActiveStateGet()) || (game.resultMenu && game.resultMenu->ActiveStateGet());
}

// Heap allocations of steady frames, each frame counted on its own and put in one of three
// kinds: driving (no screen open before or after it), a screen between runs staying open,
// and the frames that open or close one (those build the screen: not steady, not counted
// against the goal). Stops once both kinds have their frames, or after maxFrames.
struct FrameHeap {
  HeapCounts driving, menu, changes;
  int drivingFrames = 0, menuFrames = 0, changeFrames = 0;
  std::string traces;  // where the first steady frame that allocated did so
};

FrameHeap CountFrames(BenchProgram& g, int drivingFrames, int menuFrames, int maxFrames) {
  FrameHeap out;
  auto add = [](HeapCounts& into, const HeapCounts& c) {
    into.game += c.game;
    into.bullet += c.bullet;
    into.driver += c.driver;
  };
  bool gameTraced = false, bulletTraced = false;
  for (int i = 0; i < maxFrames && (out.drivingFrames < drivingFrames || out.menuFrames < menuFrames); ++i) {
    const bool before = MenuShown(g.game());
    HeapWindow window;
    g.Frame();
    const HeapCounts c = window.Stop();
    const bool after = MenuShown(g.game());
    if (before == after && ((c.game > 0 && !gameTraced) || (c.bullet > 0 && !bulletTraced))) {
      gameTraced = gameTraced || c.game > 0;
      bulletTraced = bulletTraced || c.bullet > 0;
      out.traces += HeapWindow::Backtraces();
    }
    if (before != after) {
      add(out.changes, c);
      ++out.changeFrames;
    } else if (before && out.menuFrames < menuFrames) {
      add(out.menu, c);
      ++out.menuFrames;
    } else if (!before && out.drivingFrames < drivingFrames) {
      add(out.driving, c);
      ++out.drivingFrames;
    }
  }
  return out;
}

}  // namespace

int main() {
  if (!HeapWindow::SelfCheck()) return 2;
  Game& g = Warm();

  // The frame against Bullet's own step of the same bodies at the same moments: each block
  // of 50 frames gives wall time / Bullet's time in it.
  const auto& stats = g.scene().physics().stats();
  std::vector<double> frameSeconds, blockRatios;
  constexpr int kBlocks = 300, kPerBlock = 50;
  frameSeconds.reserve(kBlocks * kPerBlock);
  for (int b = 0; b < kBlocks; ++b) {
    const double bullet0 = stats.bulletSeconds;
    double wall = 0;
    for (int i = 0; i < kPerBlock; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      g.Frame();
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      frameSeconds.push_back(s);
      wall += s;
    }
    const double bullet = stats.bulletSeconds - bullet0;
    if (bullet > 0) blockRatios.push_back(wall / bullet);
  }
  const BlockRatio sameFrames = RatioOfBlocks(blockRatios);

  // A bare Bullet world copied from one moment, stepped in blocks alternating with the game's
  // frames (it holds other contacts than the frames it is compared with: for reference).
  Bare bare(g.scene());
  const BlockRatio frozen = InterleavedRatio([&] { g.Frame(); }, [&] { bare.Step(); }, 200, 25);

  // Allocations: 2000 driving frames of the faultless bot's run, and 300 frames of a screen
  // between runs staying open, from a bot that misses (a timing error of 150 ms) and so
  // crashes often.
  const FrameHeap heap = CountFrames(g, 2000, 0, 2000);
  ChampionshipRun crashing(7, 150.0f);
  for (int i = 0; i < kWarmUpFrames; ++i) crashing.Frame();
  const FrameHeap menus = CountFrames(crashing, 0, 300, 60000);

  // Simulated seconds per wall second: a fresh game, boot included.
  double simRate = 0;
  {
    const auto t0 = std::chrono::steady_clock::now();
    Game fresh(11);
    const int simFrames = 30000;  // 10 minutes of play
    for (int i = 0; i < simFrames; ++i) fresh.Frame();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    simRate = simFrames * kDt / wall;
  }

  const double frameMs = Quantile(frameSeconds, 0.5) * 1e3, frameP99 = Quantile(frameSeconds, 0.99) * 1e3;
  std::printf("championship frame: %.3f ms median, %.3f ms p99 (%zu frames)\n", frameMs, frameP99, frameSeconds.size());
  std::printf("frame / Bullet's step of the same bodies in the same frames: median %.3f over %d blocks, p10 %.3f, p90 %.3f (goal <= 1.3)\n",
              sameFrames.median, sameFrames.blocks, sameFrames.p10, sameFrames.p90);
  std::printf("frame / a bare Bullet world of the same %d bodies (%d dynamic) frozen at one moment: median %.3f, p10 %.3f, p90 %.3f\n",
              bare.bodies(), bare.dynamicCount, frozen.median, frozen.p10, frozen.p90);
  const HeapRates driving = PerFrame(heap.driving, std::max(1, heap.drivingFrames));
  const HeapRates menu = PerFrame(menus.menu, std::max(1, menus.menuFrames));
  std::printf("heap allocations per steady driving frame (%d frames): game %.3f, Bullet %.3f (goal 0)\n", heap.drivingFrames,
              driving.game, driving.bullet);
  std::printf("heap allocations per frame of an open continue offer or result screen (%d frames): game %.3f, Bullet %.3f (goal 0)\n",
              menus.menuFrames, menu.game, menu.bullet);
  std::printf("frames opening or closing a screen: %d, %ld allocations of the game in them (not counted)\n", menus.changeFrames,
              menus.changes.game);
  std::printf("%s%s", heap.traces.c_str(), menus.traces.c_str());
  std::printf("simulated seconds per wall second: %.0f (goal >= 1000)\n", simRate);

  BenchLine a("run_frame", "championship frame (stepped)", "Bullet's step in the same frames");
  a.Ratio(sameFrames).Num("ms_p50", frameMs).Num("ms_p99", frameP99);
  bool ok = a.Goal("<=1.3", sameFrames.median <= 1.3);
  a.Print();
  BenchLine b("run_frame_frozen", "championship frame (stepped)", "bare Bullet world frozen at one moment");
  b.Ratio(frozen).Times(frozen);
  b.Goal("none (reference)", true);
  b.Print();
  BenchLine c("run_frame_heap", "heap allocations per steady driving frame");
  c.Allocs(driving, true, false).Num("frames", heap.drivingFrames, "%.0f");
  ok = c.Goal("0 (game and Bullet)", driving.game == 0 && driving.bullet == 0) && ok;
  c.Print();
  BenchLine d("menu_frame_heap", "heap allocations per frame, continue offer or result screen open");
  d.Allocs(menu, true, false).Num("frames", menus.menuFrames, "%.0f");
  ok = d.Goal("0 (game and Bullet)", menus.menuFrames > 0 && menu.game == 0 && menu.bullet == 0) && ok;
  d.Print();
  BenchLine e("sim_rate", "simulated seconds per wall second, headless autopilot");
  e.Num("value", simRate, "%.0f");
  ok = e.Goal(">=1000", simRate >= 1000) && ok;
  e.Print();
  return ok ? 0 : 1;
}
