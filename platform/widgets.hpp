#pragma once
// Interface widgets. They hold what the screen shows; the renderer draws them (the headless
// build draws nothing, and tests read them). Positions are on the reference canvas of
// 720 × 1280 units, origin at the bottom left, scaled to fit the window.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/scene.hpp"
#include "platform/screen_capture.hpp"

namespace rt {

// A picture: its number in content's enumeration of pictures (content/Pictures.hpp), its
// name (for dumps and tests; the renderer also resolves a sprite by name alone, id -1), and a tint.
struct Sprite {
  std::string name;
  Vec4 color{1.0f};
  int id = -1;
  // A sprite made from a captured screen carries its pixels (drawn instead of a picture).
  std::shared_ptr<const CapturedImage> pixels;
};

// The interface canvas every layout is made for: 720 × 1280 units, origin bottom left.
inline constexpr Vec2 kCanvasSize{720.0f, 1280.0f};

// A rectangle on the canvas, from its bottom-left corner lo to its top-right corner hi.
// The interface's roots are laid out in the scene's root rectangle (RootRect).
struct CanvasRect {
  Vec2 lo{0.0f}, hi{0.0f};
  Vec2 center() const { return (lo + hi) * 0.5f; }
  Vec2 size() const { return hi - lo; }
  bool Contains(Vec2 p) const { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }
  // The point at `anchor` (0, 0 the bottom-left corner, 1, 1 the top-right one).
  Vec2 At(Vec2 anchor) const { return lo + (hi - lo) * anchor; }
  static CanvasRect Around(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }
};

// The rectangle the scene's root widgets are laid out in: the window in canvas units less its
// safe area (the device's interface area). The 720 × 1280 canvas in a window of its shape,
// headless and in tests; wider or taller in a window of another shape, so widgets anchored to
// an edge or a corner follow the window's, and centred ones stay where they are.
CanvasRect RootRect(const Scene& scene);

// Where a widget sits, relative to its parent's rectangle (the nearest enclosing object
// with a RectTransform; the root rectangle when there is none): its centre is `offset` canvas
// units from the parent's point `anchor`. A layout is therefore a table of (anchor, offset,
// size) rows, and moving a panel moves everything in it.
class RectTransform : public Component {
 public:
  Vec2 anchor{0.5f, 0.5f};  // 0..1 across the parent's rectangle
  Vec2 offset{0.0f};        // canvas units
  Vec2 size{100.0f, 100.0f};  // canvas units
  // A full-screen layer (a backdrop, a screen's root): it is its parent's whole rectangle,
  // whatever its offset and size, so it fills a window of any shape.
  bool stretch = false;

  // The rectangle on the canvas, through the parents' rectangles.
  CanvasRect Rect() const;
  // The same, in a parent rectangle already known (the widget walk passes it down).
  CanvasRect RectIn(const CanvasRect& parent) const {
    return stretch ? parent : CanvasRect::Around(parent.At(anchor) + offset, size);
  }
  // Places the centre at a canvas point, whatever the parents' rectangles are now.
  void SetCanvasCenter(Vec2 canvasPoint);
  bool Contains(Vec2 canvasPoint) const { return Rect().Contains(canvasPoint); }
};

// The rectangle the children of `o` are laid out in: the nearest rectangle at or above it.
CanvasRect ParentRectOf(const GameObject* o);

class Text : public Component {
 public:
  enum class Align { Left, Center, Right };
  // The face: the game's text face, its bold, or the icon font, whose glyphs are written as
  // their code points in UTF-8 (content names them, see content/Icons.hpp).
  enum class Face { Regular, Bold, Icons };
  std::string text;  // UTF-8; '\n' breaks the line
  int fontSize = 40;
  Face face = Face::Regular;
  Vec4 color{1.0f};
  Align align = Align::Center;
  bool shadow = false;  // a dark copy just below and right, so it reads over any road
  bool outline = false;  // a dark rim all round, so it reads over light and dark alike
  // Lines longer than the text's box break onto the next line: after a space, or between two
  // Chinese or Japanese characters (never before closing punctuation). A sentence whose
  // length changes with the language says so.
  bool wrap = false;
};

class Image : public Component {
 public:
  enum class Fill { None, Horizontal, Radial };
  std::shared_ptr<const Sprite> sprite;
  Vec4 color{1.0f};
  Fill fill = Fill::None;
  float fillAmount = 1.0f;  // 0..1 of the picture shown, for the fill kinds
  float cornerRadius = 0.0f;  // canvas units; rounds the picture's corners (a panel, a button)
};

class Button : public Component {
 public:
  bool interactable = true;
  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  // A press: every listener, in the order added (nothing when not interactable).
  void Click();

