// The reward offers (a coin or ruby bonus for a video, the review request), the picture
// panel with the last screenshot, the boast panel with the newly unlocked car, and the
// short notice that says what became of a share.
#include "content/SocialScreens.hpp"

#include "catalogue/FishObject.hpp"
#include "content/FlowWidgets.hpp"
#include "content/Pictures.hpp"
#include "content/RunHud.hpp"
#include "content/StartMenuParts.hpp"
#include "menus/Reward_Menu.hpp"
#include "menus/UI_Control.hpp"
#include "social/Boast_Menu.hpp"
#include "social/Picture_Menu.hpp"
#include "social/ShareNotice.hpp"
#include "text/Localizing.hpp"

namespace content {
using namespace flowui;

namespace {
const rt::Vec4 kClearColor{1.0f, 1.0f, 1.0f, 0.0f};
const rt::Vec4 kRuby{0.95f, 0.3f, 0.42f, 1.0f};
const rt::Vec4 kFrame{0.93f, 0.95f, 1.0f, 1.0f};

// ---- The reward offers (canvas units; boxes relative to their parent) ----
// The panels stand a little left of the middle, clear of the main-menu bar on the right.
const Box kRewardPanel{"Reward_View", {0.5f, 0.5f}, {-40.0f, 40.0f}, {540.0f, 660.0f}};
const Box kWholePanel{"", {0.5f, 0.5f}, {0.0f, 0.0f}, {540.0f, 660.0f}};
const Box kAsk{"", {0.5f, 1.0f}, {0.0f, -100.0f}, {500.0f, 130.0f}};
const Box kRewardPicture{"CoinRewardImg", {0.5f, 0.5f}, {0.0f, 40.0f}, {220.0f, 220.0f}};
const Box kRewardCount{"CoinRewardText", {0.5f, 0.5f}, {0.0f, -110.0f}, {400.0f, 80.0f}};
// Under the request, which takes six lines in Korean, and above the button.
const Box kReviewIcon{"ReviewIcon", {0.5f, 0.5f}, {0.0f, -30.0f}, {140.0f, 140.0f}};
constexpr float kReviewAskY = -150.0f;  // the request's centre, from the panel's top
const Box kYes{"", {0.5f, 0.0f}, {0.0f, 170.0f}, {420.0f, 104.0f}};
const Box kLater{"ColseBtn_OnClick", {0.5f, 0.0f}, {0.0f, 62.0f}, {300.0f, 76.0f}};

// ---- The picture panel: a 500-unit-wide screenshot over three buttons ----
// The bar is folded away while the panel is open, so the panel may use nearly the whole width.
const Box kPicturePanel{"Picture_View", {0.5f, 0.5f}, {-10.0f, 0.0f}, {660.0f, 1180.0f}};
const Box kPictureFrame{"PictureFrame", {0.5f, 1.0f}, {0.0f, -500.0f}, {530.0f, 940.0f}};
const Box kPictureImage{"PictureImage", {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 889.0f}};
const Box kPictureButton{"", {0.5f, 0.0f}, {0.0f, 86.0f}, {212.0f, 104.0f}};
constexpr float kPictureButtonStep = 216.0f;  // canvas units between the buttons' centres

// ---- The boast panel: the stage badge, the car in its frame, two buttons ----
const Box kBoastPanel{"Boast_View", {0.5f, 0.5f}, {-40.0f, 40.0f}, {540.0f, 820.0f}};
const Box kBoastTitle{"BoastTitle", {0.5f, 1.0f}, {0.0f, -66.0f}, {500.0f, 70.0f}};
const Box kLevelImg{"LevelImg", {0.5f, 1.0f}, {0.0f, -148.0f}, {220.0f, 76.0f}};
const Box kLevelIcon{"LevelIcon", {0.0f, 0.5f}, {50.0f, 0.0f}, {60.0f, 60.0f}};
const Box kLevelText{"LevelText", {0.5f, 0.5f}, {26.0f, 0.0f}, {130.0f, 70.0f}};
const Box kChampionshipText{"ChampionshipTextObject", {0.5f, 1.0f}, {0.0f, -148.0f}, {500.0f, 76.0f}};
const Box kCarFrame{"FishBtnImg", {0.5f, 0.5f}, {0.0f, 20.0f}, {500.0f, 380.0f}};
const Box kBoastShare{"BoastBtn_OnClick", {0.5f, 0.0f}, {-124.0f, 86.0f}, {236.0f, 104.0f}};
const Box kBoastClose{"ColseBtn_OnClick", {0.5f, 0.0f}, {124.0f, 86.0f}, {236.0f, 104.0f}};
const rt::Vec3 kTrophyPose{0.0f, -150.0f, -270.0f};
constexpr float kTrophyHeight = 280.0f;

// ---- The share notice, high on the screen over everything else, clear of every button row ----
const Box kNotice{"ShareNotice_View", {0.5f, 1.0f}, {0.0f, -120.0f}, {640.0f, 140.0f}};
const Box kNoticeText{"NoticeText", {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 130.0f}};

// A rounded button with a label alone, centred across its whole width: for words that grow
// long in other languages.
BigButton LabelButton(rt::Scene& scene, rt::GameObject* parent, const Box& box, rt::Vec4 color, const char* labelName,
                      std::string label, int labelSize, std::function<void()> onClick) {
  BigButton b;
  b.object = &Node(scene, parent, box);
  b.face = &Paint(*b.object, color, kButtonRadius);
  b.button = &b.object->AddComponent<rt::Button>();
  b.button->AddListener(std::move(onClick));
  Box text{labelName, {0.5f, 0.5f}, {0.0f, 0.0f}, {box.size.x - 16.0f, box.size.y}};
  b.label = &TextNode(scene, b.object, text, std::move(label), labelSize, kWhite, rt::Text::Face::Bold);
  return b;
}

void BuildRewardScreen(rt::Scene& scene, GameScene& g) {
  Reward_Menu& m = *g.rewardMenu;
  m.UI_Control = g.uiControl;
  m.Sound_Control = g.sound;
  m.FishObject = g.fishObject;
  m.CoinManyImage = PictureSprite(Picture::RewardCoins);
  m.RubyManyImage = PictureSprite(Picture::RewardRuby);
  rt::GameObject& root = m.gameObject();
  Backdrop(scene, &root, "Reward_Back");
  rt::GameObject& panel = Panel(scene, &root, kRewardPanel);
  Reward_Menu* menu = &m;

  // The coin bonus.
  Box whole = kWholePanel;
  whole.name = "Coin_Panel";
  rt::GameObject& coin = Node(scene, &panel, whole);
  m.Coin_Panel = &coin;
  Box ask = kAsk;
  ask.name = "CoinAskText";
  m.CoinAskText = &TextNode(scene, &coin, ask, "Watch a video\nfor a bonus?", 34, kWhite, rt::Text::Face::Bold);
  m.CoinAskText->wrap = true;  // a sentence of any length in the device language
  m.CoinRewardImg = &Paint(Node(scene, &coin, kRewardPicture), kWhite);
  m.CoinRewardImg->sprite = m.CoinManyImage;
  m.CoinRewardText = &TextNode(scene, &coin, kRewardCount, "x 100", 60, kGold, rt::Text::Face::Bold);
  m.CoinRewardText->shadow = true;
  Box yes = kYes;
  yes.name = "CoinRewardYesBtn_OnClick";
  BigButton watch = Button(scene, &coin, yes, kGreen, Icon::OndemandVideo, "Watch", 36,
                           [menu] { menu->CoinRewardYesBtn_OnClick(); });
  watch.label->gameObject().SetName("CoinRewardYesText");
  m.CoinRewardYesText = watch.label;
  BigButton later = Button(scene, &coin, kLater, kGrey, Icon::Close, "Later", 30, [menu] { menu->ColseBtn_OnClick(); });
  later.label->gameObject().SetName("CoinRewardCloseText");
  m.CoinRewardCloseText = later.label;

  // The review request.
  whole.name = "Review_Panel";
  rt::GameObject& review = Node(scene, &panel, whole);
  m.Review_Panel = &review;
  ask.name = "ReviewAskText";
  ask.offset.y = kReviewAskY;
  m.ReviewAskText =
      &TextNode(scene, &review, ask, "Enjoying the game?\nRate it and get a reward!", 34, kWhite, rt::Text::Face::Bold);
  m.ReviewAskText->wrap = true;
  IconNode(scene, &review, kReviewIcon, Icon::ThumbUp, 120, kGold);
  yes.name = "ReviewRewardYesBtn_OnClick";
  BigButton rate = Button(scene, &review, yes, kBlue, Icon::Star, "Rate it", 36,
                          [menu] { menu->ReviewRewardYesBtn_OnClick(); });
  rate.label->gameObject().SetName("ReviewRewardYesText");
  m.ReviewRewardYesText = rate.label;
  Button(scene, &review, kLater, kGrey, Icon::Close, "Later", 30, [menu] { menu->ColseBtn_OnClick(); });

  // Over the whole panel, keeping presses off its buttons while shown; opening the menu hides it.
  whole.name = "DontClickPanel";
  rt::GameObject& block = Node(scene, &panel, whole);
  Paint(block, kClearColor, kPanelRadius);
  block.SetActive(false);
  m.DontClickPanel = &block;
  review.SetActive(false);
  g.localizing->Register("Reward_Menu.CoinAskText", *m.CoinAskText);
  g.localizing->Register("Reward_Menu.CoinRewardYesText", *m.CoinRewardYesText);
  g.localizing->Register("Reward_Menu.CoinRewardCloseText", *m.CoinRewardCloseText);
  g.localizing->Register("Reward_Menu.ReviewAskText", *m.ReviewAskText);
  g.localizing->Register("Reward_Menu.ReviewRewardYesText", *m.ReviewRewardYesText);
}

void BuildPictureScreen(rt::Scene& scene, GameScene& g) {
  Picture_Menu& m = *g.pictureMenu;
  m.UI_Control = g.uiControl;
  rt::GameObject& root = m.gameObject();
  Backdrop(scene, &root, "Picture_Back");
  rt::GameObject& panel = Panel(scene, &root, kPicturePanel);
  rt::GameObject& frame = Node(scene, &panel, kPictureFrame);
  Paint(frame, kInset, 18.0f);
  m.PictureImage = &Paint(Node(scene, &frame, kPictureImage), kWhite);
  Picture_Menu* menu = &m;
  struct Row {
    const char* name;
    const char* labelName;
    const char* label;
    rt::Vec4 color;
    void (Picture_Menu::*call)();
    rt::Text** field;
  };
  const Row rows[] = {
      {"BoastBtnOnClick", "BoastText", "Share", kBlue, &Picture_Menu::BoastBtnOnClick, &m.BoastText},
      {"SaveBtnOnClick", "SaveText", "Save", kGreen, &Picture_Menu::SaveBtnOnClick, &m.SaveText},
      {"Picture_Menu_Close", "CloseText", "Close", kGrey, &Picture_Menu::Picture_Menu_Close, &m.CloseText},
  };
  for (int i = 0; i < 3; ++i) {
    Box b = kPictureButton;
    b.name = rows[i].name;
    b.offset.x = (i - 1) * kPictureButtonStep;
    auto call = rows[i].call;
    BigButton button = LabelButton(scene, &panel, b, rows[i].color, rows[i].labelName, rows[i].label, 30,
                                   [menu, call] { (menu->*call)(); });
    *rows[i].field = button.label;
  }
  g.localizing->Register("Picture_Menu.BoastText", *m.BoastText);
  g.localizing->Register("Picture_Menu.SaveText", *m.SaveText);
  g.localizing->Register("Picture_Menu.CloseText", *m.CloseText);
}

void BuildBoastScreen(rt::Scene& scene, GameScene& g) {
  Boast_Menu& m = *g.boastMenu;
  m.fishObject = g.fishObject;
  m.UI_Control = g.uiControl;
  rt::GameObject& root = m.gameObject();
  Backdrop(scene, &root, "Boast_Back");
  rt::GameObject& panel = Panel(scene, &root, kBoastPanel);
  TextNode(scene, &panel, kBoastTitle, "New car unlocked!", 44, kWhite, rt::Text::Face::Bold).shadow = true;
  rt::GameObject& badge = Node(scene, &panel, kLevelImg);
  Paint(badge, kBlue, 38.0f);
  m.LevelImg = &badge;
  IconNode(scene, &badge, kLevelIcon, Icon::DirectionsCar, 50, kWhite);
  m.LevelText = &TextNode(scene, &badge, kLevelText, "0", 44, kWhite, rt::Text::Face::Bold);
  rt::Text& champion = TextNode(scene, &panel, kChampionshipText, "Championship!", 46, kGold, rt::Text::Face::Bold);
  champion.shadow = true;
  m.ChampionshipTextObject = &champion.gameObject();
  champion.gameObject().SetActive(false);

  rt::GameObject& frame = Node(scene, &panel, kCarFrame);
  m.FishBtnImg = &Paint(frame, kInset, 28.0f);  // the models' parent
  rt::GameObject& trophy = startmenu::Trophy(scene, frame, "ChampionshipCarObject", kTrophyHeight);
  trophy.SetLocalPose(kTrophyPose, rt::EulerDeg(0.0f, 25.0f, 0.0f));
  trophy.SetActive(false);
  m.ChampionshipCarObject = &trophy;

  Boast_Menu* menu = &m;
  m.BoastText = LabelButton(scene, &panel, kBoastShare, kBlue, "BoastText", "Show off", 32, [menu] { menu->BoastBtn_OnClick(); }).label;
  m.ClostText = LabelButton(scene, &panel, kBoastClose, kGrey, "ClostText", "Close", 32, [menu] { menu->ColseBtn_OnClick(); }).label;
  g.localizing->Register("Boast_Menu.BoastText", *m.BoastText);
  g.localizing->Register("Boast_Menu.ClostText", *m.ClostText);
}

void BuildShareNotice(rt::Scene& scene, GameScene& g) {
  rt::GameObject& root = scene.CreateObject("ShareNotice");
  root.layer = kUiLayer;
  ShareNotice& notice = root.AddComponent<ShareNotice>();
  rt::GameObject& panel = Panel(scene, &root, kNotice, {0.1f, 0.12f, 0.24f, 0.94f});
  notice.NoticeText = &TextNode(scene, &panel, kNoticeText, "", 26, kWhite);
  root.SetActive(false);
  g.uiControl->ShareNotice = &notice;
}
}  // namespace

void BuildSocialScreens(rt::Scene& scene, GameScene& g) {
  BuildRewardScreen(scene, g);
  BuildPictureScreen(scene, g);
  BuildBoastScreen(scene, g);
  BuildShareNotice(scene, g);
}

}  // namespace content
