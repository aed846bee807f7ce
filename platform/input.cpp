/*
 * Collects input events and typed text between frames, then hands them over as one batch when a
 * frame begins.
 */
#include "platform/input.hpp"

namespace rt {

Input::Input() {
  // Reserved up front, so queueing and routing in steady frames never allocate.
  queued_.reserve(kReserved);
  routing_.reserve(kReserved);
}

void Input::QueuePointerDown(Vec2 canvasPoint) { queued_.push_back({EventKind::PointerDown, canvasPoint}); }

void Input::QueuePointerUp(Vec2 canvasPoint) { queued_.push_back({EventKind::PointerUp, canvasPoint}); }

void Input::QueueTap(Vec2 canvasPoint) {
  QueuePointerDown(canvasPoint);
  QueuePointerUp(canvasPoint);
}

void Input::QueuePointerMove(Vec2 canvasPoint) { queued_.push_back({EventKind::PointerMove, canvasPoint}); }

void Input::QueueWheel(Vec2 canvasPoint, float notches) { queued_.push_back({EventKind::Wheel, canvasPoint, notches}); }

void Input::QueueBackKey() { queued_.push_back({EventKind::BackKey}); }

void Input::QueueText(const std::string& utf8) { queuedText_ += utf8; }

const std::vector<Input::Event>& Input::BeginFrame() {
  // `pointerPosition_` is left out on purpose of the reset: it keeps the last press's point.
  pointerDown_ = pointerOverInterface_ = backKeyDown_ = false;
  // Cleared before the swap, so `queued_` gets back an empty list that keeps its capacity. The
  // returned reference holds this frame's events until the next BeginFrame.
  routing_.clear();
  routing_.swap(queued_);
  typedText_.clear();
  typedText_.swap(queuedText_);
  return routing_;
}

}  // namespace rt
