/*
 * Maintains a tree of objects with lazily computed world poses and attaches components to them.
 * Pose setters store local values and mark the object and its descendants dirty; the matrix is
 * rebuilt on a later read, parents first. Shown state works the other way and is pushed down the
 * tree at once. Both kinds of change are reported to the physics world for an object that has a
 * body.
 */
#include "platform/game_object.hpp"

#include <algorithm>

#include "platform/physics.hpp"
#include "platform/scene.hpp"

namespace rt {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  // Descendants depend on this object only through its effective state, so when that is unchanged
  // the walk can end.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (physicsBody_) scene_->physics().BodyChanged(physicsBody_);
  for (GameObject* c : children_) c->RefreshActiveInHierarchy();
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // Both are read before the parent changes, because they are computed through the current parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose)
    SetPose(worldPos, worldRot);
  else
    MarkPoseChanged();
  RefreshActiveInHierarchy();
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (GameObject* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

// An empty path returns the object itself. "a/b" finds "a" here, then "b" under it; with no slash
// left, substr takes the whole remainder as the last name.
GameObject* GameObject::FindPath(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    at = at->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

void GameObject::MarkPoseChanged() {
  // A dirty object's descendants are always dirty too, so the walk can stop there.
  if (worldDirty_) return;
  worldDirty_ = true;
  // Repeated moves return above while the object is still dirty, so physics is told once until the
  // world pose is recomputed.
  if (physicsBody_) scene_->physics().BodyChanged(physicsBody_);
  for (GameObject* c : children_) c->MarkPoseChanged();
}

void GameObject::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkPoseChanged();
}
void GameObject::SetLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  MarkPoseChanged();
}
void GameObject::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkPoseChanged();
}
void GameObject::SetLocalPose(Vec3 p, Quat q) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  MarkPoseChanged();
}

void GameObject::UpdateWorld() const {
  if (!worldDirty_) return;
  Mat4 local = glm::mat4_cast(localRotation_);
  // Scaling the rotation's columns applies scale first, along the object's own axes, then
  // rotation, then translation.
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = Vec4(localPosition_, 1.0f);
  if (parent_) {
    // Reading the parent cleans it first, which upholds the rule MarkPoseChanged relies on: below
    // a dirty object everything is dirty.
    world_ = parent_->localToWorld() * local;
    // Rotation is combined separately from the matrix, so scale never enters it.
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
  ++worldVersion_;
}

const Mat4& GameObject::localToWorld() const {
  UpdateWorld();
  return world_;
}

unsigned GameObject::worldVersion() const {
  UpdateWorld();
  return worldVersion_;
}

Vec3 GameObject::position() const {
  // A root's local pose is its world pose, so this skips the rebuild and leaves the dirty flag as
  // it is.
  if (!parent_) return localPosition_;
  return Vec3(localToWorld()[3]);
}

Quat GameObject::rotation() const {
  if (!parent_) return localRotation_;
  UpdateWorld();
  return worldRotation_;
}

void GameObject::SetPosition(Vec3 p) {
  // With an unrotated, unscaled parent at x = 10, world x 12 becomes local x 2.
  if (parent_) p = Vec3(glm::inverse(parent_->localToWorld()) * Vec4(p, 1.0f));
  SetLocalPosition(p);
}

void GameObject::SetRotation(Quat q) {
  if (parent_) q = glm::inverse(parent_->rotation()) * q;
  SetLocalRotation(q);
}

void GameObject::SetPose(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

void GameObject::Attach(std::unique_ptr<Component> c, unsigned hooks) {
  Component* raw = c.get();
  // The owner must be set before the hooks run, since scene() and the timed calls reach the scene
  // through it.
  raw->gameObject_ = this;
  raw->hooks_ = hooks;
  components_.push_back(std::move(c));
  scene_->Register(raw);
  raw->OnAttach();
  raw->Awake();
}

bool GameObject::Detach(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& p) { return p.get() == c; });
  if (it == components_.end()) return false;
  c->OnDetach();
  c->CancelInvoke();
  // Ownership moves out before the erase, so the erase drops an empty pointer and the component
  // outlives this call.
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  scene_->Unregister(c);
  scene_->removed_.push_back(std::move(owned));  // freed after the frame, never mid-iteration
  return true;
}

}  // namespace rt
