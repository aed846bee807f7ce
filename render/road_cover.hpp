#pragma once
// How much of the road shows through the interface: full-canvas pictures over it (a menu's
// dimmed backdrop, a video's opaque one) let only part of its light through, so a road
// mostly hidden needs no edge smoothing, and one wholly hidden no drawing at all.
namespace rt {
class Scene;
}

namespace render {

// The share of the road's light that reaches the screen through the full-canvas, plain
// (untextured, unrounded, not popping) pictures on `cullingMask`'s layers: 1 with none, 0
// behind an opaque one.
float RoadShowing(const rt::Scene& scene, int cullingMask);

}  // namespace render
