// The result screen: the SUCCESS or FAILURE caption with the stage's progress, or the
// championship count with its new-best badge; the run's coins, the triple button and the
// take button.
#include "content/FlowScreens.hpp"
#include "content/FlowWidgets.hpp"
#include "menus/Game_Result_Menu.hpp"
#include "text/LanguageTables.hpp"
#include "text/Localizing.hpp"

namespace content {
using namespace flowui;

namespace {
// Canvas-sized, centred and without offset, which makes Node stretch it over the whole window.
const Box kView{"Game_Result_Menu_View", {0.5f, 0.5f}, {0.0f, 0.0f}, rt::kCanvasSize};
// The panel runs from 440 to -440 about its centre. From top to bottom the sections take 375 to 35
// (outcome), -30 to -130 (coins), -148 to -272 (triple) and -295 to -405 (take), so a taller
// section needs the ones below it moved.
const Box kPanel{"Result_Panel", {0.5f, 0.5f}, {-14.0f, 10.0f}, {540.0f, 880.0f}};
// This box, kCaption and kBlock are patterns: the builder copies them and changes only the name,
// which keeps the stage and championship versions in the same place.
const Box kOutcome{"", {0.5f, 0.5f}, {0.0f, 205.0f}, {500.0f, 340.0f}};
const Box kCaption{"", {0.5f, 0.5f}, {0.0f, 118.0f}, {500.0f, 96.0f}};
const Box kBlock{"", {0.5f, 0.5f}, {0.0f, -52.0f}, {490.0f, 220.0f}};
// The stage block.
// The championship block.
const Box kCupCount{"Championship_Count_Text", {0.5f, 0.5f}, {0.0f, 18.0f}, {320.0f, 120.0f}};
const Box kCupCars{"Championship_Cars_Caption", {0.5f, 0.5f}, {0.0f, -72.0f}, {400.0f, 44.0f}};
// Measured in the outcome area, not in the block. The block's top edge is at -52 + 110 = 58 and
// the badge spans 34 to 90, so it straddles that edge.
const Box kNewBest{"New_Score_Highlight_Panel", {0.5f, 0.5f}, {0.0f, 62.0f}, {250.0f, 56.0f}};
// Coins.
const Box kCoins{"Result_Coins", {0.5f, 0.5f}, {0.0f, -80.0f}, {490.0f, 100.0f}};
const Box kCoinCaption{"Result_Coins_Caption", {0.5f, 0.5f}, {-150.0f, 0.0f}, {160.0f, 60.0f}};
const Box kCoinIcon{"Result_Coins_Icon", {0.5f, 0.5f}, {-20.0f, 0.0f}, {70.0f, 70.0f}};
const Box kCoinValue{"JustCoinValue_Text", {0.5f, 0.5f}, {150.0f, 0.0f}, {220.0f, 84.0f}};
const Box kTriple{"Double_Image_Object", {0.5f, 0.5f}, {0.0f, -210.0f}, {490.0f, 124.0f}};
// The same size as its parent at zero offset, so the button covers the whole Double_Image_Object.
const Box kTripleButton{"DoubleCoinValue_Btn_OnClick", {0.5f, 0.5f}, {0.0f, 0.0f}, {490.0f, 124.0f}};
const Box kTripleLabel{"WatchAD_for_X3_Text", {0.5f, 0.5f}, {30.0f, 26.0f}, {300.0f, 50.0f}};
const Box kTripleIcon{"DoubleCoinValue_Icon", {0.5f, 0.5f}, {-40.0f, -28.0f}, {44.0f, 44.0f}};
const Box kTripleValue{"DoubleCoinValue_Text", {0.5f, 0.5f}, {82.0f, -28.0f}, {180.0f, 48.0f}};
const Box kTake{"GetCoinPanel_Open(false)", {0.5f, 0.5f}, {0.0f, -350.0f}, {490.0f, 110.0f}};
}  // namespace

// Copies references out of GameScene, so the ad, hub, catalogue and coin panel components have to
// be created first, as BuildGameScene does.
void BuildResultScreen(rt::Scene& scene, GameScene& g) {
  Game_Result_Menu& m = *g.resultMenu;
  m.Admob = g.adMob;
  m.UI_Control = g.uiControl;
  m.fishObject = g.fishObject;
  m.getCoinPanel = g.coinPanel;
  // The view is a child of the menu's object, with an active state of its own beside that of the
  // object carrying the component.
  rt::GameObject& view = Node(scene, &m.gameObject(), kView);
  m.Game_Result_Menu_View = &view;
  Backdrop(scene, &view, "Result_Back");
  rt::GameObject& panel = Panel(scene, &view, kPanel);

  // After a stage.
  Box outcome = kOutcome;
  // The stage and championship objects fill the same area and this builder hides neither, so they
  // overlap until one of them is switched off.
  outcome.name = "GamePercent_Object";
  rt::GameObject& stage = Node(scene, &panel, outcome);
  m.GamePercent_Object = &stage;
  Box caption = kCaption;
  caption.name = "SUCCESS_Text_Object";
  // SUCCESS and FAILURE also share one box. The fields hold the objects rather than the texts, so
  // a whole caption can be switched on or off.
  m.SUCCESS_Text_Object = &TextNode(scene, &stage, caption, "SUCCESS", 84, kGreen, rt::Text::Face::Bold).gameObject();
  caption.name = "FAILURE_Text_Object";
  m.FAILURE_Text_Object = &TextNode(scene, &stage, caption, "FAILURE", 84, kRed, rt::Text::Face::Bold).gameObject();
  Box block = kBlock;
  block.name = "Result_Stage_Block";
  rt::GameObject& stageBlock = Node(scene, &stage, block);
  Paint(stageBlock, kInset, 24.0f);
  // The returned pointers lead to widgets already placed in the block; their starting values, such
  // as "0 / 0", stand until the menu's fields are used to change them.
  const StageProgress progress = StageProgressBlock(scene, &stageBlock);
  m.GameLevel_Text = progress.level;
  m.ResultPercent_Text = progress.percent;
  m.GameCarCountProgress = progress.bar;
  m.CarCountTxt = progress.count;

  // After the championship.
  outcome.name = "Championship_Object";
  rt::GameObject& cup = Node(scene, &panel, outcome);
  m.Championship_Object = &cup;
  caption.name = "Championship_Caption";
  TextNode(scene, &cup, caption, "CHAMPIONSHIP", 60, kGold, rt::Text::Face::Bold);
  block.name = "Result_Championship_Block";
  rt::GameObject& cupBlock = Node(scene, &cup, block);
  Paint(cupBlock, kInset, 24.0f);
  m.Championship_Count_Text = &TextNode(scene, &cupBlock, kCupCount, "0", 110, kWhite, rt::Text::Face::Bold);
  TextNode(scene, &cupBlock, kCupCars, "cars parked", 34, kMuted);
  // The badge sits on the block's top edge, inside the championship block.
  rt::GameObject& best = Node(scene, &cup, kNewBest);
  Paint(best, kGold, 28.0f);
  Write(best, "NEW BEST!", 34, {0.2f, 0.12f, 0.0f, 1.0f}, rt::Text::Face::Bold);
  m.New_Score_Highlight_Panel = &best;

  // The run's coins.
  rt::GameObject& coins = Node(scene, &panel, kCoins);
  Paint(coins, kInset, 24.0f);
  TextNode(scene, &coins, kCoinCaption, "COINS", 38, kMuted, rt::Text::Face::Bold);
  IconNode(scene, &coins, kCoinIcon, Icon::MonetizationOn, 64, kGold);
  m.JustCoinValue_Text = &TextNode(scene, &coins, kCoinValue, "0", 68, kGold, rt::Text::Face::Bold);
  // Left alignment starts the number at 150 - 110 = 40, just right of the coin icon's edge at 15,
  // however many digits it has.
  m.JustCoinValue_Text->align = rt::Text::Align::Left;

  Game_Result_Menu* menu = &m;
  rt::GameObject& triple = Node(scene, &panel, kTriple);
  m.Double_Image_Object = &triple;
  BigButton video = Button(scene, &triple, kTripleButton, kBlue, Icon::OndemandVideo,
                           std::string(text::TextOf(text::Language::English, text::TextKey::TripleByVideo)), 42,
                           [menu] { menu->DoubleCoinValue_Btn_OnClick(); });
  video.label->gameObject().SetName(kTripleLabel.name);
  // Button centres its label on the full height, at offset 37.2 for a height of 124. Moving it up
  // to y = 26 makes room for the coin icon and value on a second row at y = -28. The anchor needs
  // no change, as both boxes use the centre.
  auto* labelRect = video.label->gameObject().GetComponent<rt::RectTransform>();
  labelRect->offset = kTripleLabel.offset;
  labelRect->size = kTripleLabel.size;
  m.WatchAD_for_X3_Text = video.label;
  g.localizing->Register("Game_Result_Menu.WatchAD_for_X3_Text", *video.label);
  // Children of the button's object, so the coin and the value are placed relative to the button
  // and go with it.
  IconNode(scene, video.object, kTripleIcon, Icon::MonetizationOn, 40, kGold);
  m.DoubleCoinValue_Text = &TextNode(scene, video.object, kTripleValue, "0", 42, kGold, rt::Text::Face::Bold);
  m.DoubleCoinValue_Text->align = rt::Text::Align::Left;

  Button(scene, &panel, kTake, kGreen, Icon::CheckCircle, "TAKE", 46, [menu] { menu->GetCoinPanel_Open(false); });
}

}  // namespace content
