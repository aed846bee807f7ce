#pragma once
// The input of one frame. Every source (the window, the headless driver, the bot, tests)
// queues the same events between frames; the scene routes them in order at the start of its
// frame (step 1 of Scene::Frame): it finds the widget under each pointer event, clicks a
// button pressed and released over it, and leaves this frame's state here for game code.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/math.hpp"

namespace rt {

class Scene;

class Input {
 public:
  enum class EventKind { PointerDown, PointerUp, PointerMove, Wheel, BackKey };
  struct Event {
    EventKind kind;
    Vec2 point{0.0f};  // canvas units, for pointer events
    float wheel = 0.0f;  // wheel notches, for Wheel: positive moves a list towards its end
  };

  Input();

  // Queued between frames by a source. Points are on the interface canvas (720 × 1280 units,
  // origin bottom left); whether one is over the interface is the scene's to decide.
  void QueuePointerDown(Vec2 canvasPoint);
  void QueuePointerUp(Vec2 canvasPoint);
  // A press and its release at one point, routed in the same frame.
  void QueueTap(Vec2 canvasPoint);
  // The held pointer moved to a point (a drag); moves with no pointer held are ignored.
  void QueuePointerMove(Vec2 canvasPoint);
  // The mouse wheel turned over a point by `notches` (positive: towards a list's end).
  void QueueWheel(Vec2 canvasPoint, float notches);
  void QueueBackKey();
  // Text typed on a keyboard (UTF-8), for the field that has the focus; a frame's typed text
  // arrives whole in that frame.
  void QueueText(const std::string& utf8);

  // This frame: the primary pointer (first touch or left mouse button) went down. Only the
  // first press of a frame counts, as a touch screen reports one tap a frame.
  bool pointerDown() const { return pointerDown_; }
  // Where, on the interface canvas (the last press's point in a frame without one).
  Vec2 pointerPosition() const { return pointerPosition_; }
  // Whether this frame's press landed on a widget the interface camera draws.
  bool pointerOverInterface() const { return pointerOverInterface_; }
  // This frame: the back key (Android back, Escape on desktop) went down.
  bool backKeyDown() const { return backKeyDown_; }
  // This frame: the text typed (UTF-8; empty when none), in the order it was queued.
  const std::string& typedText() const { return typedText_; }

 private:
  friend class Scene;
  // Events a frame rarely exceeds; more only grow the lists once.
  static constexpr std::size_t kReserved = 32;

  // Clears last frame's state and hands over the queue to route; events queued while it is
  // routed (by a button's listener) wait for the next frame.
  const std::vector<Event>& BeginFrame();

  std::vector<Event> queued_, routing_;
  bool pointerDown_ = false, pointerOverInterface_ = false, backKeyDown_ = false;
  Vec2 pointerPosition_{0.0f};
  std::string queuedText_, typedText_;
};

}  // namespace rt
