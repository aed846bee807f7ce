#pragma once
// Interface widgets. They hold what the screen shows; the renderer draws them (the headless
// build draws nothing, and tests read them). Positions are on the reference canvas of
// 720 × 1280 units, origin at the bottom left, scaled to fit the window.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace rt {

// A picture: a name the renderer resolves to pixels, and a tint.
struct Sprite {
  std::string name;
  Vec4 color{1.0f};
};

// Where a widget sits: its centre and size on the reference canvas.
class RectTransform : public Component {
 public:
  Vec2 center{360.0f, 640.0f};
  Vec2 size{100.0f, 100.0f};
  bool Contains(Vec2 canvasPoint) const;
};

class Text : public Component {
 public:
  enum class Align { Left, Center, Right };
  std::string text;  // UTF-8; '\n' breaks the line
  int fontSize = 40;
  Vec4 color{1.0f};
  Align align = Align::Center;
};

class Image : public Component {
 public:
  enum class Fill { None, Horizontal, Radial };
  std::shared_ptr<const Sprite> sprite;
  Vec4 color{1.0f};
  Fill fill = Fill::None;
  float fillAmount = 1.0f;  // 0..1 of the picture shown, for the fill kinds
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
