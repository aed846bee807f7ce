#pragma once
// Small helpers for building visual parts out of unit meshes.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math.hpp"
#include "platform/widgets.hpp"

namespace rt {
class GameObject;
class Scene;
}  // namespace rt

namespace content {

// An opaque colour from 0xRRGGBB.
rt::Vec4 Rgb(std::uint32_t hex);
std::shared_ptr<rt::Material> MakeMaterial(rt::Vec4 color, bool lit = true);

// A visual child of `parent`: a unit mesh of `shape` centred at `position` (parent's frame)
// and stretched to `size` world units. No collider.
rt::GameObject& AddMesh(rt::Scene& scene, rt::GameObject& parent, std::string name,
                        rt::MeshRenderer::Shape shape, rt::Vec3 position, rt::Vec3 size,
                        std::shared_ptr<rt::Material> material, rt::Quat rotation = rt::kIdentity);
inline rt::GameObject& AddBox(rt::Scene& scene, rt::GameObject& parent, std::string name,
                              rt::Vec3 position, rt::Vec3 size, std::shared_ptr<rt::Material> material,
                              rt::Quat rotation = rt::kIdentity) {
  return AddMesh(scene, parent, std::move(name), rt::MeshRenderer::Shape::Box, position, size,
                 std::move(material), rotation);
}

}  // namespace content
