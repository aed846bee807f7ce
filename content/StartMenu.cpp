#include "content/StartMenu.hpp"

#include <string>

#include "content/Icons.hpp"
#include "content/StartMenuList.hpp"
#include "content/StartMenuParts.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/scroll_view.hpp"
#include "platform/widgets.hpp"
#include "run/MainCamera.hpp"
#include "text/LanguageTables.hpp"
#include "text/Localizing.hpp"

namespace content {
namespace {

using startmenu::Box;
using startmenu::Fill;
using startmenu::IconLabel;
using startmenu::Label;
using startmenu::Panel;
using Face = rt::Text::Face;

// ---- Colours ----
const rt::Vec4 kCard{1.0f, 1.0f, 1.0f, 0.92f};
const rt::Vec4 kInk{0.15f, 0.17f, 0.24f, 1.0f};
const rt::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const rt::Vec4 kGold{1.0f, 0.80f, 0.22f, 1.0f};
const rt::Vec4 kNavy{0.17f, 0.22f, 0.38f, 0.94f};
const rt::Vec4 kStageColor{0.86f, 0.91f, 0.99f, 1.0f};
const rt::Vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};
const rt::Vec4 kBuy{0.20f, 0.66f, 0.36f, 1.0f};
const rt::Vec4 kGo{0.16f, 0.72f, 0.34f, 1.0f};
const rt::Vec4 kContinue{0.98f, 0.55f, 0.13f, 1.0f};
const rt::Vec4 kStrip{0.10f, 0.13f, 0.22f, 0.72f};
const rt::Vec4 kArrow{0.24f, 0.46f, 0.86f, 1.0f};

// ---- Layout (canvas 720 × 1280, origin bottom left; boxes relative to their parent) ----
// From the top: the coin purse and the run's progress (the run's own interface), the preview
// card, the car list, the shop, and the go button between the run's two item buttons. The
// hub's menu bar stands along the right edge above the list, so the card keeps clear of it.
const Box kTopView{{0.0f, 0.0f}, {308.0f, 753.0f}, {584.0f, 642.0f}};
// The stage the preview stands on, and the preview's own widget: the copies, posed in front
// of it and tilted, land about 90 units below its centre, so it sits higher than the stage.
const Box kStage{{0.5f, 0.5f}, {0.0f, -24.0f}, {548.0f, 470.0f}};
// A soft shadow on the stage where the preview stands.
const Box kStageShadow{{0.5f, 0.5f}, {0.0f, -92.0f}, {380.0f, 84.0f}};
const rt::Vec4 kShadow{0.32f, 0.40f, 0.58f, 0.28f};
const Box kTurntable{{0.5f, 0.5f}, {0.0f, 56.0f}, {548.0f, 380.0f}};
const Box kLevelImg{{0.5f, 1.0f}, {0.0f, -52.0f}, {556.0f, 84.0f}};
const Box kLevelBadge{{0.0f, 0.5f}, {95.0f, 0.0f}, {190.0f, 76.0f}};
const Box kCoinBadge{{1.0f, 0.5f}, {-95.0f, 0.0f}, {190.0f, 76.0f}};
const Box kChampionship{{0.5f, 1.0f}, {0.0f, -52.0f}, {300.0f, 84.0f}};
const Box kScrollView{{0.5f, 0.0f}, {0.0f, 360.0f}, {720.0f, kCarList.height}};
const Box kShopArea{{0.5f, 0.0f}, {0.0f, 150.0f}, {720.0f, 300.0f}};
const Box kGoButton{{0.5f, 0.0f}, {0.0f, 98.0f}, {330.0f, 140.0f}};
// The preview's steps belong to the go layout (a continued run goes on at its own stage), but
// stand at the preview card's lower corners: boxes from the shop area's bottom-left corner.
const Box kDownButton{{0.0f, 0.0f}, {74.0f, 514.0f}, {88.0f, 124.0f}};
const Box kUpButton{{0.0f, 0.0f}, {542.0f, 514.0f}, {88.0f, 124.0f}};
// A badge's icon on its left, its number on the right.
const Box kBadgeIcon{{0.0f, 0.5f}, {40.0f, 0.0f}, {60.0f, 60.0f}};
const Box kBadgeNumber{{1.0f, 0.5f}, {-62.0f, 0.0f}, {116.0f, 60.0f}};

// The preview copies are posed for a turntable seen from a little above.
const rt::Quat kTurntableTilt = rt::EulerDeg(-16.0f, 0.0f, 0.0f);
// The championship display in the preview: the trophy, where a car would stand.
const rt::Vec3 kTrophyPosition{0.0f, -170.0f, -270.0f};
constexpr float kTrophyHeight = 300.0f;

// One item of the shop: its card in the layout, its icon and colour, and its buy button.
struct ItemRow {
  const char* name;
  Icon icon;
  rt::Vec4 accent;
  float x;  // centre across the shop area, canvas units from its centre
  const char* buyButton;
  const char* countText;  // the texts' names, less the layout's "_Go" or "_Continue"
  const char* priceText;
  const char* nameText;   // the item's name: one object in either layout, written in the device language
  text::TextKey nameKey;
};
const ItemRow kItems[] = {
    {"SpeedDown_Item", Icon::Timer, {0.35f, 0.55f, 0.95f, 1.0f}, -176.0f, "SpeedDown_Add_OnClick",
     "SpeedDown_Count_Text", "SpeedDown_CoinValue_Text", "MainMenu_SlowDownBtn_Text", text::TextKey::SlowDownButton},
    {"ParkingArea_Item", Icon::LocalParking, {0.93f, 0.40f, 0.55f, 1.0f}, 176.0f, "ParkingArea_Add_OnClick",
     "ParkingArea_Count_Text", "ParkingArea_CoinValue_Text", "MainMenu_ParkingAreaBtn_Text",
     text::TextKey::FreeBayButton},
};
// A card: the item's icon on the left; beside it the item's name (up to two lines) above how
// many the player owns and the buy button with its price. It ends above the go button.
const Box kItemCard{{0.5f, 1.0f}, {0.0f, -67.0f}, {340.0f, 122.0f}};
const Box kItemIcon{{0.0f, 0.5f}, {50.0f, 0.0f}, {80.0f, 80.0f}};
const Box kItemName{{0.0f, 1.0f}, {214.0f, -30.0f}, {236.0f, 52.0f}};
constexpr int kItemNameSize = 18;
const Box kItemCount{{0.0f, 0.0f}, {140.0f, 38.0f}, {96.0f, 64.0f}};
const Box kItemTimes{{0.0f, 0.5f}, {14.0f, 0.0f}, {30.0f, 30.0f}};
const Box kItemNumber{{1.0f, 0.5f}, {-34.0f, 0.0f}, {68.0f, 64.0f}};
const Box kItemBuy{{1.0f, 0.0f}, {-82.0f, 38.0f}, {148.0f, 64.0f}};
const Box kBuyCoin{{0.0f, 0.5f}, {30.0f, 0.0f}, {40.0f, 40.0f}};
const Box kBuyPrice{{0.5f, 0.5f}, {18.0f, 0.0f}, {100.0f, 56.0f}};

struct ItemTexts {
  rt::Text* count;
  rt::Text* price;
  rt::Text* name;
};

ItemTexts MakeItemCard(rt::Scene& scene, rt::GameObject& view, const ItemRow& row, const std::string& layout,
                       Game_Start_Menu& menu, void (Game_Start_Menu::*buy)()) {
  Box card = kItemCard;
  card.offset.x = row.x;
  rt::GameObject& c = Panel(scene, &view, row.name, card);
  Fill(c, kCard, 26.0f);
  rt::GameObject& iconBack = Panel(scene, &c, "Icon", kItemIcon);
  Fill(iconBack, row.accent, kItemIcon.size.x * 0.5f);
  IconLabel(scene, iconBack, "Glyph", {{0.5f, 0.5f}, {0.0f, 0.0f}, kItemIcon.size}, row.icon, 56, kWhite);
  ItemTexts t{};
  t.name = &Label(Panel(scene, &c, row.nameText, kItemName),
                  std::string(text::TextOf(text::Language::English, row.nameKey)), kItemNameSize, kInk);
  rt::GameObject& count = Panel(scene, &c, "Count", kItemCount);
  IconLabel(scene, count, "Times", kItemTimes, Icon::Close, 26, kInk);
  rt::GameObject& number = Panel(scene, &count, row.countText + layout, kItemNumber);
  t.count = &Label(number, "0", 50, kInk);
  rt::GameObject& b = Panel(scene, &c, row.buyButton, kItemBuy);
  Fill(b, kBuy, 30.0f);
  b.AddComponent<rt::Button>().AddListener([&menu, buy] { (menu.*buy)(); });
  IconLabel(scene, b, "Coin", kBuyCoin, Icon::MonetizationOn, 38, kGold);
  rt::GameObject& price = Panel(scene, &b, row.priceText + layout, kBuyPrice);
  t.price = &Label(price, "0", 36, kWhite);
  return t;
}

rt::Button& BigButton(rt::Scene& scene, rt::GameObject& parent, const char* name, const Box& box, rt::Vec4 color, Icon icon) {
  rt::GameObject& o = Panel(scene, &parent, name, box);
  Fill(o, color, 44.0f);
  IconLabel(scene, o, "Glyph", {{0.5f, 0.5f}, {0.0f, 0.0f}, box.size}, icon, 112, kWhite);
  return o.AddComponent<rt::Button>();
}

// A badge: a rounded plate with an icon and a number.
rt::Text& Badge(rt::Scene& scene, rt::GameObject& parent, const char* name, const char* textName, const Box& box,
                rt::Vec4 plate, Icon icon, rt::Vec4 iconColor, rt::Vec4 ink) {
  rt::GameObject& b = Panel(scene, &parent, name, box);
  Fill(b, plate, box.size.y * 0.5f);
  IconLabel(scene, b, "Icon", kBadgeIcon, icon, 50, iconColor);
  rt::GameObject& n = Panel(scene, &b, textName, kBadgeNumber);
  return Label(n, "0", 48, ink);
}

}  // namespace

