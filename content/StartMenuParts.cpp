/*
 * Builds small interface pieces under a given parent: flat widgets, made through the flowui
 * helpers, and 3D models placed on the lit layer. IconLabel combines Panel and Label, while
 * DisplayCar and Trophy create an object, scale it to a requested size and return it already
 * attached to the parent. Nothing is kept between calls except the trophy's three materials.
 */
#include "content/StartMenuParts.hpp"

#include "content/CarModels.hpp"
#include "content/FlowWidgets.hpp"
#include "content/Meshes.hpp"
#include "content/RunHud.hpp"
#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "run/GameCar.hpp"

namespace content::startmenu {

rt::GameObject& Panel(rt::Scene& scene, rt::GameObject* parent, std::string name, const Box& box) {
  return flowui::Node(scene, parent, {name.c_str(), box.anchor, box.offset, box.size});
}

rt::Image& Fill(rt::GameObject& o, rt::Vec4 color, float radius) { return flowui::Paint(o, color, radius); }

rt::Text& Label(rt::GameObject& o, std::string text, int fontSize, rt::Vec4 color, rt::Text::Face face,
                rt::Text::Align align) {
  rt::Text& t = flowui::Write(o, std::move(text), fontSize, color, face);
  t.align = align;
  return t;
}

rt::Text& IconLabel(rt::Scene& scene, rt::GameObject& parent, std::string name, const Box& box, Icon icon,
                    int fontSize, rt::Vec4 color) {
  rt::GameObject& o = Panel(scene, &parent, std::move(name), box);
  return Label(o, IconText(icon), fontSize, color, rt::Text::Face::Icons);
}

namespace {
// The layer is stored on each object separately, so setting the root alone would leave the model's
// child parts on their old layer.
void SetLayer(rt::GameObject& o, int layer) {
  o.layer = layer;
  for (rt::GameObject* child : o.children()) SetLayer(*child, layer);
}
}  // namespace

rt::GameObject& DisplayCar(rt::Scene& scene, rt::GameObject& parent, int level, float length, rt::Vec3 position,
                           rt::Quat rotation) {
  rt::GameObject& car = scene.Instantiate(CarTemplate(level), &parent);
  car.RemoveComponent<GameCar>();
  car.RemoveComponent<rt::RigidBody>();
  // The length along z comes from the collider and has to be read before the collider is removed;
  // 4.4 serves when the template has none.
  float size = 4.4f;
  if (const auto* box = car.GetComponent<rt::BoxCollider>()) size = box->size.z;
  car.RemoveComponent<rt::BoxCollider>();
  car.SetLocalPose(position, rotation);
  // One factor on all axes keeps the proportions: a model 4.4 long with a requested length of 220
  // is scaled by 50.
  car.SetLocalScale(rt::Vec3(length / size));
  SetLayer(car, kLitLayer);
  return car;
}

rt::GameObject& Trophy(rt::Scene& scene, rt::GameObject& parent, std::string name, float height) {
  using Shape = rt::MeshRenderer::Shape;
  // Created on the first call and reused by later trophies.
  static const auto gold = MakeMaterial(Rgb(0xF2C230));
  static const auto deep = MakeMaterial(Rgb(0xC8961E));
  static const auto plinth = MakeMaterial(Rgb(0x3B2F4A));
  rt::GameObject& t = scene.CreateObject(std::move(name), &parent);
  t.layer = kLitLayer;
  // Built 4 units tall, then scaled to `height`.
  t.SetLocalScale(rt::Vec3(height / 4.0f));
  // Positions are centres: the base spans y 0 to 0.5, and the plate starts at 0.62 - 0.12 = 0.5,
  // directly on top of it.
  AddBox(scene, t, "Base", {0.0f, 0.25f, 0.0f}, {1.8f, 0.5f, 1.8f}, plinth);
  AddBox(scene, t, "Plate", {0.0f, 0.62f, 0.0f}, {1.3f, 0.24f, 1.3f}, deep);
  AddMesh(scene, t, "Stem", Shape::Cylinder, {0.0f, 1.15f, 0.0f}, {0.36f, 0.9f, 0.36f}, gold);
  AddMesh(scene, t, "Knot", Shape::Cylinder, {0.0f, 1.62f, 0.0f}, {0.7f, 0.22f, 0.7f}, deep);
  AddMesh(scene, t, "Bowl", Shape::Cylinder, {0.0f, 2.05f, 0.0f}, {1.1f, 0.7f, 1.1f}, gold);
  AddMesh(scene, t, "Cup", Shape::Cylinder, {0.0f, 2.95f, 0.0f}, {1.7f, 1.2f, 1.7f}, gold);
  AddMesh(scene, t, "Rim", Shape::Cylinder, {0.0f, 3.6f, 0.0f}, {1.85f, 0.14f, 1.85f}, deep);
  // The sign mirrors the x positions, so both handles share one set of numbers.
  for (float side : {-1.0f, 1.0f}) {
    AddBox(scene, t, side < 0 ? "Handle_L_Top" : "Handle_R_Top", {side * 1.15f, 3.25f, 0.0f}, {0.6f, 0.16f, 0.16f}, gold);
    AddBox(scene, t, side < 0 ? "Handle_L_Side" : "Handle_R_Side", {side * 1.38f, 2.85f, 0.0f}, {0.16f, 0.8f, 0.16f}, gold);
    AddBox(scene, t, side < 0 ? "Handle_L_Low" : "Handle_R_Low", {side * 1.1f, 2.48f, 0.0f}, {0.5f, 0.16f, 0.16f}, gold);
  }
  // The quarter-right-angle turn makes the square a diamond, and z -0.86 is just over half the
  // cup's width of 1.7, which keeps it at the cup's surface.
  AddBox(scene, t, "Star", {0.0f, 2.95f, -0.86f}, {0.5f, 0.5f, 0.05f}, plinth, rt::EulerDeg(0.0f, 0.0f, 45.0f));
  return t;
}

}  // namespace content::startmenu
