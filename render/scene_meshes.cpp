#include "render/scene_meshes.hpp"

#include <cmath>

#include <glm/glm.hpp>

namespace render {
namespace {

using glm::vec3;

// Appends a triangle with a flat normal, turning it so it winds counter-clockwise about
// `outward` (the face's outside), whatever order the corners came in.
void Tri(std::vector<MeshVertex>& out, vec3 a, vec3 b, vec3 c, vec3 outward) {
  const vec3 n = glm::normalize(outward);
  if (glm::dot(glm::cross(b - a, c - a), n) < 0.0f) std::swap(b, c);
  for (const vec3& p : {a, b, c}) out.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
}

// A flat quad a-b-c-d (in order around its edge).
void Quad(std::vector<MeshVertex>& out, vec3 a, vec3 b, vec3 c, vec3 d, vec3 outward) {
  Tri(out, a, b, c, outward);
  Tri(out, a, c, d, outward);
}

std::vector<MeshVertex> Box() {
  std::vector<MeshVertex> v;
  for (int axis = 0; axis < 3; ++axis) {
    for (float s : {-1.0f, 1.0f}) {
      vec3 n(0.0f);
      n[axis] = s;
      vec3 u(0.0f), w(0.0f);
      u[(axis + 1) % 3] = 0.5f;
      w[(axis + 2) % 3] = 0.5f;
      const vec3 c = n * 0.5f;
      Quad(v, c - u - w, c + u - w, c + u + w, c - u + w, n);
    }
  }
  return v;
}

std::vector<MeshVertex> Cylinder() {
  constexpr int kSides = 16;
  constexpr float kPi = 3.14159265358979f;
  std::vector<MeshVertex> v;
  for (int i = 0; i < kSides; ++i) {
    const float a0 = 2.0f * kPi * i / kSides, a1 = 2.0f * kPi * (i + 1) / kSides, am = (a0 + a1) * 0.5f;
    const vec3 p0(0.5f * std::cos(a0), 0.0f, 0.5f * std::sin(a0)), p1(0.5f * std::cos(a1), 0.0f, 0.5f * std::sin(a1));
    const vec3 up(0.0f, 0.5f, 0.0f);
    Quad(v, p0 - up, p1 - up, p1 + up, p0 + up, {std::cos(am), 0.0f, std::sin(am)});  // side facet
    Tri(v, up, p0 + up, p1 + up, {0.0f, 1.0f, 0.0f});                                   // top cap
    Tri(v, -up, p0 - up, p1 - up, {0.0f, -1.0f, 0.0f});                                 // bottom cap
  }
  return v;
}

std::vector<MeshVertex> Wedge() {
  std::vector<MeshVertex> v;
  const float h = 0.5f;
  const vec3 bl(-h, -h, -h), br(h, -h, -h), fl(-h, -h, h), fr(h, -h, h);  // bottom corners
  const vec3 tl(-h, h, -h), tr(h, h, -h);                                 // top edge, at the back
  Quad(v, bl, br, fr, fl, {0.0f, -1.0f, 0.0f});  // bottom
  Quad(v, bl, br, tr, tl, {0.0f, 0.0f, -1.0f});  // upright back
  Quad(v, tl, tr, fr, fl, {0.0f, 1.0f, 1.0f});   // slope, facing up and forward
  Tri(v, bl, tl, fl, {-1.0f, 0.0f, 0.0f});       // left side
  Tri(v, br, tr, fr, {1.0f, 0.0f, 0.0f});        // right side
  return v;
}

}  // namespace

std::vector<MeshVertex> UnitMesh(rt::MeshRenderer::Shape shape) {
  switch (shape) {
    case rt::MeshRenderer::Shape::Box: return Box();
    case rt::MeshRenderer::Shape::Cylinder: return Cylinder();
    case rt::MeshRenderer::Shape::Wedge: return Wedge();
  }
  return Box();
}

}  // namespace render
