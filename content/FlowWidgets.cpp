/*
 * Turns rows of a layout table into the interface objects that the flow screens are made of. Node
 * creates and places an object, Paint and Write give it an image or a text, and the larger helpers
 * are combinations of these three. Helpers return references or pointers to what they made, which
 * the screen builders store in their menus' fields. Nothing is remembered between calls, so the
 * order in which a screen calls them decides the order of its objects, and later ones are drawn
 * over earlier ones.
 */
#include "content/FlowWidgets.hpp"

#include <algorithm>
#include <utility>

#include "content/RunHud.hpp"

namespace content::flowui {

rt::GameObject& Node(rt::Scene& scene, rt::GameObject* parent, const Box& box) {
  rt::GameObject& o = scene.CreateObject(box.name, parent);
  // The interface camera draws only this layer and the road camera skips it; on another layer the
  // widget would be drawn with the road.
  o.layer = kUiLayer;
  auto& rect = o.AddComponent<rt::RectTransform>();
  rect.anchor = box.anchor;
  rect.offset = box.offset;
  rect.size = box.size;
  // A box of the whole canvas, centred, is a full-screen layer: it fills the window.
  rect.stretch = box.size == rt::kCanvasSize && box.anchor == rt::Vec2{0.5f, 0.5f} && box.offset == rt::Vec2{0.0f};
  return o;
}

rt::Image& Paint(rt::GameObject& o, rt::Vec4 color, float cornerRadius) {
  auto& img = o.AddComponent<rt::Image>();
  img.color = color;
  img.cornerRadius = cornerRadius;
  return img;
}

rt::Text& Write(rt::GameObject& o, std::string text, int fontSize, rt::Vec4 color, rt::Text::Face face) {
  auto& t = o.AddComponent<rt::Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.face = face;
  return t;
}

// The glyph is ordinary text in the icon face, so replacing it with words means changing both text
// and face, as the zoom buttons do.
rt::Text& IconNode(rt::Scene& scene, rt::GameObject* parent, const Box& box, Icon icon, int fontSize, rt::Vec4 color) {
  return Write(Node(scene, parent, box), IconText(icon), fontSize, color, rt::Text::Face::Icons);
}

rt::Text& TextNode(rt::Scene& scene, rt::GameObject* parent, const Box& box, std::string text, int fontSize,
                   rt::Vec4 color, rt::Text::Face face) {
  return Write(Node(scene, parent, box), std::move(text), fontSize, color, face);
}

StageProgress StageProgressBlock(rt::Scene& scene, rt::GameObject* parent) {
  // Offsets count from the parent's centre and fit a block 220 high: the level reaches 72 + 35 =
  // 107 and the count goes down to -86 - 22 = -108, within the edges at 110.
  static const Box kCaption{"GameLevel_Caption", {0.5f, 0.5f}, {-60.0f, 72.0f}, {150.0f, 60.0f}};
  static const Box kLevel{"GameLevel_Text", {0.5f, 0.5f}, {70.0f, 72.0f}, {120.0f, 70.0f}};
  static const Box kPercent{"ResultPercent_Text", {0.5f, 0.5f}, {0.0f, 10.0f}, {460.0f, 60.0f}};
  static const Box kBar{"GameCarCountProgress_Back", {0.5f, 0.5f}, {0.0f, -42.0f}, {430.0f, 28.0f}};
  static const Box kCount{"CarCountTxt", {0.5f, 0.5f}, {0.0f, -86.0f}, {300.0f, 44.0f}};
  StageProgress p;
  TextNode(scene, parent, kCaption, "STAGE", 38, kMuted, rt::Text::Face::Bold);
  p.level = &TextNode(scene, parent, kLevel, "0", 56, kGold, rt::Text::Face::Bold);
  p.percent = &TextNode(scene, parent, kPercent, "0% Completed", 44, kWhite, rt::Text::Face::Bold);
  p.bar = &ProgressBar(scene, parent, kBar, "GameCarCountProgress", kGreen);
  p.count = &TextNode(scene, parent, kCount, "0 / 0", 34, kWhite);
  return p;
}

rt::GameObject& Backdrop(rt::Scene& scene, rt::GameObject* parent, const char* name) {
  rt::GameObject& o = Node(scene, parent, {name, {0.5f, 0.5f}, {0.0f, 0.0f}, rt::kCanvasSize});
  Paint(o, kDim);
  return o;
}

rt::GameObject& Panel(rt::Scene& scene, rt::GameObject* parent, const Box& box, rt::Vec4 color) {
  rt::GameObject& o = Node(scene, parent, box);
  Paint(o, color, kPanelRadius);
  o.AddComponent<rt::Animation>();
  return o;
}

rt::Image& ProgressBar(rt::Scene& scene, rt::GameObject* parent, const Box& back, const char* fillName,
                       rt::Vec4 color) {
  rt::GameObject& b = Node(scene, parent, back);
  // A radius of half the height rounds the ends fully: 14 for a bar 28 high.
  Paint(b, kBarBack, back.size.y * 0.5f);
  // The fill has the back's full size and is revealed through fillAmount, which starts at 0, so
  // its width never needs changing.
  rt::GameObject& f = Node(scene, &b, {fillName, {0.5f, 0.5f}, {0.0f, 0.0f}, back.size});
  rt::Image& fill = Paint(f, color, back.size.y * 0.5f);
  fill.fill = rt::Image::Fill::Horizontal;
  fill.fillAmount = 0.0f;
  return fill;
}

BigButton Button(rt::Scene& scene, rt::GameObject* parent, const Box& box, rt::Vec4 color, Icon icon,
                 std::string label, int labelSize, std::function<void()> onClick) {
  BigButton b;
  b.object = &Node(scene, parent, box);
  // The cap keeps the radius from exceeding half the height: a 68-unit button gets 28, while one
  // 40 high would get 20.
  b.face = &Paint(*b.object, color, std::min(kButtonRadius, box.size.y * 0.5f));
  b.button = &b.object->AddComponent<rt::Button>();
  b.button->AddListener(std::move(onClick));
  const float h = box.size.y, w = box.size.x;
  const int iconSize = static_cast<int>(h * 0.55f);
  // Without a label b.label stays null, so only callers that pass a text may use it.
  if (label.empty()) {
    b.icon = &IconNode(scene, b.object, {"Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {h, h}}, icon, iconSize, kWhite);
    return b;
  }
  // The label box runs from 0.9h to w - 0.3h, measured from the left edge. For 230 by 116 that is
  // 104.4 to 195.2, to the right of a 63-unit icon centred at 63.8. The width has to exceed 1.2
  // times the height, or no room is left for the label.
  b.icon = &IconNode(scene, b.object, {"Icon", {0.0f, 0.5f}, {h * 0.55f, 0.0f}, {h, h}}, icon, iconSize, kWhite);
  b.label = &TextNode(scene, b.object, {"Label", {0.5f, 0.5f}, {h * 0.3f, 0.0f}, {w - h * 1.2f, h}},
                      std::move(label), labelSize, kWhite, rt::Text::Face::Bold);
  return b;
}

}  // namespace content::flowui
