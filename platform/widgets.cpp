/*
 * Places widgets on the canvas, finds the one under a pointer and runs their short timed effects.
 * A rectangle is worked out on demand by climbing through the parents to the root rectangle, with
 * nothing cached, so a moved panel carries its contents at once. Animation and Burst keep a start
 * time and derive their progress from the scene's clock.
 */
#include "platform/widgets.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene.hpp"
#include "platform/scroll_view.hpp"

namespace rt {

CanvasRect RootRect(const Scene& scene) { return {scene.device().interfaceLo(), scene.device().interfaceHi()}; }

namespace {
// The rectangle the children of `o` (or the roots, for nullptr) are laid out in.
CanvasRect LayoutRectOf(const Scene& scene, const GameObject* o) {
  for (; o; o = o->parent())
    if (const auto* rect = o->GetComponent<RectTransform>()) return rect->Rect();
  return RootRect(scene);
}
}  // namespace

CanvasRect ParentRectOf(const GameObject* o) {
  return o ? LayoutRectOf(o->scene(), o) : CanvasRect{{0.0f, 0.0f}, kCanvasSize};
}

// The search starts at the parent: from this object it would find this same rectangle and call
// itself without end.
CanvasRect RectTransform::Rect() const { return RectIn(LayoutRectOf(gameObject().scene(), gameObject().parent())); }

void RectTransform::SetCanvasCenter(Vec2 canvasPoint) {
  // The inverse of RectIn: with the parent's anchor point at (360, 640), a target of (400, 700)
  // gives offset (40, 60). A stretched rectangle ignores it.
  offset = canvasPoint - LayoutRectOf(gameObject().scene(), gameObject().parent()).At(anchor);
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
    // An object without a button of its own reports the enclosing one, so a press on a button's
    // label still reaches the button.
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

void Burst::Play() {
  // Taken once only: a replay in mid-rise would otherwise start from the raised offset and climb
  // higher each time.
  if (auto* rect = gameObject().GetComponent<RectTransform>(); rect && !based_) {
    baseOffset_ = rect->offset;  // where the layout put it; each play rises from there
    based_ = true;
  }
  startedAt_ = scene().time().time;
  ++timesPlayed_;
  gameObject().SetActive(true);
  if (auto* pop = gameObject().GetComponent<Animation>()) pop->Play();
  // Resets offset and opacity at once, as an earlier run may have left them risen and faded.
  Apply(0.0);
}

double Burst::elapsed() const { return startedAt_ < 0.0 ? -1.0 : scene().time().time - startedAt_; }

void Burst::Update() {
  if (startedAt_ < 0.0) return;
  const double t = elapsed();
  if (t >= duration) {
    gameObject().SetActive(false);
    return;
  }
  Apply(t);
}

void Burst::Apply(double t) {
  // Halfway u is 0.5 and the widget has climbed 1 - 0.25 = 0.75 of `rise`. A zero duration goes
  // straight to the end.
  const float u = duration > 0.0f ? std::clamp(static_cast<float>(t / duration), 0.0f, 1.0f) : 1.0f;
  // Quick at first, settling: the rise eases out.
  if (auto* rect = gameObject().GetComponent<RectTransform>(); rect && based_)
    rect->offset = baseOffset_ + Vec2{0.0f, rise * (1.0f - (1.0f - u) * (1.0f - u))};
  const float left = duration - static_cast<float>(t);
  // With the defaults, 0.1 s before the end gives 0.1 / 0.25 = 0.4 of peakAlpha. The result
  // replaces the alpha of this object and its direct children; deeper ones keep theirs.
  const float alpha = peakAlpha * (fade > 0.0f ? std::clamp(left / fade, 0.0f, 1.0f) : 1.0f);
  if (auto* text = gameObject().GetComponent<Text>()) text->color.a = alpha;
  if (auto* image = gameObject().GetComponent<Image>()) image->color.a = alpha;
  for (GameObject* child : gameObject().children()) {
    if (auto* text = child->GetComponent<Text>()) text->color.a = alpha;
    if (auto* image = child->GetComponent<Image>()) image->color.a = alpha;
  }
}

}  // namespace rt