 private:
  std::vector<std::function<void()>> listeners_;
};

// A short scale-and-fade pop played on a widget.
class Animation : public Component {
 public:
  float duration = 0.35f;  // seconds
  void Play();
  bool isPlaying() const;
  // 0..1 through the pop, 1 when not playing.
  float progress() const;
  int timesPlayed() const { return timesPlayed_; }

 private:
  double startedAt_ = -1.0;
  int timesPlayed_ = 0;
};

// A moment on the interface that plays once, driven by the scene's time: the widget is shown,
// rises `rise` canvas units over its `duration` and fades out over the last `fade` seconds
// (its texts and pictures together), then hides itself. Its Animation, if it has one,
// plays the pop-in scale at the start.
class Burst : public Component {
 public:
  float duration = 0.6f;  // seconds shown
  float fade = 0.25f;     // seconds of fading at the end
  float rise = 0.0f;      // canvas units climbed over the duration
  float peakAlpha = 1.0f;  // the opacity it starts at (a flash starts part-transparent)

  void Play();
  void Update() override;
  // Seconds since the last Play (negative before the first).
  double elapsed() const;
  int timesPlayed() const { return timesPlayed_; }

 private:
  void Apply(double t);
  double startedAt_ = -1.0;
  int timesPlayed_ = 0;
  bool based_ = false;
  Vec2 baseOffset_{0.0f};
};

// ---- The interface as its camera sees it ----
//
// One walk serves both the drawing of the interface and the pointer's hit test, so what is
// drawn on top is what a press lands on: the shown objects under the scene's roots, each
// before its children and children in order (a later one draws over an earlier one), those
// on the camera's layers handed to the visitor.

class ScrollRect;

// A shown object on the camera's layers: the first part of each kind it has, and the
// Button a press on it presses (its own, else the nearest one of an enclosing object on the
// camera's layers), and the scroll view a drag on it scrolls (its own, else the nearest
// enclosing one).
struct WidgetParts {
  const GameObject* object = nullptr;
  const RectTransform* rect = nullptr;
  const Image* image = nullptr;
  const Text* text = nullptr;
  const Animation* animation = nullptr;
  Button* button = nullptr;
  Button* enclosingButton = nullptr;
  ScrollRect* scroll = nullptr;
  ScrollRect* enclosingScroll = nullptr;
  // Where `rect` puts it; for an object without one, the rectangle it sits in.
  CanvasRect canvas;
  // Inside a scroll view only the part within `clip` (its viewport, and those of the scroll
  // views around it) is drawn or pressed.
  bool clipped = false;
  CanvasRect clip;
  // A press inside its rectangle lands on it: it has a rectangle and shows or takes something.
  bool TakesPresses() const { return rect && (image || text || button); }
  // Whether a canvas point presses it: inside its rectangle and its clip.
  bool Under(Vec2 p) const { return TakesPresses() && canvas.Contains(p) && (!clipped || clip.Contains(p)); }
};

// Whether `layer` is one of the layers of `cullingMask` (one bit each, layers 0..31).
inline bool OnLayers(int layer, int cullingMask) {
  return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask) >> layer & 1u);
}

// The parts of an object, with the Button and scroll view enclosing it from above.
WidgetParts PartsOf(const GameObject& o, Button* enclosing, ScrollRect* enclosingScroll = nullptr);
// An object's scroll view, if it has one.
ScrollRect* ScrollOf(const GameObject& o);

// The overlap of two rectangles (empty, lo above hi, when they do not meet).
inline CanvasRect Intersect(const CanvasRect& a, const CanvasRect& b) {
  return {{std::max(a.lo.x, b.lo.x), std::max(a.lo.y, b.lo.y)}, {std::min(a.hi.x, b.hi.x), std::min(a.hi.y, b.hi.y)}};
}
inline bool Overlaps(const CanvasRect& a, const CanvasRect& b) {
  return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y;
}

