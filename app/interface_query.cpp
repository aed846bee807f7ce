#include "app/interface_query.hpp"

#include <cmath>

#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"

namespace {

// The camera that draws the interface, while it is shown (as the scene routes presses).
const rt::Camera* ShownInterfaceCamera(const rt::Scene& scene) {
  const rt::Camera* c = scene.interfaceCamera();
  return c && c->gameObject().activeInHierarchy() ? c : nullptr;
}

bool IsWithin(const rt::GameObject* o, const rt::GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Canvas units to a hundredth: what a layout means, without the float's last digits.
double Units(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

}  // namespace

std::string ObjectPath(const rt::GameObject& o) {
  return o.parent() ? ObjectPath(*o.parent()) + "/" + o.name() : o.name();
}

bool SceneHasWidgetNamed(const rt::Scene& scene, std::string_view name, bool button) {
  for (const auto& o : scene.objects())
    if (o->name() == name && (button ? o->GetComponent<rt::Button>() != nullptr : o->GetComponent<rt::RectTransform>() != nullptr))
      return true;
  return false;
}

bool FindShownWidget(const rt::Scene& scene, std::string_view name, bool button, rt::Vec2& pressPoint) {
  const rt::Camera* camera = ShownInterfaceCamera(scene);
  if (!camera) return false;
  // Topmost first: the walk is in draw order, so the last match is on top. The list keeps its
  // room from one look to the next, so a player's presses allocate nothing.
  static thread_local std::vector<rt::WidgetParts> matches;
  matches.clear();
  struct NoState {};
  rt::VisitWidgets(scene, camera->cullingMask, NoState{}, [&](const rt::WidgetParts& w, NoState&) {
    if (w.rect && w.object->name() == name && (!button || w.button)) matches.push_back(w);
  });
  for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
    const rt::Vec2 centre = it->canvas.center();
    // A player's press at its centre must land on it: not covered by another widget, not
    // scrolled out of its list's view.
    const rt::WidgetHit hit = rt::HitTestWidgets(scene, camera->cullingMask, centre);
    const bool lands = button ? hit.button == it->button : IsWithin(hit.widget, it->object);
    if (lands) {
      pressPoint = centre;
      return true;
    }
  }
  return false;
}

rt::Json DumpInterface(const rt::Scene& scene) {
  rt::Json list = rt::Json::array();
  const rt::Camera* camera = ShownInterfaceCamera(scene);
  if (!camera) return list;
  struct NoState {};
  rt::VisitWidgets(scene, camera->cullingMask, NoState{}, [&](const rt::WidgetParts& w, NoState&) {
    if (!w.rect) return;
    rt::Json j;
    j["path"] = ObjectPath(*w.object);
    j["rect"] = {Units(w.canvas.lo.x), Units(w.canvas.lo.y), Units(w.canvas.hi.x), Units(w.canvas.hi.y)};
    if (w.text) j["text"] = w.text->text;
    if (w.image && w.image->sprite) j["picture"] = w.image->sprite->name;
    if (w.image && w.image->fill != rt::Image::Fill::None) j["fill"] = Units(w.image->fillAmount);
    if (w.button) j["button"] = w.button->interactable;
    list.push_back(std::move(j));
  });
  return list;
}
