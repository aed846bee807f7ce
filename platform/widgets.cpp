#include "platform/widgets.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene.hpp"

namespace rt {

bool RectTransform::Contains(Vec2 p) const {
  return std::abs(p.x - center.x) <= size.x * 0.5f && std::abs(p.y - center.y) <= size.y * 0.5f;
}

void Button::Click() {
  if (!interactable) return;
  for (auto& fn : listeners_) fn();
}

void Animation::Play() {
  startedAt_ = scene().time().time;
  ++timesPlayed_;
}

bool Animation::isPlaying() const { return startedAt_ >= 0 && scene().time().time - startedAt_ < duration; }

float Animation::progress() const {
  if (!isPlaying()) return 1.0f;
  return std::clamp(static_cast<float>((scene().time().time - startedAt_) / duration), 0.0f, 1.0f);
}

}  // namespace rt