namespace detail {
// What the walk passes down besides the visitor's state.
struct WalkContext {
  Button* button = nullptr;      // the nearest enclosing button on the camera's layers
  ScrollRect* scroll = nullptr;  // the nearest enclosing scroll view
  bool clipped = false;
  CanvasRect clip;
  CanvasRect parentRect{{0.0f, 0.0f}, kCanvasSize};  // the root rectangle for a root
};

template <class State, class Visit>
void VisitWidgetTree(const GameObject& o, int cullingMask, WalkContext ctx, State state, Visit& visit) {
  if (!o.activeInHierarchy()) return;
  ScrollRect* ownScroll = nullptr;
  if (OnLayers(o.layer, cullingMask)) {
    WidgetParts w = PartsOf(o, ctx.button, ctx.scroll);
    w.canvas = w.rect ? w.rect->RectIn(ctx.parentRect) : ctx.parentRect;
    // Scrolled out of its viewport: neither it nor anything in it is drawn or pressed.
    if (ctx.clipped && w.rect && !Overlaps(w.canvas, ctx.clip)) return;
    w.clipped = ctx.clipped;
    w.clip = ctx.clip;
    ctx.button = w.enclosingButton;
    ctx.parentRect = w.canvas;
    ownScroll = w.scroll;
    visit(w, state);
  } else if (const auto* rect = o.GetComponent<RectTransform>()) {
    ctx.parentRect = rect->RectIn(ctx.parentRect);
    if (ctx.clipped && !Overlaps(ctx.parentRect, ctx.clip)) return;
    ownScroll = ScrollOf(o);
  }
  if (ownScroll) {
    // The children show only within this viewport (and any around it).
    ctx.scroll = ownScroll;
    ctx.clip = ctx.clipped ? Intersect(ctx.clip, ctx.parentRect) : ctx.parentRect;
    ctx.clipped = true;
  }
  for (const GameObject* child : o.children()) VisitWidgetTree(*child, cullingMask, ctx, state, visit);
}
}  // namespace detail

// Visits the shown objects on the layers of `cullingMask` in draw order. `visit(parts,
// state)` gets a copy of its parent's state (the root state for a root), which it may change
// for its own subtree: what a widget's pops pass on to its children. Objects scrolled out of
// a scroll view's viewport are skipped with everything in them. Allocates nothing.
template <class State, class Visit>
void VisitWidgets(const Scene& scene, int cullingMask, const State& root, Visit&& visit) {
  detail::WalkContext top;
  top.parentRect = RootRect(scene);
  for (const auto& o : scene.objects())
    if (!o->parent()) detail::VisitWidgetTree(*o, cullingMask, top, root, visit);
}

// The same walk over one root object's tree (a screen): the roots in scene order, each
// walked with this, are the whole of VisitWidgets.
template <class State, class Visit>
void VisitWidgetsUnder(const GameObject& root, int cullingMask, const State& state, Visit&& visit) {
  detail::WalkContext top;
  top.parentRect = RootRect(root.scene());
  detail::VisitWidgetTree(root, cullingMask, top, state, visit);
}

// The topmost widget that takes presses under a canvas point, on the layers of
// `cullingMask`, and the button a press there presses (nullptr for none).
struct WidgetHit {
  const GameObject* widget = nullptr;
  Button* button = nullptr;
  ScrollRect* scroll = nullptr;  // the scroll view a drag from there scrolls
};
WidgetHit HitTestWidgets(const Scene& scene, int cullingMask, Vec2 canvasPoint);

// ---- 3D pieces the road camera draws ----

// A colour shared by every renderer that points at it: changing it recolours them all.
struct Material {
  Vec4 color{1.0f};
  bool lit = true;
};

class MeshRenderer : public Component {
 public:
  enum class Shape { Box, Cylinder, Wedge };
  Shape shape = Shape::Box;
  std::shared_ptr<Material> material;
};

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<const Sprite> sprite;
  Vec4 color{1.0f};
};

// Text drawn in the world (numbers over the road, the reward marker).
class TextMesh : public Component {
 public:
  std::string text;
  float characterSize = 1.0f;  // world units per line
  Vec4 color{1.0f};
};

}  // namespace rt
