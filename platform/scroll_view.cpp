#include "platform/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"

namespace rt {

float ScrollRect::viewportWidth() const {
  const auto* rect = gameObject().GetComponent<RectTransform>();
  return rect ? rect->size.x : 0.0f;
}

float ScrollRect::maxOffset() const { return std::max(0.0f, contentWidth_ - viewportWidth()); }

float ScrollRect::horizontalNormalizedPosition() const {
  const float max = maxOffset();
  return max > 0.0f ? offset_ / max : normalized_;
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
  normalized_ = std::clamp(position, 0.0f, 1.0f);
  velocity_ = 0.0f;
  Layout();  // the content's width first, then the offset within it
  offset_ = normalized_ * maxOffset();
  lastFrameOffset_ = pressOffset_ = offset_;
  Layout();
}

void ScrollRect::SetOffset(float offset) {
  const float max = maxOffset();
  offset_ = std::clamp(offset, 0.0f, max);
  if (max > 0.0f) normalized_ = offset_ / max;
  Layout();
}

void ScrollRect::Layout() {
  auto* contentRect = content ? content->GetComponent<RectTransform>() : nullptr;
  const auto* view = gameObject().GetComponent<RectTransform>();
  if (!contentRect || !view) return;
  float x = 0.0f;
  bool first = true;
  for (GameObject* child : content->children()) {
    auto* r = child->GetComponent<RectTransform>();
    if (!r || !child->activeSelf()) continue;
    if (!first) x += spacing;
    first = false;
    r->anchor = {0.0f, 0.5f};
    r->offset.x = x + r->size.x * 0.5f;
    x += r->size.x;
  }
  contentWidth_ = x;
  offset_ = std::clamp(offset_, 0.0f, maxOffset());
  // The content's left end sits `offset_` to the left of the viewport's.
  contentRect->anchor = {0.0f, 0.5f};
  contentRect->size = {contentWidth_, view->size.y};
  contentRect->offset = {contentWidth_ * 0.5f - offset_, 0.0f};
}

void ScrollRect::PointerDown(Vec2 point) {
  pressed_ = true;
  dragging_ = false;
  pressPoint_ = point;
  pressOffset_ = lastFrameOffset_ = offset_;
  velocity_ = 0.0f;  // a finger on a coasting list catches it
}

bool ScrollRect::PointerMove(Vec2 point) {
  if (!pressed_) return false;
  if (!dragging_) {
    if (std::abs(point.x - pressPoint_.x) <= dragThreshold && std::abs(point.y - pressPoint_.y) <= dragThreshold) return false;
    // The drag starts here, so the content does not jump by the threshold.
    dragging_ = true;
    pressPoint_ = point;
    pressOffset_ = lastFrameOffset_ = offset_;
  }
  SetOffset(pressOffset_ - (point.x - pressPoint_.x));
  return true;
}

void ScrollRect::PointerUp(Vec2 point) {
  if (dragging_) PointerMove(point);
  pressed_ = dragging_ = false;  // the speed of the drag's last frames is kept: the content coasts
}

void ScrollRect::Wheel(float notches) {
  velocity_ = 0.0f;
  SetOffset(offset_ + notches * wheelStep);
}

void ScrollRect::LateUpdate() {
  const float dt = scene().time().deltaTime;
  if (dt <= 0.0f) return;
  if (dragging_) {
    // The speed the finger gives the content, smoothed over the last tenth of a second.
    const float speed = (offset_ - lastFrameOffset_) / dt;
    velocity_ += (speed - velocity_) * std::min(1.0f, dt * 10.0f);
    lastFrameOffset_ = offset_;
  } else if (velocity_ != 0.0f && !pressed_) {
    const float before = offset_;
    SetOffset(offset_ + velocity_ * dt);
    velocity_ *= std::pow(decelerationRate, dt);
    // Stopped by friction, or by an end of the content.
    if (std::abs(velocity_) < stopSpeed || offset_ == before) velocity_ = 0.0f;
  }
  Layout();
}

}  // namespace rt
