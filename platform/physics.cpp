// Placeholder until the Bullet-backed world lands.
#include "platform/physics.hpp"
namespace rt {
struct PhysicsWorld::Impl {};
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
void PhysicsWorld::DeliverContacts() {}
void BoxCollider::OnAttach() {}
void BoxCollider::OnDetach() {}
void RigidBody::OnAttach() {}
void RigidBody::OnDetach() {}
}  // namespace rt
