#pragma once
// Building blocks of the start menu's screen: rectangles relative to their parent, rounded
// panels, labels and icons, and the 3D pieces shown inside the interface (car copies and the
// championship trophy, on the lit layer).
#include <memory>
#include <string>

#include "content/Icons.hpp"
#include "platform/math.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"

namespace content::startmenu {

// A rectangle relative to the parent's: its centre `offset` canvas units from the parent's
// point `anchor` (0, 0 bottom left .. 1, 1 top right), `size` canvas units.
struct Box {
  rt::Vec2 anchor{0.5f, 0.5f};
  rt::Vec2 offset{0.0f};
  rt::Vec2 size{100.0f, 100.0f};
};

inline constexpr int kLitLayer = 8;  // 3D pieces in the interface that the light reaches

// A widget object on the interface layer.
rt::GameObject& Panel(rt::Scene& scene, rt::GameObject* parent, std::string name, const Box& box);
// A plain (white picture) image tinted `color`, corners rounded by `radius` canvas units.
rt::Image& Fill(rt::GameObject& o, rt::Vec4 color, float radius = 0.0f);
rt::Text& Label(rt::GameObject& o, std::string text, int fontSize, rt::Vec4 color,
                rt::Text::Face face = rt::Text::Face::Bold, rt::Text::Align align = rt::Text::Align::Center);
// A child showing one icon glyph.
rt::Text& IconLabel(rt::Scene& scene, rt::GameObject& parent, std::string name, const Box& box, Icon icon,
                    int fontSize, rt::Vec4 color);

// A copy of a level's car model for the interface: no car component, body or collider, on
// the lit layer, its longest side `length` model units (canvas units at scale 1).
rt::GameObject& DisplayCar(rt::Scene& scene, rt::GameObject& parent, int level, float length, rt::Vec3 position,
                           rt::Quat rotation);
// The championship trophy, about `height` model units tall, standing on its base at local y 0.
rt::GameObject& Trophy(rt::Scene& scene, rt::GameObject& parent, std::string name, float height);

}  // namespace content::startmenu
