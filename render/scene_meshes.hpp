#pragma once
// The unit shapes every MeshRenderer stretches by its object's scale, as flat-shaded
// triangle lists (each face carries its own normal, so no vertex is shared between faces).
#include <vector>

#include "platform/widgets.hpp"

namespace render {

struct MeshVertex {
  float position[3];  // object units: the shape fits the unit cube centred at the origin
  float normal[3];    // outward face normal, unit length
};

// Box: the unit cube centred at the origin.
// Cylinder: diameter 1, height 1, axis along y, centred at the origin, 16 flat sides.
// Wedge: a ramp on the unit cube's footprint: the bottom face at y = -0.5, an upright back
// face at z = -0.5 rising to y = +0.5, and a slope falling from that top edge to the front
// bottom edge (z = +0.5, y = -0.5); two triangular side faces at x = ±0.5.
// Each triangle (a, b, c) has cross(b - a, c - a) pointing out of the shape.
std::vector<MeshVertex> UnitMesh(rt::MeshRenderer::Shape shape);

}  // namespace render
