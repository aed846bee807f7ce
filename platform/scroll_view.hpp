#pragma once
// A horizontal scroll view. Its object's rectangle is the viewport; `content` is a child
// whose shown children are laid out left to right, in order, and slid under the viewport.
// Whatever lies outside the viewport is neither drawn nor pressed (the widget walk clips it).
// The scene's input routing drives it: a press inside it and a move of more than
// `dragThreshold` is a drag (the button under the press is then not clicked), a release
// lets it coast with the drag's speed until friction stops it; the wheel steps it. All
// motion runs in game time.
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace rt {

class GameObject;

class ScrollRect : public Component {
 public:
  GameObject* content = nullptr;  // needs a RectTransform; so does the view's own object
  float spacing = 0.0f;           // canvas units between the content's children
  float dragThreshold = 12.0f;    // canvas units a press moves before it is a drag
  float decelerationRate = 0.135f;  // share of the coasting speed kept after one second
  float wheelStep = 120.0f;       // canvas units one wheel notch moves the content
  float stopSpeed = 1.0f;         // canvas units per second below which coasting stops

  // 0 shows the content's left end, 1 its right end. Setting it stops any coasting.
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position);
  // How far the content is scrolled, canvas units from its left end, and the most it can be.
  float scrollOffset() const { return offset_; }
  float maxOffset() const;
  float contentWidth() const { return contentWidth_; }
  float velocity() const { return velocity_; }  // canvas units per second, positive to the right end
  bool dragging() const { return dragging_; }

  // Puts the content's children in a row and the content at the current position. Runs
  // every frame; call it after changing the content to see the result before then.
  void Layout();

  // ---- Driven by the scene's input routing (canvas points) ----
  void PointerDown(Vec2 point);
  // True once the press has become a drag.
  bool PointerMove(Vec2 point);
  void PointerUp(Vec2 point);
  void Wheel(float notches);

  void LateUpdate() override;

 private:
  void SetOffset(float offset);
  float viewportWidth() const;

  float offset_ = 0.0f;         // canvas units
  float normalized_ = 0.0f;     // the position last set, kept while the content is narrower than the view
  float contentWidth_ = 0.0f;
  float velocity_ = 0.0f;
  bool pressed_ = false, dragging_ = false;
  Vec2 pressPoint_{0.0f};
  float pressOffset_ = 0.0f;
  float lastFrameOffset_ = 0.0f;  // where the drag had the content at the end of the last frame
};

}  // namespace rt
