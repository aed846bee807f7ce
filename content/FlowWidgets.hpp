#pragma once
// Building blocks of the flow screens: widgets placed by (anchor, offset, size) rows relative
// to their parent, rounded panels that pop in, and large thumb-sized buttons with an icon.
#include <functional>
#include <string>

#include "content/Icons.hpp"
#include "platform/math.hpp"
#include "platform/widgets.hpp"

namespace content::flowui {

// One row of a layout table: a widget's name and where it sits in its parent's rectangle.
struct Box {
  const char* name;
  rt::Vec2 anchor;  // 0..1 across the parent
  rt::Vec2 offset;  // canvas units from that point to the widget's centre
  rt::Vec2 size;    // canvas units
};

// The screens' colours.
inline const rt::Vec4 kDim{0.02f, 0.03f, 0.08f, 0.62f};       // behind a modal panel
inline const rt::Vec4 kPanelColor{0.11f, 0.13f, 0.22f, 0.97f};     // panel face
inline const rt::Vec4 kInset{0.17f, 0.2f, 0.31f, 1.0f};       // a block inside a panel
inline const rt::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const rt::Vec4 kMuted{0.72f, 0.76f, 0.88f, 1.0f};
inline const rt::Vec4 kGold{1.0f, 0.8f, 0.22f, 1.0f};
inline const rt::Vec4 kGreen{0.22f, 0.72f, 0.36f, 1.0f};
inline const rt::Vec4 kBlue{0.2f, 0.5f, 0.95f, 1.0f};
inline const rt::Vec4 kRed{0.86f, 0.27f, 0.3f, 1.0f};
inline const rt::Vec4 kGrey{0.36f, 0.39f, 0.5f, 1.0f};
inline const rt::Vec4 kBarBack{0.0f, 0.0f, 0.0f, 0.4f};

inline constexpr float kPanelRadius = 36.0f;   // canvas units
inline constexpr float kButtonRadius = 28.0f;

// A child of `parent` on the interface layer, placed by `box`.
rt::GameObject& Node(rt::Scene& scene, rt::GameObject* parent, const Box& box);
rt::Image& Paint(rt::GameObject& o, rt::Vec4 color, float cornerRadius = 0.0f);
rt::Text& Write(rt::GameObject& o, std::string text, int fontSize, rt::Vec4 color,
                rt::Text::Face face = rt::Text::Face::Regular);
// A node showing one icon glyph.
rt::Text& IconNode(rt::Scene& scene, rt::GameObject* parent, const Box& box, Icon icon, int fontSize, rt::Vec4 color);
// A node with a text.
rt::Text& TextNode(rt::Scene& scene, rt::GameObject* parent, const Box& box, std::string text, int fontSize,
                   rt::Vec4 color, rt::Text::Face face = rt::Text::Face::Regular);
// A full-screen shade that also keeps presses off the road under a modal screen.
rt::GameObject& Backdrop(rt::Scene& scene, rt::GameObject* parent, const char* name);
// A rounded panel that pops in (rt::Animation on it; the screen plays it when it opens).
rt::GameObject& Panel(rt::Scene& scene, rt::GameObject* parent, const Box& box, rt::Vec4 color = kPanelColor);
// A bar of `box`'s size: a dark back and a horizontal fill over it; returns the fill.
rt::Image& ProgressBar(rt::Scene& scene, rt::GameObject* parent, const Box& back, const char* fillName,
                       rt::Vec4 color);

// A stage's progress as both end-of-run screens show it, inside `parent` (a block about 490
// × 220 units): the "STAGE" caption and number, "{0}% Completed", a bar and "parked / target".
struct StageProgress {
  rt::Text* level = nullptr;    // GameLevel_Text
  rt::Text* percent = nullptr;  // ResultPercent_Text
  rt::Image* bar = nullptr;     // GameCarCountProgress
  rt::Text* count = nullptr;    // CarCountTxt
};
StageProgress StageProgressBlock(rt::Scene& scene, rt::GameObject* parent);

struct BigButton {
  rt::GameObject* object = nullptr;  // named after the call it makes
  rt::Button* button = nullptr;
  rt::Image* face = nullptr;
  rt::Text* icon = nullptr;
  rt::Text* label = nullptr;
};
// A rounded button: an icon on the left third and a label beside it (or the icon alone in
// the middle when the label is empty), calling `onClick`.
BigButton Button(rt::Scene& scene, rt::GameObject* parent, const Box& box, rt::Vec4 color, Icon icon,
                 std::string label, int labelSize, std::function<void()> onClick);

}  // namespace content::flowui
