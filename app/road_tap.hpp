#pragma once
// A tap on the road, as the scripted taps, the bot and the Space and Enter keys make it.
#include "platform/input.hpp"
#include "platform/math.hpp"

// A canvas point on the road that the run's interface never covers: between the item buttons
// along the bottom (up to 205 units high) and the coin pop-up in the middle (from 800 up).
// A road tap is a press and its release here, routed by the scene as a finger's are, so it
// turns the car exactly when a finger on the road would, and never presses a button.
inline constexpr rt::Vec2 kRoadPoint{360.0f, 420.0f};

// Queues a press and its release on the road; the next frame routes both.
inline void TapRoad(rt::Input& input) { input.QueueTap(kRoadPoint); }
