/*
 * Builds a scene part as a child object with a unit mesh scaled to its size, and the colours and
 * materials such parts are drawn with.
 */
#include "content/Meshes.hpp"

#include "platform/scene.hpp"

namespace content {

rt::Vec4 Rgb(std::uint32_t hex) {
  // Example: 0x3C3F44 splits into 60, 63 and 68, each divided by 255; bits above the low 24 are
  // ignored.
  return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, 1.0f};
}

std::shared_ptr<rt::Material> MakeMaterial(rt::Vec4 color, bool lit) {
  auto m = std::make_shared<rt::Material>();
  m->color = color;
  m->lit = lit;
  return m;
}

rt::GameObject& AddMesh(rt::Scene& scene, rt::GameObject& parent, std::string name,
                        rt::MeshRenderer::Shape shape, rt::Vec3 position, rt::Vec3 size,
                        std::shared_ptr<rt::Material> material, rt::Quat rotation) {
  rt::GameObject& o = scene.CreateObject(std::move(name), &parent);
  o.layer = parent.layer;
  o.SetLocalPose(position, rotation);
  o.SetLocalScale(size);
  auto& r = o.AddComponent<rt::MeshRenderer>();
  r.shape = shape;
  r.material = std::move(material);
  return o;
}

}  // namespace content
