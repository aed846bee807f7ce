#pragma once
// The component on every car object, driving or parked: its flags, its body, and the
// contact handling that reports a crash.
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace rt {
class RigidBody;
}
class MainCamera;

class GameCar : public rt::Component {
 public:
  ::MainCamera* mainCamera = nullptr;  // set by the catalogue when the car is made
  bool gameCarCheck = false;  // handed out as a driving car; only such a car reports contacts
  bool crashed = false;       // has already reported a crash
  rt::RigidBody* carRigidbody = nullptr;  // set by the catalogue when the car is made

  void OnCollisionEnter(const rt::Collision& collision) override;

  // Readies a car that is handed out: not crashed, at rest, kinematic.
  void newCar_Set(bool _gameCarCheck);
  // false: kinematic. true: at rest, then dynamic, so physics reacts to its contacts.
  void carRigidbody_Enable(bool enable);
  bool ObjectActiveSelf() const;
  void ObjectSetActive(bool active);
  void Rotation_Set(rt::Quat rotation);
  // Moves the car's body to `position` at the next physics step.
  void Position_Set(rt::Vec3 position);
};
