#pragma once
// Rigid-body physics over Bullet: box colliders and static, kinematic and dynamic bodies.
//
// An object with a BoxCollider and no RigidBody is static scenery; with a RigidBody it is
// kinematic (moved only by the program) or dynamic (moved by forces and contacts). Game code
// changes bodies between steps; the changes are queued and applied at the start of the next
// fixed step, never from inside Bullet. Contact starts are found after each step by comparing
// the touching pairs with those of the step before, and delivered to both objects'
// components (OnCollisionEnter). A hidden object leaves the world and comes back when shown.
#include <memory>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace rt {

class PhysicsWorld;

class BoxCollider : public Component {
 public:
  Vec3 center{0.0f};  // box centre in the object's local frame, world units
  Vec3 size{1.0f};    // full edge lengths before the object's scale

 protected:
  void OnAttach() override;
  void OnDetach() override;
};

class RigidBody : public Component {
 public:
  // Mass in kg of a dynamic body; ignored while kinematic.
  void SetMass(float kg);
  float mass() const { return mass_; }
  bool isKinematic() const { return kinematic_; }
  // Switches between kinematic and dynamic at the next step. Kinematic bodies never sleep.
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);

  // World units per second and radians per second; writes take effect at the next step.
  Vec3 velocity() const;
  Vec3 angularVelocity() const;
  void SetVelocity(Vec3 v);
  void SetAngularVelocity(Vec3 w);

  // Moves the body to `p` at the next physics step.
  void MovePosition(Vec3 p);
  void MoveRotation(Quat q);

  // An explosion impulse, applied at the next step at the point of the body's collider
  // closest to `centre`: none beyond `radius`; otherwise strength × (1 − d / radius) along the
  // direction from (centre − (0, upwardsModifier, 0)) to that point. Wakes the body.
  void AddExplosionForce(float strength, Vec3 centre, float radius, float upwardsModifier);
  // A plain impulse through the centre of mass, at the next step.
  void AddImpulse(Vec3 impulse);

  // Whether the body is currently part of the physics world (shown and set up).
  bool inWorld() const;

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class PhysicsWorld;
  float mass_ = 1.0f;
  bool kinematic_ = true;
  bool useGravity_ = true;
  struct Body* body_ = nullptr;  // owned by the world
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void SetGravity(Vec3 g);  // world units per second squared; default (0, −9.81, 0)
  Vec3 gravity() const;

  // One fixed step of `dt` seconds: queued changes, shown/hidden objects, moved objects,
  // the Bullet step, dynamic poses written back to their objects, touching pairs found.
  void Step(float dt);
  // Delivers the contact starts found by the last Step.
  void DeliverContacts();

  int bodyCount() const;  // bodies and static colliders currently in the world

 private:
  friend class BoxCollider;
  friend class RigidBody;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
