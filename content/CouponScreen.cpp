// The coupon entry: a small panel over a shade, with a heading, the code field in an inset
// box (pressing it gives the field the keyboard), the status line under it, and the insert
// button; the close button sits in the panel's top-right corner.
#include "content/CouponScreen.hpp"

#include "content/FlowWidgets.hpp"
#include "menus/UI_Control.hpp"
#include "online/Coupon_Menu.hpp"
#include "platform/text_field.hpp"

namespace content {
using namespace flowui;

namespace {
// Left of the main-menu bar down the right edge, which stays over every menu.
const Box kPanel{"Coupon_Panel", {0.5f, 0.5f}, {-30.0f, 120.0f}, {540.0f, 560.0f}};
const Box kIcon{"Coupon_Icon", {0.5f, 0.5f}, {0.0f, 195.0f}, {100.0f, 100.0f}};
const Box kTitle{"Coupon_Title", {0.5f, 0.5f}, {0.0f, 115.0f}, {500.0f, 60.0f}};
const Box kClose{"ColseBtn_OnClick", {1.0f, 1.0f}, {-58.0f, -58.0f}, {84.0f, 84.0f}};
const Box kInput{"CouponInputBox", {0.5f, 0.5f}, {0.0f, 20.0f}, {460.0f, 100.0f}};
const Box kCode{"CouponText", {0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 80.0f}};
const Box kStatus{"StatusText", {0.5f, 0.5f}, {0.0f, -85.0f}, {500.0f, 90.0f}};
const Box kInsert{"InsertBtn_OnClick", {0.5f, 0.5f}, {0.0f, -195.0f}, {320.0f, 104.0f}};
}  // namespace

void BuildCouponScreen(rt::Scene& scene, GameScene& g) {
  Coupon_Menu& m = *g.couponMenu;
  m.UI_Control = g.uiControl;
  rt::GameObject& root = m.gameObject();
  Backdrop(scene, &root, "Coupon_Back");
  rt::GameObject& panel = Panel(scene, &root, kPanel);
  m.Coupon_Panel = &panel;
  IconNode(scene, &panel, kIcon, Icon::Redeem, 88, kGold);
  TextNode(scene, &panel, kTitle, "쿠폰 번호", 38, kWhite, rt::Text::Face::Bold);

  // The field: a light box the code is typed into; a press on the box focuses it.
  rt::GameObject& box = Node(scene, &panel, kInput);
  Paint(box, kInset, 22.0f);
  rt::Button& focus = box.AddComponent<rt::Button>();
  rt::GameObject& code = Node(scene, &box, kCode);
  m.CouponText = &Write(code, "", 44, kWhite, rt::Text::Face::Bold);
  m.CouponField = &code.AddComponent<rt::TextField>();
  m.CouponField->maxChars = 16;
  rt::TextField* field = m.CouponField;
  focus.AddListener([field] { field->Focus(); });

  m.StatusText = &TextNode(scene, &panel, kStatus, "", 28, kMuted);
  Coupon_Menu* menu = &m;
  Button(scene, &panel, kInsert, kGreen, Icon::CheckCircle, "입 력", 40, [menu] { menu->InsertBtn_OnClick(); });
  Button(scene, &panel, kClose, kGrey, Icon::Close, "", 48, [menu] { menu->ColseBtn_OnClick(); });
}

}  // namespace content
