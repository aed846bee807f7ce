#include "platform/physics.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/game_object.hpp"
#include "platform/scene.hpp"

namespace rt {

namespace {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Bullet's default collision margin, world units. Thin boxes get a smaller one so the margin
// never eats the whole box.
constexpr float kDefaultMargin = 0.04f;
// Smallest half extent we hand to Bullet, world units: a degenerate box would give NaN inertia.
constexpr float kMinHalfExtent = 1e-3f;

enum class Mode : std::uint8_t { Static, Kinematic, Dynamic };

}  // namespace

// One object's body: shared by its BoxCollider and RigidBody, owned by the world.
struct PhysicsBody {
  PhysicsWorld* world = nullptr;
  GameObject* obj = nullptr;
  BoxCollider* collider = nullptr;
  RigidBody* rb = nullptr;
  std::uint32_t id = 0;     // never reused, orders contact pairs
  std::size_t index = 0;    // place in the world's body list

  // Bullet side; null until the first step that sees the object shown with a collider.
  btBoxShape* shape = nullptr;
  btRigidBody* bt = nullptr;
  Mode mode = Mode::Static;  // the mode Bullet currently has
  bool inWorld = false;
  unsigned syncedVersion = 0;  // the object's worldVersion the body last matched
  Vec3 builtSize{0.0f}, builtCenter{0.0f}, builtScale{1.0f};
  Vec3 halfExtents{0.5f};  // world units, scale included

  // Queued by the RigidBody, applied at the next step while in the world.
  bool massDirty = false;
  bool gravityDirty = false;
  bool hasVelocity = false, hasAngularVelocity = false;
  bool hasMovePosition = false, hasMoveRotation = false;
  bool writeBack = false;  // the step moved a body the object does not follow by itself
  bool queued = false;     // in the world's list of bodies to sync at the next step
  bool listedDynamic = false;  // in the world's list of simulated dynamic bodies
  Vec3 velocity{0.0f}, angularVelocity{0.0f}, movePosition{0.0f};
  Quat moveRotation = kIdentity;
};

struct PhysicsWorld::Impl {
  struct Pair {
    std::uint64_t key;  // lower id in the high half
    PhysicsBody* a;     // the lower id
    PhysicsBody* b;
    Vec3 point;
    Vec3 normal;  // towards a
  };
  struct Start {
    GameObject* a;
    GameObject* b;
    RigidBody* rbA;
    RigidBody* rbB;
    Vec3 point;
    Vec3 normal;  // towards a
  };
  struct Force {
    PhysicsBody* body;
    bool explosion;
    Vec3 vec;  // impulse (kg·m/s), or the explosion centre
    float strength, radius, up;
  };

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  PhysicsWorld* owner;
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  // Sorted by key; swapped each step so their storage is reused.
  std::vector<Pair> touching, previous;
  std::vector<Start> starts, delivering;
  std::vector<Force> forces;
  std::vector<Component*> receivers;
  std::uint32_t nextId = 1;
  bool wakeAll = false;
  // Bodies whose object moved, was shown or hidden, or whose body was changed since the
  // last step: only these are synced, so a scene full of hidden pool cars costs nothing.
  std::vector<PhysicsBody*> dirty, syncing;
  // Dynamic bodies in the world and still simulated; kinematic bodies moved by MovePosition.
  std::vector<PhysicsBody*> dynamics, moved;
  const PhysicsBody* writingBack = nullptr;  // its own pose write is not a move by the game
  PhysicsWorld::Stats stats;

  explicit Impl(PhysicsWorld* w) : owner(w) {
    world.setGravity(ToBt(gravity));
    // Statics sleep in Bullet; we refresh the AABB of the ones that move ourselves.
    world.setForceUpdateAllAabbs(false);
    // Room for a busy scene, so steady steps never allocate.
    ReserveBulletBlocks();
    world.getCollisionObjectArray().reserve(kRoomForBodies);
    bodies.reserve(kRoomForBodies);
    dirty.reserve(512);
    syncing.reserve(512);
    dynamics.reserve(256);
    moved.reserve(64);
    touching.reserve(256);
    previous.reserve(256);
    starts.reserve(64);
    delivering.reserve(64);
    forces.reserve(64);
    receivers.reserve(32);
  }

