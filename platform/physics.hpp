#pragma once
// Rigid-body physics over Bullet: box colliders and static, kinematic and dynamic bodies.
//
// An object with a BoxCollider and no RigidBody is static scenery; with a RigidBody it is
// kinematic (moved only by the program) or dynamic (moved by forces and contacts). Game code
// changes bodies between steps; the changes are queued and applied at the start of the next
// fixed step, never from inside Bullet. Contact starts are found after each step by comparing
// the touching pairs with those of the step before, and delivered to both objects'
// components (OnCollisionEnter). A hidden object leaves the world and comes back when shown,
// at rest (its velocities are cleared).
//
// The Bullet objects are made at the next step, so the collider's size and centre may be set
// after AddComponent, and BoxCollider and RigidBody may be added in either order. One
// BoxCollider and one RigidBody per object: extra ones of either kind do not join the body.
// Moving the object (SetPosition, SetPose, a parent's move) moves its body at the next step:
// static and kinematic bodies follow it, a dynamic body is teleported there at rest (its
// linear and angular velocities cleared), so a body the program stops moving stays where it
// was put and from then on only contacts and gravity move it.
#include <cstddef>
#include <memory>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace rt {

// Bullet's memory. Every block Bullet asks for comes from this pool: size classes with free
// lists, topped up from the heap only when a class runs dry (larger blocks pass straight
// through). Bullet churns small blocks in steady steps (a static body moved along leaves the
// broadphase's static tree and enters its dynamic one, each tree keeping one spare node), and
// the pool recycles them instead of going to the heap. The pool becomes Bullet's allocator
// before the first PhysicsWorld builds anything and stays so for the whole program, so every
// block is freed by the allocator that made it; once Bullet holds no block (the last world is
// gone) the pooled blocks go back to the heap.
class BulletHeap {
 public:
  struct Counts {
    long long heapTakes = 0;  // blocks taken from the heap, since the program started
    long long recycled = 0;   // blocks handed out again from a free list
    long long inUse = 0;      // blocks Bullet holds now
    long long pooled = 0;     // freed blocks kept for reuse
  };
  static Counts counts();

  static void* Allocate(std::size_t bytes);
  static void Free(void* block);

  // Makes the pool Bullet's allocator, unless it or a wrapper already is. PhysicsWorld does it.
  static void Install();
  // For a program that counts allocations (the benchmarks): `allocate` and `free` become
  // Bullet's allocator in place of the pool's own and must end in Allocate and Free. Called
  // before any Bullet object exists.
  static void InstallWrapper(void* (*allocate)(std::size_t), void (*free)(void*));
};

class PhysicsWorld;
struct PhysicsBody;  // the world's record of one object's body; defined in physics.cpp

class BoxCollider : public Component {
 public:
  Vec3 center{0.0f};  // box centre in the object's local frame (scaled with it), world units
  Vec3 size{1.0f};    // full edge lengths before the object's scale

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class PhysicsWorld;
  friend class RigidBody;
  PhysicsBody* body_ = nullptr;  // owned by the world
};

class RigidBody : public Component {
 public:
  // Mass in kg of a dynamic body (at least 1e-4); ignored while kinematic.
  void SetMass(float kg);
  float mass() const { return mass_; }
  bool isKinematic() const { return kinematic_; }
  // Switches between kinematic and dynamic at the next step, velocities cleared.
  // Kinematic bodies never sleep.
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);

  // World units per second and radians per second; writes take effect at the next step and
  // are read back until then. A kinematic body's velocity comes from its moves only.
  Vec3 velocity() const;
  Vec3 angularVelocity() const;
  void SetVelocity(Vec3 v);
  void SetAngularVelocity(Vec3 w);

  // Moves the body's object to `p` (world position of the object, not of the collider's
  // centre) at the next physics step. A kinematic body sweeps there, pushing what it meets;
  // a dynamic one is teleported there at rest, like a move of its object (a velocity set for
  // the same step still applies).
  void MovePosition(Vec3 p);
  void MoveRotation(Quat q);

  // An explosion impulse, applied at the next step at the point of the body's collider
  // closest to `centre`: none beyond `radius`; otherwise strength × (1 − d / radius) along the
  // direction from (centre − (0, upwardsModifier, 0)) to that point. Wakes the body.
  // Kinematic bodies are not affected.
  void AddExplosionForce(float strength, Vec3 centre, float radius, float upwardsModifier);
  // A plain impulse (kg·m/s) through the centre of mass, at the next step.
  void AddImpulse(Vec3 impulse);

  // Whether the body is currently part of the physics world (shown and set up).
  bool inWorld() const;

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class PhysicsWorld;
  friend class BoxCollider;
  float mass_ = 1.0f;
  bool kinematic_ = true;
  bool useGravity_ = true;
  PhysicsBody* body_ = nullptr;  // owned by the world
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  // Frees every Bullet object; never touches the objects or components.
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void SetGravity(Vec3 g);  // world units per second squared; default (0, −9.81, 0)
  Vec3 gravity() const;

  // One fixed step of `dt` seconds: queued changes, shown/hidden objects, moved objects,
  // the Bullet step, dynamic poses written back to their objects, touching pairs found.
  void Step(float dt);
  // Delivers the contact starts found by the Steps since the last delivery.
  void DeliverContacts();

  int bodyCount() const;  // bodies and static colliders currently in the world

  // Time spent inside Bullet's own step, for benchmarks that compare the whole frame with
  // the physics library's share of it.
  struct Stats {
    long long steps = 0;
    double bulletSeconds = 0.0;  // wall-clock seconds
  };
  const Stats& stats() const;

  // Called by a scene object with a body when it moves or is shown or hidden; only changed
  // bodies are looked at by the next step.
  void BodyChanged(PhysicsBody* body);

 private:
  friend class BoxCollider;
  friend class RigidBody;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
