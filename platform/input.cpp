#include "platform/input.hpp"

namespace rt {

void Input::QueuePointerDown(Vec2 canvasPoint, bool overInterface) {
  // Only the first press between two frames counts, as a touch screen reports one tap.
  if (queuedPointer_) return;
  queuedPointer_ = true;
  queuedPosition_ = canvasPoint;
  queuedOverInterface_ = overInterface;
}

void Input::QueueBackKey() { queuedBack_ = true; }

void Input::BeginFrame() {
  pointerDown_ = queuedPointer_;
  pointerPosition_ = queuedPosition_;
  pointerOverInterface_ = queuedPointer_ && queuedOverInterface_;
  backKeyDown_ = queuedBack_;
  queuedPointer_ = queuedOverInterface_ = queuedBack_ = false;
}

}  // namespace rt
