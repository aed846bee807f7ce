// The exit confirmation: the question, quit and stay, and the line recommending another of
// the maker's games with its button.
#include "content/FlowScreens.hpp"
#include "content/FlowWidgets.hpp"
#include "menus/Finish_Menu.hpp"
#include "text/LanguageTables.hpp"
#include "text/Localizing.hpp"

namespace content {
using namespace flowui;

namespace {
// Wide enough for the longest translation of the question and the promotion line on one line.
const Box kPanel{"Finish_Panel", {0.5f, 0.5f}, {-14.0f, 40.0f}, {640.0f, 660.0f}};
// Offsets run from the panel's centre to the widget's centre with y upwards. The panel is 660
// high, so its edges lie at +330 and -330, and this icon reaches 235 + 55 = 290.
const Box kIcon{"Finish_Icon", {0.5f, 0.5f}, {0.0f, 235.0f}, {110.0f, 110.0f}};
const Box kAsk{"FinishAskText", {0.5f, 0.5f}, {0.0f, 130.0f}, {600.0f, 110.0f}};
// The pair sits symmetrically: centres at -125 and 125 with half-widths of 115 put the inner edges
// at -10 and 10, a gap of 20 units.
const Box kYes{"FinishYesBtn_OnClick", {0.5f, 0.5f}, {-125.0f, 0.0f}, {230.0f, 116.0f}};
const Box kClose{"Finish_Menu_Close", {0.5f, 0.5f}, {125.0f, 0.0f}, {230.0f, 116.0f}};
const Box kLine{"Recommend_Text", {0.5f, 0.5f}, {0.0f, -125.0f}, {600.0f, 80.0f}};
const Box kRecommend{"Recommend_Btn_OnClick(2)", {0.5f, 0.5f}, {0.0f, -235.0f}, {400.0f, 100.0f}};

// Builds the owned string that TextNode and Button take by value.
std::string English(text::TextKey key) { return std::string(text::TextOf(text::Language::English, key)); }
}  // namespace

// Needs g.finishMenu and g.localizing already set. The widgets hang under the menu's own object,
// which AddMenu leaves inactive, so building them puts nothing on the screen.
void BuildFinishScreen(rt::Scene& scene, GameScene& g) {
  Finish_Menu& m = *g.finishMenu;
  rt::GameObject& root = m.gameObject();
  Backdrop(scene, &root, "Finish_Back");
  rt::GameObject& panel = Panel(scene, &root, kPanel);
  m.Finish_Panel = &panel;
  IconNode(scene, &panel, kIcon, Icon::ExitToApp, 96, kMuted);
  m.FinishAskText = &TextNode(scene, &panel, kAsk, English(text::TextKey::QuitQuestion), 30, kWhite, rt::Text::Face::Bold);
  // The listeners copy this pointer, so the Finish_Menu has to exist for as long as its buttons
  // can be pressed.
  Finish_Menu* menu = &m;
  BigButton yes = Button(scene, &panel, kYes, kRed, Icon::ExitToApp, English(text::TextKey::YesLabel), 42,
                         [menu] { menu->FinishYesBtn_OnClick(); });
  // Button names its label object "Label"; renaming it tells this one apart from the other
  // buttons' labels.
  yes.label->gameObject().SetName("FinishYesText");
  m.FinishYesText = yes.label;
  BigButton stay = Button(scene, &panel, kClose, kGreen, Icon::Close, English(text::TextKey::NoLabel), 42,
                          [menu] { menu->Finish_Menu_Close(); });
  stay.label->gameObject().SetName("FinishCloseText");
  m.FinishCloseText = stay.label;
  m.Recommend_Text = &TextNode(scene, &panel, kLine, English(text::TextKey::PromotionLine), 26, kMuted);
  BigButton recommend = Button(scene, &panel, kRecommend, kBlue, Icon::ShoppingCart, "Ombrevale", 40,
                               [menu] { menu->Recommend_Btn_OnClick(2); });
  (void)recommend;
  m.FinishAskText->wrap = true;  // sentences of any length in the device language
  m.Recommend_Text->wrap = true;
  // Registration dereferences the fields assigned above, so it has to come after them. The
  // recommended game's name on the last button is not registered here.
  g.localizing->Register("Finish_Menu.FinishAskText", *m.FinishAskText);
  g.localizing->Register("Finish_Menu.FinishYesText", *m.FinishYesText);
  g.localizing->Register("Finish_Menu.FinishCloseText", *m.FinishCloseText);
  g.localizing->Register("Finish_Menu.Recommend_Text", *m.Recommend_Text);
}

}  // namespace content
