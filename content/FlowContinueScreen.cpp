// The continue offer: the run's progress (stage or championship block), the coin button with
// its price, the video button, and the give-up button in its middle or bottom position.
#include "content/FlowScreens.hpp"
#include "content/FlowWidgets.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "text/LanguageTables.hpp"
#include "text/Localizing.hpp"

namespace content {
using namespace flowui;

namespace {
// Boxes in the panel; the panel is narrower than the canvas so the hub's bar stays clear.
const Box kPanel{"Continue_Panel", {0.5f, 0.5f}, {-14.0f, 20.0f}, {540.0f, 840.0f}};
const Box kTitle{"Continue_Title", {0.5f, 0.5f}, {0.0f, 350.0f}, {500.0f, 80.0f}};
// Both progress blocks use this box and lie on the same spot; the name is filled in for each. It
// spans y 65 to 295, clear of the title above (from 310) and the coin choice below (up to 42).
const Box kBlock{"", {0.5f, 0.5f}, {0.0f, 180.0f}, {490.0f, 230.0f}};
// The stage block.
// The championship block.
const Box kCupIcon{"Championship_Icon", {0.5f, 0.5f}, {0.0f, 66.0f}, {80.0f, 80.0f}};
const Box kCupCaption{"Championship_Caption", {0.5f, 0.5f}, {0.0f, 10.0f}, {460.0f, 50.0f}};
// Measured from the block's centre, not the panel's: the lower edge at -62 - 45 = -107 just stays
// inside the block, which ends at -115.
const Box kCupCount{"Championship_Count_Text", {0.5f, 0.5f}, {0.0f, -62.0f}, {300.0f, 90.0f}};
// The choices.
const Box kCoin{"Continue_Coin_Object", {0.5f, 0.5f}, {0.0f, -20.0f}, {470.0f, 124.0f}};
const Box kVideo{"Continue_AD_Object", {0.5f, 0.5f}, {0.0f, -162.0f}, {470.0f, 124.0f}};
// The same place and size as the coin choice, so the two must not be shown together; this one
// fills the gap when the coin offer is absent.
const Box kMiddle{"GameOver_Middle_Object", {0.5f, 0.5f}, {0.0f, -20.0f}, {470.0f, 124.0f}};
const Box kBottom{"GameOver_Bottom_Object", {0.5f, 0.5f}, {0.0f, -300.0f}, {470.0f, 100.0f}};
// The zero size is a placeholder: Choice overwrites both name and size before the box is used.
const Box kButton{"", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};  // a choice's button fills its object
// The coin button's parts are measured from that button's centre. Label (y -1 to 49) and price row
// (y -52 to -4) both fit in its half height of 62.
const Box kCoinLabel{"Continue_Coin_Label", {0.5f, 0.5f}, {30.0f, 24.0f}, {300.0f, 50.0f}};
const Box kPriceIcon{"Continue_Coin_Icon", {0.5f, 0.5f}, {-30.0f, -28.0f}, {44.0f, 44.0f}};
// The box starts at 82 - 80 = 2 and the coin icon ends at -30 + 22 = -8, so a left-aligned price
// begins 10 units after the icon whatever its digit count.
const Box kPrice{"Continue_Coin_Text", {0.5f, 0.5f}, {82.0f, -28.0f}, {160.0f, 48.0f}};

// A choice: a container object (shown or hidden by the offer) holding a button of its size.
BigButton Choice(rt::Scene& scene, rt::GameObject& panel, const Box& where, const char* call, rt::Vec4 color,
                 Icon icon, std::string label, std::function<void()> onClick) {
  // The holder carries the position and the button sits centred inside it, so callers reach the
  // holder as the button's parent. Hiding the holder hides the button with its label and anything
  // added to it.
  rt::GameObject& holder = Node(scene, &panel, where);
  Box b = kButton;
  b.name = call;
  b.size = where.size;
  return Button(scene, &holder, b, color, icon, std::move(label), 42, std::move(onClick));
}
}  // namespace

// Wires the menu to its collaborators and builds everything under the menu's own object. The menu
// pointers in g that are dereferenced here, and g.localizing, must be set before the call.
void BuildContinueScreen(rt::Scene& scene, GameScene& g) {
  Game_Continue_Menu& m = *g.continueMenu;
  m.Admob = g.adMob;
  m.UI_Control = g.uiControl;
  m.game_Start_Menu = g.startMenu;
  rt::GameObject& root = m.gameObject();
  Backdrop(scene, &root, "Continue_Back");
  rt::GameObject& panel = Panel(scene, &root, kPanel);
  m.Continue_Panel = &panel;
  TextNode(scene, &panel, kTitle, "CONTINUE?", 60, kWhite, rt::Text::Face::Bold);

  Box block = kBlock;
  block.name = "GamePercent_Object";
  rt::GameObject& stage = Node(scene, &panel, block);
  Paint(stage, kInset, 24.0f);
  // The widgets are made inside the stage block and the menu only keeps pointers to them, so they
  // must stay in place as long as the menu updates them.
  const StageProgress progress = StageProgressBlock(scene, &stage);
  m.GameLevel_Text = progress.level;
  m.ResultPercent_Text = progress.percent;
  m.GameCarCountProgress = progress.bar;
  m.CarCountTxt = progress.count;
  m.GamePercent_Object = &stage;

  block.name = "Championship_Object";
  rt::GameObject& cup = Node(scene, &panel, block);
  Paint(cup, kInset, 24.0f);
  IconNode(scene, &cup, kCupIcon, Icon::EmojiEvents, 68, kGold);
  TextNode(scene, &cup, kCupCaption, "CHAMPIONSHIP", 38, kMuted, rt::Text::Face::Bold);
  m.Championship_Count_Text = &TextNode(scene, &cup, kCupCount, "0", 84, kWhite, rt::Text::Face::Bold);
  m.Championship_Object = &cup;

  // The click handlers capture this plain pointer by value, so they do not depend on the local
  // reference; the menu has to outlive its buttons, which hang under its own object.
  Game_Continue_Menu* menu = &m;
  BigButton coin = Choice(scene, panel, kCoin, "Continue_Coin_Btn_OnClick", kGreen, Icon::Replay, "CONTINUE",
                          [menu] { menu->Continue_Coin_Btn_OnClick(); });
  // The label on top, the price with a coin under it.
  coin.label->gameObject().SetName(kCoinLabel.name);
  // Only name, offset and size are taken from kCoinLabel; its anchor is not applied, so changing
  // it there has no effect. The label must already have a RectTransform, as the result is used
  // without a check.
  auto* labelRect = coin.label->gameObject().GetComponent<rt::RectTransform>();
  labelRect->offset = kCoinLabel.offset;
  labelRect->size = kCoinLabel.size;
  IconNode(scene, coin.object, kPriceIcon, Icon::MonetizationOn, 40, kGold);
  m.Continue_Coin_Text = &TextNode(scene, coin.object, kPrice, "0", 40, kGold, rt::Text::Face::Bold);
  m.Continue_Coin_Text->align = rt::Text::Align::Left;
  // The holder made by Choice, not the button: switching it takes label, icon and price along.
  m.Continue_Coin_Object = coin.object->parent();

  BigButton video = Choice(scene, panel, kVideo, "Continue_AD_Btn_OnClick", kBlue, Icon::OndemandVideo,
                           std::string(text::TextOf(text::Language::English, text::TextKey::ContinueByVideo)),
                           [menu] { menu->Continue_AD_Btn_OnClick(); });
  video.label->gameObject().SetName("WatchAD_for_Continue_Text");
  m.WatchAD_for_Continue_Text = video.label;
  // The English text above is just the starting label; registering it under this key gives the
  // localizing object a reference to the label, which must therefore not be replaced later.
  g.localizing->Register("Game_Continue_Menu.WatchAD_for_Continue_Text", *video.label);
  m.Continue_AD_Object = video.object->parent();

  BigButton middle = Choice(scene, panel, kMiddle, "GameOver_Btn_Click", kGrey, Icon::Close, "GIVE UP",
                            [menu] { menu->GameOver_Btn_Click(); });
  m.GameOver_Middle_Object = middle.object->parent();
  // Both give-up buttons share one name and one handler, so they behave alike and only their
  // holders' names tell them apart.
  BigButton bottom = Choice(scene, panel, kBottom, "GameOver_Btn_Click", kGrey, Icon::Close, "GIVE UP",
                            [menu] { menu->GameOver_Btn_Click(); });
  m.GameOver_Bottom_Object = bottom.object->parent();
}

}  // namespace content
