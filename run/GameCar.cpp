#include "run/GameCar.hpp"

#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "run/MainCamera.hpp"

namespace {
// The crash push: strength of the impulse on the driving car and on the car it struck, its
// reach in world units, and how far below the contact the push is centred so that it lifts.
constexpr float kOwnPush = 2.3f;
constexpr float kOtherPush = 2.7f;
constexpr float kPushRadius = 10.0f;
constexpr float kPushLift = 0.9f;
}  // namespace

void GameCar::OnCollisionEnter(const rt::Collision& collision) {
  if (!gameCarCheck || crashed) return;
  if (collision.gameObject->tag == "Load") return;  // the road is never a crash
  crashed = true;
  const rt::Vec3 p = collision.point;
  const rt::Vec3 centre{p.x, 0.0f, p.z};
  carRigidbody->AddExplosionForce(kOwnPush, centre, kPushRadius, kPushLift);
  if (rt::RigidBody* other = collision.rigidbody) {
    if (collision.gameObject->tag == "Car") other->SetKinematic(false);
    other->AddExplosionForce(kOtherPush, centre, kPushRadius, kPushLift);
  }
  mainCamera->GameCarCrash_Set(centre);
}

void GameCar::newCar_Set(bool _gameCarCheck) {
  crashed = false;
  gameCarCheck = _gameCarCheck;
  carRigidbody->SetVelocity(rt::Vec3(0.0f));
  carRigidbody->SetAngularVelocity(rt::Vec3(0.0f));
  carRigidbody->SetKinematic(true);
}

void GameCar::carRigidbody_Enable(bool enable) {
  if (!enable) {
    carRigidbody->SetKinematic(true);
    return;
  }
  carRigidbody->SetVelocity(rt::Vec3(0.0f));
  carRigidbody->SetAngularVelocity(rt::Vec3(0.0f));
  carRigidbody->SetKinematic(false);
}

bool GameCar::ObjectActiveSelf() const { return gameObject().activeSelf(); }

void GameCar::ObjectSetActive(bool active) { gameObject().SetActive(active); }

void GameCar::Rotation_Set(rt::Quat rotation) { gameObject().SetRotation(rotation); }

void GameCar::Position_Set(rt::Vec3 position) { carRigidbody->MovePosition(position); }
