#include "platform/widgets.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene.hpp"
#include "platform/scroll_view.hpp"

namespace rt {

CanvasRect ParentRectOf(const GameObject* o) {
  for (; o; o = o->parent())
    if (const auto* rect = o->GetComponent<RectTransform>()) return rect->Rect();
  return {{0.0f, 0.0f}, kCanvasSize};
}

CanvasRect RectTransform::Rect() const { return RectIn(ParentRectOf(gameObject().parent())); }

void RectTransform::SetCanvasCenter(Vec2 canvasPoint) {
  offset = canvasPoint - ParentRectOf(gameObject().parent()).At(anchor);
}

void Button::Click() {
  if (!interactable) return;
  for (auto& fn : listeners_) fn();
}

ScrollRect* ScrollOf(const GameObject& o) { return o.GetComponent<ScrollRect>(); }

WidgetParts PartsOf(const GameObject& o, Button* enclosing, ScrollRect* enclosingScroll) {
  WidgetParts w;
  w.object = &o;
  // One pass over the components: the interface walks every shown widget each drawn frame.
  for (const auto& c : o.components()) {
    Component* p = c.get();
    if (!w.rect) w.rect = dynamic_cast<const RectTransform*>(p);
    if (!w.image) w.image = dynamic_cast<const Image*>(p);
    if (!w.text) w.text = dynamic_cast<const Text*>(p);
    if (!w.animation) w.animation = dynamic_cast<const Animation*>(p);
    if (!w.button) w.button = dynamic_cast<Button*>(p);
    if (!w.scroll) w.scroll = dynamic_cast<ScrollRect*>(p);
  }
  w.enclosingButton = w.button ? w.button : enclosing;
  w.enclosingScroll = w.scroll ? w.scroll : enclosingScroll;
  return w;
}

WidgetHit HitTestWidgets(const Scene& scene, int cullingMask, Vec2 canvasPoint) {
  // The last widget the walk meets under the point is the one drawn on top.
  WidgetHit hit;
  struct NoState {};
  VisitWidgets(scene, cullingMask, NoState{}, [&](const WidgetParts& w, NoState&) {
    if (w.Under(canvasPoint)) hit = {w.object, w.enclosingButton, w.enclosingScroll};
  });
  return hit;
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