void BuildStartMenu(rt::Scene& scene, GameScene& g) {
  Game_Start_Menu& menu = *g.startMenu;
  rt::GameObject& root = menu.gameObject();
  menu.UI_Control = g.uiControl;
  menu.FishObject = g.fishObject;
  menu.Sound_Control = g.sound;
  menu.MainCamera = g.mainCamera;
  menu.Boast_Menu = g.boastMenu;
  menu.Reward_Menu = g.rewardMenu;
  menu.Data = g.data;  // may still be unset here; the scene sets it when it makes the profile
  // The copies in the interface live on their own two layers, which the road camera leaves to
  // the interface (it would only skip them, one by one, every frame).
  if (g.mainCamera && g.mainCamera->mainCamera)
    g.mainCamera->mainCamera->cullingMask &= ~((1 << Game_Start_Menu::kLitLayer) | (1 << Game_Start_Menu::kUnlitLayer));

  // The whole screen takes presses while the menu is open, drawn or not: a touch between its
  // panels neither turns the car of the run behind it nor spends one of the run's items.
  Fill(Panel(scene, &root, "Touch_Blocker", {{0.5f, 0.5f}, {0.0f, 0.0f}, rt::kCanvasSize}), {0.0f, 0.0f, 0.0f, 0.0f});

  // ---- The preview ----
  rt::GameObject& top = Panel(scene, &root, "TopView", kTopView);
  Fill(top, kCard, 36.0f);
  rt::GameObject& stage = Panel(scene, &top, "Stage", kStage);
  Fill(stage, kStageColor, 200.0f);
  Fill(Panel(scene, &stage, "Shadow", kStageShadow), kShadow, kStageShadow.size.y * 0.5f);
  rt::GameObject& turntable = Panel(scene, &top, "FishBtnImg", kTurntable);
  turntable.SetLocalRotation(kTurntableTilt);  // tilts the 3D copies only
  menu.FishBtnImg = &Fill(turntable, kClear);
  rt::GameObject& trophy = startmenu::Trophy(scene, turntable, "ChampionshipDisplay", kTrophyHeight);
  trophy.SetLocalPose(kTrophyPosition, rt::EulerDeg(0.0f, 25.0f, 0.0f));
  trophy.SetActive(false);
  menu.TopViewCarList[89] = &trophy;

  rt::GameObject& levelImg = Panel(scene, &top, "LevelImg", kLevelImg);
  menu.LevelImg = &levelImg;
  menu.LevelText = &Badge(scene, levelImg, "LevelBadge", "LevelText", kLevelBadge, kNavy, Icon::DirectionsCar, kWhite, kWhite);
  menu.GameCarCoinText =
      &Badge(scene, levelImg, "CoinBadge", "GameCarCoinText", kCoinBadge, kNavy, Icon::MonetizationOn, kGold, kWhite);
  rt::GameObject& championship = Panel(scene, &top, "ChampionshipImage", kChampionship);
  menu.ChampionshipImage = &championship;
  menu.ChampionCar_Count_Text =
      &Badge(scene, championship, "BestBadge", "ChampionCar_Count_Text", {{0.5f, 0.5f}, {0.0f, 0.0f}, kChampionship.size},
             kGold, Icon::EmojiEvents, kWhite, kInk);
  championship.SetActive(false);


  // ---- The car list ----
  rt::GameObject& list = Panel(scene, &root, "ScrollView", kScrollView);
  Fill(list, kStrip);  // also makes the whole strip take presses, so a drag can start anywhere on it
  auto& scroll = list.AddComponent<rt::ScrollRect>();
  rt::GameObject& content = Panel(scene, &list, "MyFishContentPanel", {{0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, kCarList.height}});
  scroll.content = &content;
  menu.ScrollView = &list;
  menu.ScrollViewScrollRect = &scroll;
  menu.MyFishContentPanel = &content;
  menu.StartCarList_3Item_Frefab = CarListGroupTemplate();
  menu.StartCarList_77_78_Frefab = CarListLastCarsTemplate();
  menu.StartCarList_Champion_Frefab = CarListChampionTemplate();
  menu.Blank_Split_Panel_Frefab = CarListSpacerTemplate();

  // ---- The go and continue layouts: the shop, and the button that starts the run ----
  struct ViewRow {
    const char* name;
    bool continued;
    rt::Vec4 color;
    Icon icon;
    const char* button;
  };
  const ViewRow views[] = {
      {"Go_View", false, kGo, Icon::PlayArrow, "Game_Go_Btn_OnClick(false)"},
      {"Continue_View", true, kContinue, Icon::PlayArrow, "Game_Go_Btn_OnClick(true)"},
  };
  for (const ViewRow& v : views) {
    rt::GameObject& view = Panel(scene, &root, v.name, kShopArea);
    const bool continued = v.continued;
    const std::string layout = continued ? "_Continue" : "_Go";
    const ItemTexts speed = MakeItemCard(scene, view, kItems[0], layout, menu, &Game_Start_Menu::SpeedDown_Add_OnClick);
    const ItemTexts bays = MakeItemCard(scene, view, kItems[1], layout, menu, &Game_Start_Menu::ParkingArea_Add_OnClick);
    g.localizing->Register(kItems[0].nameText, *speed.name);
    g.localizing->Register(kItems[1].nameText, *bays.name);
    BigButton(scene, view, v.button, kGoButton, v.color, v.icon).AddListener([&menu, continued] {
      menu.Game_Go_Btn_OnClick(continued);
    });
    if (!continued) {
      BigButton(scene, view, "Down_1_Btn_Click", kDownButton, kArrow, Icon::ChevronLeft).AddListener([&menu] {
        menu.Down_1_Btn_Click();
      });
      BigButton(scene, view, "Up_1_Btn_Click", kUpButton, kArrow, Icon::ChevronRight).AddListener([&menu] {
        menu.Up_1_Btn_Click();
      });
    }
    if (continued) {
      menu.Continue_View = &view;
      menu.SpeedDown_Count_Text_Continue = speed.count;
      menu.SpeedDown_CoinValue_Text_Continue = speed.price;
      menu.ParkingArea_Count_Text_Continue = bays.count;
      menu.ParkingArea_CoinValue_Text_Continue = bays.price;
      view.SetActive(false);
    } else {
      menu.Go_View = &view;
      menu.SpeedDown_Count_Text_Go = speed.count;
      menu.SpeedDown_CoinValue_Text_Go = speed.price;
      menu.ParkingArea_Count_Text_Go = bays.count;
      menu.ParkingArea_CoinValue_Text_Go = bays.price;
    }
  }
}

}  // namespace content
