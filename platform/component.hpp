#pragma once
// A scene component: behaviour attached to a scene object. The scene calls its hooks;
// the component schedules its own timed calls by operation name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.hpp"

namespace rt {

class GameObject;
class Scene;
class RigidBody;

// What a component learns when its collider starts touching another one.
struct Collision {
  GameObject* gameObject = nullptr;  // the other object
  RigidBody* rigidbody = nullptr;    // the other object's body, if it has one
  Vec3 point{0.0f};                  // the first contact point, world units
  Vec3 normal{0.0f, 1.0f, 0.0f};     // from the other object towards this one
};

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *gameObject_; }
  Scene& scene() const;

  // Hooks, all on the main thread. See Scene::Frame for the order within a frame.
  virtual void Awake() {}        // right after the component is attached
  virtual void Start() {}        // once, before the first Update (object shown)
  virtual void Update() {}       // every frame while the object is shown
  virtual void LateUpdate() {}   // after every Update of the frame
  virtual void FixedUpdate() {}  // before each fixed physics step, while shown
  virtual void OnCollisionEnter(const Collision&) {}  // after the step that began the contact
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Schedules the operation bound under `name` to run `delaySeconds` of game time from now.
  // It runs whether or not the object is shown; two calls of one name both run.
  void Invoke(std::string_view name, float delaySeconds);
  // Cancels every pending timed call of this component.
  void CancelInvoke();
  // Whether a timed call of this operation is pending.
  bool IsInvoking(std::string_view name) const;

 protected:
  // Makes `fn` callable by name through Invoke. Bind in the constructor or Awake.
  void BindOperation(std::string name, std::function<void()> fn);

  // Used by the runtime's own components (bodies, colliders) to join and leave subsystems.
  virtual void OnAttach() {}
  virtual void OnDetach() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Timers;
  // Which per-frame hooks the component's class overrides; the scene calls only those.
  enum Hook : unsigned { kStart = 1, kUpdate = 2, kLateUpdate = 4, kFixedUpdate = 8 };
  unsigned hooks_ = 0;
  struct Operation {
    std::string name;
    std::function<void()> fn;
  };
  int OperationIndex(std::string_view name) const;

  GameObject* gameObject_ = nullptr;
  std::vector<Operation> operations_;
  bool started_ = false;
  bool removed_ = false;
};

}  // namespace rt
