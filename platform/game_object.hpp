#pragma once
// A scene object: a name, a shown/hidden state, a place in the hierarchy, a pose,
// a render layer, a tag, and the components attached to it.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace rt {

class Scene;
struct PhysicsBody;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& scene() const { return *scene_; }

  // Shown state: activeSelf is the object's own switch, activeInHierarchy also needs every
  // ancestor shown. Hidden objects get no updates and leave the physics world.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  // Re-parents the object (nullptr: a root). With keepWorldPose the world pose is kept,
  // otherwise the local pose is kept.
  void SetParent(GameObject* parent, bool keepWorldPose = false);
  const std::vector<GameObject*>& children() const { return children_; }
  // The first direct child with this name, or nullptr.
  GameObject* FindChild(std::string_view name) const;
  // A descendant reached through a path of names separated by '/', or nullptr.
  GameObject* FindPath(std::string_view path) const;

  int layer = 0;
  std::string tag;

  // Local pose, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  void SetLocalPose(Vec3 p, Quat q);

  // World pose.
  Vec3 position() const;
  Quat rotation() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetPose(Vec3 p, Quat q);
  Vec3 forward() const { return Forward(rotation()); }
  const Mat4& localToWorld() const;
  // Grows each time the world pose is recomputed after a change; lets the physics layer see moves.
  unsigned worldVersion() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c), HooksOf<T>());
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (activeInHierarchy_)
      if (auto* t = GetComponent<T>()) return t;
    for (GameObject* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  // Removes the first component of type T; true when one was removed.
  template <class T>
  bool RemoveComponent() {
    for (const auto& c : components_)
      if (dynamic_cast<T*>(c.get())) return Detach(c.get());
    return false;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class PhysicsWorld;
  GameObject(Scene& scene, std::string name);
  // A hook is overridden when naming it through T finds T's own (or an intermediate
  // class's) function rather than Component's: known at compile time, so a scene with
  // thousands of hook-less parts (meshes, wheels, texts) walks only the components that act.
  template <class T>
  static constexpr unsigned HooksOf() {
    using Base = void (Component::*)();
    unsigned h = 0;
    if constexpr (!std::is_same_v<decltype(&T::Start), Base>) h |= Component::kStart;
    if constexpr (!std::is_same_v<decltype(&T::Update), Base>) h |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Base>) h |= Component::kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Base>) h |= Component::kFixedUpdate;
    return h;
  }
  void Attach(std::unique_ptr<Component> c, unsigned hooks);
  bool Detach(Component* c);
  void MarkPoseChanged();
  void RefreshActiveInHierarchy();
  void UpdateWorld() const;

  Scene* scene_;
  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec3 localPosition_{0.0f};
  Quat localRotation_ = kIdentity;
  Vec3 localScale_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_ = kIdentity;
  mutable bool worldDirty_ = false;
  mutable unsigned worldVersion_ = 1;
  PhysicsBody* physicsBody_ = nullptr;  // set by the physics layer while the object has a body
};

}  // namespace rt