  // Bodies a busy scene holds, hidden ones included.
  static constexpr int kRoomForBodies = 256;

  // The blocks Bullet takes for kRoomForBodies bodies (the body, its box, its broadphase
  // proxy and the leaf and branch nodes it adds to a tree), taken now and freed into the
  // pool: a body built or entering the world for the first time in a steady frame (a parked
  // car the road shows for the first time) finds them there. Bullet already holds this
  // world's blocks, so the freed ones stay pooled.
  static void ReserveBulletBlocks() {
    const std::size_t sizes[] = {sizeof(btRigidBody), sizeof(btBoxShape), sizeof(btDbvtProxy), sizeof(btDbvtNode),
                                 sizeof(btDbvtNode)};
    std::vector<void*> blocks;
    blocks.reserve(std::size(sizes) * kRoomForBodies);
    for (int i = 0; i < kRoomForBodies; ++i)
      for (const std::size_t bytes : sizes) blocks.push_back(btAlignedAlloc(bytes, 16));
    for (void* b : blocks) btAlignedFree(b);
  }

  ~Impl() {
    // Only Bullet objects: the objects and components may already be half destroyed.
    for (auto& b : bodies) {
      if (b->bt && b->inWorld) world.removeRigidBody(b->bt);
      delete b->bt;
      delete b->shape;
    }
  }

  PhysicsBody* NewBody(GameObject& obj) {
    auto b = std::make_unique<PhysicsBody>();
    b->world = owner;
    b->obj = &obj;
    b->id = nextId++;
    b->index = bodies.size();
    obj.physicsBody_ = b.get();
    bodies.push_back(std::move(b));
    Mark(*bodies.back());
    return bodies.back().get();
  }

  void Mark(PhysicsBody& b) {
    if (b.queued || &b == writingBack) return;
    b.queued = true;
    dirty.push_back(&b);
  }

  // Keeps `dynamics` equal to the simulated dynamic bodies in the world.
  void ListDynamic(PhysicsBody& b) {
    const bool want = b.inWorld && b.mode == Mode::Dynamic && b.bt &&
                      b.bt->getActivationState() != DISABLE_SIMULATION;
    if (want == b.listedDynamic) return;
    b.listedDynamic = want;
    if (want)
      dynamics.push_back(&b);
    else
      std::erase(dynamics, &b);
  }

  void FreeBody(PhysicsBody* b) {
    DestroyBullet(*b);
    DropForces(b);
    std::erase(dirty, b);
    std::erase(moved, b);
    b->obj->physicsBody_ = nullptr;
    const std::size_t i = b->index;
    if (i + 1 != bodies.size()) {
      std::swap(bodies[i], bodies.back());
      bodies[i]->index = i;
    }
    bodies.pop_back();
  }

  void DestroyBullet(PhysicsBody& b) {
    if (b.inWorld) Leave(b);
    delete b.bt;
    delete b.shape;
    b.bt = nullptr;
    b.shape = nullptr;
  }

  void DropForces(const PhysicsBody* b) {
    std::erase_if(forces, [b](const Force& f) { return f.body == b; });
  }

  void DropPairs(std::uint32_t id) {
    std::erase_if(previous, [id](const Pair& p) {
      return static_cast<std::uint32_t>(p.key >> 32) == id || static_cast<std::uint32_t>(p.key) == id;
    });
  }

