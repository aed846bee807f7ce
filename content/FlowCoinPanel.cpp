// The coin pay-out panel: a big coin (a run's coins) or jewel (any other reward) over the
// amount.
#include "content/FlowScreens.hpp"
#include "content/FlowWidgets.hpp"
#include "menus/GetCoinPanel.hpp"

namespace content {
using namespace flowui;

namespace {
const Box kPanel{"CoinPanel_View", {0.5f, 0.5f}, {-14.0f, 60.0f}, {500.0f, 520.0f}};
// Shared by the coin and the jewel, so it has no name until the builder copies it and fills one
// in. Its lower edge at 70 - 130 = -60 leaves 25 units above the amount's box, whose top is -140 +
// 55 = -85.
const Box kPicture{"", {0.5f, 0.5f}, {0.0f, 70.0f}, {260.0f, 260.0f}};
const Box kValue{"GetCoinValue_Text", {0.5f, 0.5f}, {0.0f, -140.0f}, {460.0f, 110.0f}};
const rt::Vec4 kJewel{0.45f, 0.85f, 1.0f, 1.0f};
}  // namespace

void BuildCoinPanel(rt::Scene& scene, GameScene& g) {
  GetCoinPanel& m = *g.coinPanel;
  m.UI_Control = g.uiControl;
  rt::GameObject& root = m.gameObject();
  Backdrop(scene, &root, "CoinPanel_Back");
  rt::GameObject& panel = Panel(scene, &root, kPanel);
  m.CoinPanel_View = &panel;
  Box picture = kPicture;
  picture.name = "GetCoinImage";
  // The menu keeps the picture's object, not its icon component, so the whole picture can be
  // switched on or off. Coin and jewel overlap exactly, so only one should show at a time.
  m.GetCoinImage = &IconNode(scene, &panel, picture, Icon::MonetizationOn, 230, kGold).gameObject();
  picture.name = "GetJewelryImage";
  m.GetJewelryImage = &IconNode(scene, &panel, picture, Icon::Stars, 230, kJewel).gameObject();
  m.GetCoinValue_Text = &TextNode(scene, &panel, kValue, "0", 96, kGold, rt::Text::Face::Bold);
}

}  // namespace content
