#pragma once
// The input of one frame. Back ends (the window, the headless driver, tests) queue events;
// the frame loop latches them at the start of a frame, so game code sees a stable state.
#include "platform/math.hpp"

namespace rt {

class Input {
 public:
  // Queued between frames by a back end.
  void QueuePointerDown(Vec2 canvasPoint, bool overInterface = false);
  void QueueBackKey();

  // Latches the queued events as this frame's input and clears the queue.
  void BeginFrame();

  // This frame: the primary pointer (first touch or left mouse button) went down.
  bool pointerDown() const { return pointerDown_; }
  // Where, on the interface canvas (720 × 1280 units, origin bottom left).
  Vec2 pointerPosition() const { return pointerPosition_; }
  // Whether the pointer of this frame's press is over an interface element.
  bool pointerOverInterface() const { return pointerOverInterface_; }
  // This frame: the back key (Android back, Escape on desktop) went down.
  bool backKeyDown() const { return backKeyDown_; }

 private:
  bool queuedPointer_ = false, queuedOverInterface_ = false, queuedBack_ = false;
  Vec2 queuedPosition_{0.0f};
  bool pointerDown_ = false, pointerOverInterface_ = false, backKeyDown_ = false;
  Vec2 pointerPosition_{0.0f};
};

}  // namespace rt