  // The object's world position, rotation and per-axis scale.
  struct Frame {
    Vec3 pos;
    Quat rot;
    Vec3 scale;
  };
  static Frame ObjectFrame(const GameObject& o) {
    const Mat4& m = o.localToWorld();
    return {Vec3(m[3]), o.rotation(), Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])))};
  }

  // Body transform = object pose × translate(scaled centre).
  btTransform BodyTransform(const PhysicsBody& b, Vec3 pos, Quat rot) const {
    return btTransform(ToBt(rot), ToBt(pos + rot * (b.builtScale * b.builtCenter)));
  }

  void SetShape(PhysicsBody& b, Vec3 scale) {
    b.builtSize = b.collider->size;
    b.builtCenter = b.collider->center;
    b.builtScale = scale;
    b.halfExtents = glm::max(glm::abs(b.builtSize * scale) * 0.5f, Vec3(kMinHalfExtent));
    auto* shape = new btBoxShape(ToBt(b.halfExtents));
    const float smallest = std::min({b.halfExtents.x, b.halfExtents.y, b.halfExtents.z});
    shape->setMargin(std::min(kDefaultMargin, 0.25f * smallest));
    if (b.bt) b.bt->setCollisionShape(shape);
    delete b.shape;
    b.shape = shape;
  }

  void Build(PhysicsBody& b) {
    const Frame f = ObjectFrame(*b.obj);
    SetShape(b, f.scale);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, b.shape, btVector3(0, 0, 0));
    info.m_startWorldTransform = BodyTransform(b, f.pos, f.rot);
    b.bt = new btRigidBody(info);
    b.bt->setUserPointer(&b);
    b.mode = Mode::Static;
  }

  // Flags, mass and activation for `m`; the body must be out of the world, or Bullet keeps
  // it in the filter group it was added with.
  void Configure(PhysicsBody& b, Mode m) {
    btRigidBody& r = *b.bt;
    int flags = r.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (m == Mode::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    r.setCollisionFlags(flags);
    if (m == Mode::Dynamic) {
      btVector3 inertia(0, 0, 0);
      b.shape->calculateLocalInertia(b.rb->mass_, inertia);
      r.setMassProps(b.rb->mass_, inertia);  // clears CF_STATIC_OBJECT
    } else {
      r.setMassProps(0.0f, btVector3(0, 0, 0));  // sets CF_STATIC_OBJECT
    }
    r.updateInertiaTensor();
    ApplyGravity(b, m);
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
    r.clearForces();
    // A sleeping kinematic body stops following its object; statics are put to sleep by
    // addRigidBody, which is what keeps their AABBs out of Bullet's per-step update.
    r.forceActivationState(m == Mode::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    r.setDeactivationTime(0.0f);
    b.mode = m;
    b.massDirty = false;
    b.gravityDirty = false;
  }

  void ApplyGravity(PhysicsBody& b, Mode m) {
    btRigidBody& r = *b.bt;
    const bool on = m == Mode::Dynamic && b.rb->useGravity_;
    r.setFlags(on ? (r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (r.getFlags() | BT_DISABLE_WORLD_GRAVITY));
    r.setGravity(on ? ToBt(gravity) : btVector3(0, 0, 0));
  }

  void Enter(PhysicsBody& b) {
    const Frame f = ObjectFrame(*b.obj);
    const btTransform t = BodyTransform(b, f.pos, f.rot);
    btRigidBody& r = *b.bt;
    r.setWorldTransform(t);
    r.setInterpolationWorldTransform(t);
    Still(r);
    // A body frozen below the floor simulates again once the game brings it back.
    if (r.getActivationState() == DISABLE_SIMULATION) r.forceActivationState(ACTIVE_TAG);
    world.addRigidBody(&r);
    if (b.mode == Mode::Dynamic) r.activate(true);
    b.inWorld = true;
    b.syncedVersion = b.obj->worldVersion();
    ListDynamic(b);
  }

  // No linear or angular velocity, in the body and in the interpolation Bullet keeps of it.
  static void Still(btRigidBody& r) {
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
    r.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    r.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  }

  void Leave(PhysicsBody& b) {
    world.removeRigidBody(b.bt);
    b.inWorld = false;
    ListDynamic(b);
    // What rested on it must fall; and a later touch must count as a new start.
    wakeAll = true;
    DropPairs(b.id);
  }

  // The game moved the object: the body goes there at once, with no swept velocity. A
  // dynamic body starts again from rest there: what the steps between two moves built up
  // (gravity, the pushes of what it overlapped) belongs to the pose the game has just
  // replaced, and kept it would carry the body on once the game stops moving it.
  void Teleport(PhysicsBody& b) {
    const Frame f = ObjectFrame(*b.obj);
    if (f.scale != b.builtScale) {
      Reshape(b);
      if (b.mode == Mode::Dynamic && b.inWorld) Still(*b.bt);
      return;
    }
    const btTransform t = BodyTransform(b, f.pos, f.rot);
    btRigidBody& r = *b.bt;
    r.setWorldTransform(t);
    r.setInterpolationWorldTransform(t);
    if (b.mode == Mode::Static) {
      world.updateSingleAabb(&r);
      wakeAll = true;
    } else if (b.mode == Mode::Kinematic) {
      // A body resting on a platform that jumped away must not float.
      wakeAll = true;
    } else {
      Still(r);
      if (r.getActivationState() == DISABLE_SIMULATION) r.forceActivationState(ACTIVE_TAG);
      r.activate(true);
    }
  }

  // New size, centre or scale: a new shape, re-added so the broadphase and inertia match.
  void Reshape(PhysicsBody& b) {
    const bool was = b.inWorld;
    if (was) world.removeRigidBody(b.bt);
    b.inWorld = false;
    SetShape(b, ObjectFrame(*b.obj).scale);
    const Mode m = b.mode;
    const btVector3 v = b.bt->getLinearVelocity(), w = b.bt->getAngularVelocity();
    Configure(b, m);
    if (was) {
      Enter(b);
      b.bt->setLinearVelocity(v);
      b.bt->setAngularVelocity(w);
    }
    wakeAll = true;
  }

  void SwitchMode(PhysicsBody& b, Mode m) {
    world.removeRigidBody(b.bt);
    Configure(b, m);
    world.addRigidBody(b.bt);
    if (m == Mode::Dynamic) b.bt->activate(true);
    ListDynamic(b);
    // A support that turns dynamic may drop away from what rests on it.
    wakeAll = true;
  }

  void Sync(PhysicsBody& b) {
    if (!b.collider) return;  // a RigidBody with nothing to collide with does nothing
    GameObject& o = *b.obj;
    if (!o.activeInHierarchy()) {
      if (b.inWorld) Leave(b);
      return;
    }
    const Mode want = b.rb ? (b.rb->kinematic_ ? Mode::Kinematic : Mode::Dynamic) : Mode::Static;
    if (!b.bt) {
      Build(b);
      Configure(b, want);
    } else if (b.collider->size != b.builtSize || b.collider->center != b.builtCenter) {
      Reshape(b);
    }
    if (!b.inWorld) {
      if (b.mode != want) Configure(b, want);
      Enter(b);
    } else if (b.mode != want) {
      SwitchMode(b, want);
    }
    const unsigned v = o.worldVersion();
    if (v != b.syncedVersion) {
      Teleport(b);
      b.syncedVersion = v;
    }
    if (!b.rb) return;
    ApplyPending(b);
  }

  void ApplyPending(PhysicsBody& b) {
    btRigidBody& r = *b.bt;
    const bool dynamic = b.mode == Mode::Dynamic;
    if (b.massDirty) {
      b.massDirty = false;
      if (dynamic) {
        btVector3 inertia(0, 0, 0);
        b.shape->calculateLocalInertia(b.rb->mass_, inertia);
        r.setMassProps(b.rb->mass_, inertia);
        r.updateInertiaTensor();
        ApplyGravity(b, b.mode);
      }
    }
    if (b.gravityDirty) {
      b.gravityDirty = false;
      ApplyGravity(b, b.mode);
      if (dynamic) r.activate(true);
    }
    if (b.hasMovePosition || b.hasMoveRotation) {
      const Frame f = ObjectFrame(*b.obj);
      const btTransform t = BodyTransform(b, b.hasMovePosition ? b.movePosition : f.pos,
                                          b.hasMoveRotation ? b.moveRotation : f.rot);
      b.hasMovePosition = b.hasMoveRotation = false;
      r.setWorldTransform(t);
      if (!b.writeBack) moved.push_back(&b);
      // Kinematic: the interpolation transform keeps the old pose, so Bullet sweeps the body
      // with the matching velocity this step. Dynamic: a teleport, from rest as in Teleport;
      // velocities set for this same step come after, so they still apply.
      if (dynamic) {
        r.setInterpolationWorldTransform(t);
        Still(r);
        r.activate(true);
      }
      b.writeBack = true;
    }
    // A kinematic body's velocity is derived from its moves, so set values are dropped.
    if (b.hasVelocity) {
      b.hasVelocity = false;
      if (dynamic) {
        r.setLinearVelocity(ToBt(b.velocity));
        r.activate(true);
      }
    }
    if (b.hasAngularVelocity) {
      b.hasAngularVelocity = false;
      if (dynamic) {
        r.setAngularVelocity(ToBt(b.angularVelocity));
        r.activate(true);
      }
    }
  }

  void ApplyForces() {
    for (const Force& f : forces) {
      PhysicsBody& b = *f.body;
      if (!b.inWorld || b.mode != Mode::Dynamic) continue;
      btRigidBody& r = *b.bt;
      if (r.getInvMass() == 0.0f) continue;
      if (!f.explosion) {
        r.applyCentralImpulse(ToBt(f.vec));
        r.activate(true);
        continue;
      }
      // The point of the oriented box closest to the centre (the centre itself when inside).
      const btTransform& t = r.getWorldTransform();
      const btVector3 c = ToBt(f.vec);
      btVector3 local = t.invXform(c);
      const btVector3 h = ToBt(b.halfExtents);
      local.setX(std::clamp(local.x(), -h.x(), h.x()));
      local.setY(std::clamp(local.y(), -h.y(), h.y()));
      local.setZ(std::clamp(local.z(), -h.z(), h.z()));
      const btVector3 p = t * local;
      const float d = (p - c).length();
      if (d >= f.radius) continue;
      btVector3 dir = p - (c - btVector3(0, f.up, 0));
      const float len = dir.length();
      dir = len > 1e-6f ? dir / len : btVector3(0, 1, 0);
      r.activate(true);
      r.applyImpulse(dir * (f.strength * (1.0f - d / f.radius)), p - r.getCenterOfMassPosition());
    }
    forces.clear();
  }

  // Poses of bodies the step moved go back to their objects: awake dynamic bodies, and
  // kinematic ones after MovePosition (kinematic and static bodies otherwise follow their
  // objects). A dynamic body that has fallen below kFloorY stops being simulated: nothing
  // down there can touch anything, and a long run must not pay for every car it dropped.
  static constexpr float kFloorY = -200.0f;  // world units
  void WriteBackOne(PhysicsBody& b) {
    b.writeBack = false;
    const btTransform& t = b.bt->getWorldTransform();
    const Quat q = ToQuat(t.getRotation());
    writingBack = &b;
    b.obj->SetPose(ToVec(t.getOrigin()) - q * (b.builtScale * b.builtCenter), q);
    writingBack = nullptr;
    b.syncedVersion = b.obj->worldVersion();
  }
  void WriteBack() {
    for (std::size_t i = 0; i < dynamics.size();) {
      PhysicsBody& b = *dynamics[i];
      if (b.bt->isActive() || b.writeBack) WriteBackOne(b);
      if (b.bt->getWorldTransform().getOrigin().y() < kFloorY) {
        b.bt->forceActivationState(DISABLE_SIMULATION);
        ListDynamic(b);  // removes dynamics[i]
        continue;
      }
      ++i;
    }
    for (PhysicsBody* b : moved)
      if (b->writeBack && b->inWorld) WriteBackOne(*b);
    moved.clear();
  }

  void FindContacts() {
    touching.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      if (points == 0) continue;
      auto* a = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
      auto* b = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
      if (!a || !b) continue;
      // Bullet's filter groups already keep kinematic and static bodies apart.
      if (a->mode != Mode::Dynamic && b->mode != Mode::Dynamic) continue;
      for (int j = 0; j < points; ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        if (pt.getDistance() > 0.0f) continue;
        Vec3 normal = ToVec(pt.m_normalWorldOnB);  // from body1 towards body0
        PhysicsBody* lo = a;
        PhysicsBody* hi = b;
        if (lo->id > hi->id) {
          std::swap(lo, hi);
          normal = -normal;
        }
        const Vec3 point = 0.5f * (ToVec(pt.getPositionWorldOnA()) + ToVec(pt.getPositionWorldOnB()));
        touching.push_back({(std::uint64_t(lo->id) << 32) | hi->id, lo, hi, point, normal});
        break;
      }
    }
    std::sort(touching.begin(), touching.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    touching.erase(std::unique(touching.begin(), touching.end(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   touching.end());
    // Both sorted: one merge walk finds the pairs that were not touching a step ago.
    auto old = previous.begin();
    for (const Pair& p : touching) {
      while (old != previous.end() && old->key < p.key) ++old;
      if (old != previous.end() && old->key == p.key) continue;
      starts.push_back({p.a->obj, p.b->obj, p.a->rb, p.b->rb, p.point, p.normal});
    }
    std::swap(touching, previous);
  }

  void Step(float dt) {
    std::swap(dirty, syncing);
    for (PhysicsBody* b : syncing) {
      b->queued = false;
      Sync(*b);
      ListDynamic(*b);
    }
    syncing.clear();
    if (wakeAll) {
      wakeAll = false;
      for (PhysicsBody* b : dynamics) b->bt->activate(true);
    }
    ApplyForces();
    // One step of exactly dt: the scene already runs fixed steps.
    const auto t0 = std::chrono::steady_clock::now();
    world.stepSimulation(dt, 0);
    stats.bulletSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++stats.steps;
    WriteBack();
    FindContacts();
  }

  void Deliver(GameObject& to, const Collision& c) {
    if (!to.activeInHierarchy()) return;
    // A handler may add or remove components: call those present now, if still attached.
    receivers.clear();
    for (const auto& comp : to.components()) receivers.push_back(comp.get());
    for (Component* comp : receivers) {
      const auto& now = to.components();
      if (std::any_of(now.begin(), now.end(), [comp](const auto& p) { return p.get() == comp; }))
        comp->OnCollisionEnter(c);
    }
  }

  void DeliverContacts() {
    // Handlers only queue changes, but deliver from a list Step cannot touch.
    std::swap(starts, delivering);
    for (const Start& s : delivering) {
      Deliver(*s.a, Collision{s.b, s.rbB, s.point, s.normal});
      Deliver(*s.b, Collision{s.a, s.rbA, s.point, -s.normal});
    }
    delivering.clear();
  }
};

// ---- BulletHeap ----

namespace {

// Size classes of 16 bytes up to kLargest bytes of payload (what Bullet asks for, its own
// alignment padding included); Bullet's broadphase nodes, contact manifolds and array
// buffers of a busy scene fit. Each block carries a 16-byte header with its class, so a
// freed block finds its list and the payload keeps malloc's 16-byte alignment.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kLarge = kClasses;  // class of a block that bypasses the lists
constexpr std::size_t kHeader = 16;

struct FreeBlock {
  FreeBlock* next;
};

// Constant-initialised and never destroyed: Bullet objects of static lifetime elsewhere may
// free their blocks during exit.
struct Pool {
  std::mutex lock;
  FreeBlock* lists[kClasses] = {};
  BulletHeap::Counts counts;
};
constinit Pool gPool;
constinit bool gInstalled = false;  // under gPool.lock

std::size_t& ClassOf(void* header) { return *static_cast<std::size_t*>(header); }

// Every pooled block back to the heap; the lock is held.
void ReleasePooled(Pool& p) {
  for (FreeBlock*& head : p.lists) {
    while (head) {
      FreeBlock* next = head->next;
      std::free(reinterpret_cast<char*>(head) - kHeader);
      head = next;
    }
  }
  p.counts.pooled = 0;
}

}  // namespace

void* BulletHeap::Allocate(std::size_t bytes) {
  const std::size_t c = bytes == 0 ? 0 : (bytes - 1) / kGrain;
  std::lock_guard<std::mutex> hold(gPool.lock);
  if (c < kClasses && gPool.lists[c]) {
    FreeBlock* b = gPool.lists[c];
    gPool.lists[c] = b->next;
    --gPool.counts.pooled;
    ++gPool.counts.recycled;
    ++gPool.counts.inUse;
    return b;
  }
  const std::size_t payload = c < kClasses ? (c + 1) * kGrain : bytes;
  void* header = std::malloc(kHeader + payload);
  if (!header) return nullptr;  // Bullet checks for null
  ClassOf(header) = c < kClasses ? c : kLarge;
  ++gPool.counts.heapTakes;
  ++gPool.counts.inUse;
  return static_cast<char*>(header) + kHeader;
}

void BulletHeap::Free(void* block) {
  if (!block) return;
  void* header = static_cast<char*>(block) - kHeader;
  const std::size_t c = ClassOf(header);
  std::lock_guard<std::mutex> hold(gPool.lock);
  --gPool.counts.inUse;
  if (c == kLarge) {
    std::free(header);
  } else {
    auto* b = static_cast<FreeBlock*>(block);
    b->next = gPool.lists[c];
    gPool.lists[c] = b;
    ++gPool.counts.pooled;
  }
  if (gPool.counts.inUse == 0) ReleasePooled(gPool);
}

BulletHeap::Counts BulletHeap::counts() {
  std::lock_guard<std::mutex> hold(gPool.lock);
  return gPool.counts;
}

void BulletHeap::Install() {
  std::lock_guard<std::mutex> hold(gPool.lock);
  if (gInstalled) return;
  gInstalled = true;
  btAlignedAllocSetCustom(&BulletHeap::Allocate, &BulletHeap::Free);
}

void BulletHeap::InstallWrapper(void* (*allocate)(std::size_t), void (*free)(void*)) {
  std::lock_guard<std::mutex> hold(gPool.lock);
  gInstalled = true;
  btAlignedAllocSetCustom(allocate, free);
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_((BulletHeap::Install(), std::make_unique<Impl>(this))) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec3 g) {
  impl_->gravity = g;
  impl_->world.setGravity(ToBt(g));
  // Bullet only updates awake bodies; sleeping ones would keep the old pull.
  for (auto& b : impl_->bodies)
    if (b->bt && b->mode == Mode::Dynamic) impl_->ApplyGravity(*b, b->mode);
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::BodyChanged(PhysicsBody* body) { impl_->Mark(*body); }
void PhysicsWorld::Step(float dt) { impl_->Step(dt); }
void PhysicsWorld::DeliverContacts() { impl_->DeliverContacts(); }
int PhysicsWorld::bodyCount() const { return impl_->world.getNumCollisionObjects(); }
const PhysicsWorld::Stats& PhysicsWorld::stats() const { return impl_->stats; }

// ---- BoxCollider ----

void BoxCollider::OnAttach() {
  auto& impl = *scene().physics().impl_;
  RigidBody* rb = gameObject().GetComponent<RigidBody>();
  if (rb && rb->body_ && !rb->body_->collider) {
    body_ = rb->body_;
  } else if (gameObject().GetComponent<BoxCollider>() != this) {
    return;  // a second collider on the object: not supported, stays out of the world
  } else {
    body_ = impl.NewBody(gameObject());
  }
  body_->collider = this;
  impl.Mark(*body_);
}

void BoxCollider::OnDetach() {
  if (!body_) return;
  auto& impl = *body_->world->impl_;
  PhysicsBody* b = body_;
  body_ = nullptr;
  impl.DestroyBullet(*b);
  b->collider = nullptr;
  if (!b->rb) impl.FreeBody(b);
}

// ---- RigidBody ----

void RigidBody::OnAttach() {
  auto& impl = *scene().physics().impl_;
  BoxCollider* col = gameObject().GetComponent<BoxCollider>();
  if (col && col->body_ && !col->body_->rb) {
    body_ = col->body_;
  } else if (gameObject().GetComponent<RigidBody>() != this) {
    return;  // a second body on the object: not supported
  } else {
    body_ = impl.NewBody(gameObject());
  }
  body_->rb = this;
  impl.Mark(*body_);
}

void RigidBody::OnDetach() {
  if (!body_) return;
  auto& impl = *body_->world->impl_;
  PhysicsBody* b = body_;
  body_ = nullptr;
  b->rb = nullptr;
  b->hasVelocity = b->hasAngularVelocity = b->hasMovePosition = b->hasMoveRotation = false;
  b->massDirty = b->gravityDirty = false;
  impl.DropForces(b);
  // With a collider left, the next step turns it into a static collider.
  if (!b->collider)
    impl.FreeBody(b);
  else
    impl.Mark(*b);
}

void RigidBody::SetMass(float kg) {
  mass_ = std::max(kg, 1e-4f);
  if (!body_) return;
  body_->massDirty = true;
  body_->world->impl_->Mark(*body_);
}

void RigidBody::SetKinematic(bool kinematic) {
  kinematic_ = kinematic;
  if (body_) body_->world->impl_->Mark(*body_);
}

void RigidBody::SetUseGravity(bool on) {
  useGravity_ = on;
  if (!body_) return;
  body_->gravityDirty = true;
  body_->world->impl_->Mark(*body_);
}

Vec3 RigidBody::velocity() const {
  if (!body_) return Vec3(0.0f);
  if (body_->hasVelocity) return body_->velocity;
  return body_->bt ? ToVec(body_->bt->getLinearVelocity()) : Vec3(0.0f);
}

Vec3 RigidBody::angularVelocity() const {
  if (!body_) return Vec3(0.0f);
  if (body_->hasAngularVelocity) return body_->angularVelocity;
  return body_->bt ? ToVec(body_->bt->getAngularVelocity()) : Vec3(0.0f);
}

void RigidBody::SetVelocity(Vec3 v) {
  if (!body_) return;
  body_->velocity = v;
  body_->hasVelocity = true;
  body_->world->impl_->Mark(*body_);
}

void RigidBody::SetAngularVelocity(Vec3 w) {
  if (!body_) return;
  body_->angularVelocity = w;
  body_->hasAngularVelocity = true;
  body_->world->impl_->Mark(*body_);
}

void RigidBody::MovePosition(Vec3 p) {
  if (!body_) return;
  body_->movePosition = p;
  body_->hasMovePosition = true;
  body_->world->impl_->Mark(*body_);
}

void RigidBody::MoveRotation(Quat q) {
  if (!body_) return;
  body_->moveRotation = glm::normalize(q);
  body_->hasMoveRotation = true;
  body_->world->impl_->Mark(*body_);
}

void RigidBody::AddExplosionForce(float strength, Vec3 centre, float radius, float upwardsModifier) {
  if (!body_ || radius <= 0.0f) return;
  body_->world->impl_->forces.push_back({body_, true, centre, strength, radius, upwardsModifier});
  body_->world->impl_->Mark(*body_);
}

void RigidBody::AddImpulse(Vec3 impulse) {
  if (!body_) return;
  body_->world->impl_->forces.push_back({body_, false, impulse, 0.0f, 0.0f, 0.0f});
  body_->world->impl_->Mark(*body_);
}

bool RigidBody::inWorld() const { return body_ && body_->inWorld; }

}  // namespace rt
