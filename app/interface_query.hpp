#pragma once
// What the interface shows, as a player (or a journal, or a test) finds it: the widgets on
// the interface camera's layers, by object name, and a dump of them all.
#include <string>
#include <string_view>

#include "platform/json.hpp"
#include "platform/widgets.hpp"

namespace rt {
class GameObject;
class Scene;
}  // namespace rt

// The object's names from its root down, joined by '/'.
std::string ObjectPath(const rt::GameObject& o);

// Whether the scene has an object of this name, shown or not, that is a button
// (`button`) or at least a widget with a rectangle.
bool SceneHasWidgetNamed(const rt::Scene& scene, std::string_view name, bool button);

// The topmost shown widget of this name on the interface camera's layers (one with a button
// when `button`), and the point a press on it goes to: its centre, or the centre of its part
// inside the scroll view that clips it. False when none is shown and pressable.
bool FindShownWidget(const rt::Scene& scene, std::string_view name, bool button, rt::Vec2& pressPoint);

// Every shown widget on the interface camera's layers, in draw order: its object path, its
// canvas rectangle [left, bottom, right, top], and, as it has them, its text, its picture's
// name, its fill, and whether a press on it presses a button.
rt::Json DumpInterface(const rt::Scene& scene);
