#include "content/RunHud.hpp"

#include <string>

#include "catalogue/RewardItemValue.hpp"
#include "content/Effects.hpp"
#include "content/Pictures.hpp"
#include "platform/widgets.hpp"
#include "run/GameCarCoin_Object.hpp"
#include "run/MainCamera.hpp"

namespace content {
namespace {

const rt::Vec4 kGold{1.0f, 0.84f, 0.25f, 1.0f};
const rt::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Corners, edges and the centre of the parent's rectangle, as anchors.
constexpr rt::Vec2 kTopLeft{0.0f, 1.0f}, kTop{0.5f, 1.0f}, kTopRight{1.0f, 1.0f};
constexpr rt::Vec2 kCentre{0.5f, 0.5f};
constexpr rt::Vec2 kBottomLeft{0.0f, 0.0f}, kBottomRight{1.0f, 0.0f};

// A widget object: a child of `parent` on the interface layer, at `center` (canvas units,
// as laid out on the 720 × 1280 canvas) and kept that far from its parent's point `anchor`:
// a widget of the run's corners is anchored to that corner of the window.
rt::GameObject& Widget(rt::Scene& scene, rt::GameObject* parent, const char* name, rt::Vec2 center, rt::Vec2 size,
                       rt::Vec2 anchor = kCentre) {
  rt::GameObject& o = scene.CreateObject(name, parent);
  o.layer = kUiLayer;
  auto& rect = o.AddComponent<rt::RectTransform>();
  rect.anchor = anchor;
  rect.size = size;
  // The layout's frame: the canvas for a root's child (the HUD is built before any window
  // shape is known), else the parent's rectangle.
  const rt::CanvasRect frame = parent && parent->GetComponent<rt::RectTransform>()
                                   ? rt::ParentRectOf(parent)
                                   : rt::CanvasRect{{0.0f, 0.0f}, rt::kCanvasSize};
  rect.offset = center - frame.At(anchor);
  return o;
}

// Every text of the run is bold with a dark outline and a drop shadow, so it reads over the
// road's light lanes and dashes as well as over the dark asphalt.
rt::Text& AddText(rt::GameObject& o, std::string text, int fontSize, rt::Vec4 color,
                  rt::Text::Align align = rt::Text::Align::Center) {
  auto& t = o.AddComponent<rt::Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.align = align;
  t.face = rt::Text::Face::Bold;
  t.shadow = true;
  t.outline = true;
  return t;
}

rt::Image& AddImage(rt::GameObject& o, std::shared_ptr<const rt::Sprite> sprite, rt::Vec4 color,
                    rt::Image::Fill fill = rt::Image::Fill::None, float fillAmount = 1.0f) {
  auto& img = o.AddComponent<rt::Image>();
  img.sprite = std::move(sprite);
  img.color = color;
  img.fill = fill;
  img.fillAmount = fillAmount;
  return img;
}

struct ItemButton {
  rt::Button* button;
  rt::Image* fill;
  rt::Text* count;
};

// A round item button: the icon dimmed, the same icon in full colour over it as a radial
// fill (full while the item can be used, running down while it is active, empty when none
// is left), and the number the player owns on a dark disc at its top corner towards the
// screen's middle, outside the button's ring.
ItemButton MakeItemButton(rt::Scene& scene, rt::GameObject& canvas, const char* name, const char* fillName,
                          const char* countName, Picture icon, rt::Vec2 center, rt::Vec2 corner) {
  constexpr float kSize = 150.0f;
  constexpr float kBadge = 58.0f;  // the count's disc, canvas units across
  rt::GameObject& o = Widget(scene, &canvas, name, center, {kSize, kSize}, corner);
  AddImage(o, PictureSprite(icon), {0.38f, 0.38f, 0.42f, 1.0f});
  ItemButton b{};
  b.button = &o.AddComponent<rt::Button>();
  rt::GameObject& front = Widget(scene, &o, fillName, center, {kSize, kSize});
  b.fill = &AddImage(front, PictureSprite(icon), kWhite, rt::Image::Fill::Radial, 0.0f);
  // 62 units up and inwards: the disc's centre sits just past the ring (radius 75).
  const float inwards = corner.x < 0.5f ? 1.0f : -1.0f;
  rt::GameObject& count = Widget(scene, &o, countName, center + rt::Vec2{62.0f * inwards, 62.0f}, {kBadge, kBadge});
  AddImage(count, nullptr, {0.08f, 0.09f, 0.14f, 0.92f}).cornerRadius = kBadge * 0.5f;
  b.count = &AddText(count, "0", 32, kWhite);
  return b;
}

}  // namespace

std::shared_ptr<const rt::Sprite> CoinsIcon() {
  static const auto s = PictureSprite(Picture::RewardCoins);
  return s;
}
std::shared_ptr<const rt::Sprite> RubyIcon() {
  static const auto s = PictureSprite(Picture::RewardRuby);
  return s;
}
std::shared_ptr<const rt::Sprite> DiamondIcon() {
  static const auto s = PictureSprite(Picture::RewardDiamond);
  return s;
}

RunHud BuildRunHud(rt::Scene& scene, MainCamera& run) {
  RunHud h;
  // The canvas only groups the widgets: no rectangle of its own, so it never takes a press.
  rt::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.layer = kUiLayer;
  h.canvas = &canvas;

  // Coin purse, top left: an icon, then millions, thousands and units left to right.
  rt::GameObject& view = Widget(scene, &canvas, "CoinView", {150.0f, 1225.0f}, {280.0f, 70.0f}, kTopLeft);
  AddImage(Widget(scene, &view, "CoinIcon", {40.0f, 1225.0f}, {56.0f, 56.0f}), PictureSprite(Picture::CoinIcon), kWhite);
  rt::GameObject& millions = Widget(scene, &view, "Coin_Text_Million", {110.0f, 1225.0f}, {70.0f, 60.0f});
  rt::GameObject& thousands = Widget(scene, &view, "Coin_Text_Thousand", {180.0f, 1225.0f}, {70.0f, 60.0f});
  rt::GameObject& units = Widget(scene, &view, "Coin_Text_Unit", {250.0f, 1225.0f}, {70.0f, 60.0f});
  h.coinTexts = {&AddText(units, "0", 40, kWhite, rt::Text::Align::Right),
                 &AddText(thousands, "", 40, kWhite, rt::Text::Align::Right),
                 &AddText(millions, "", 40, kWhite, rt::Text::Align::Right)};
  h.coinView = &view;

  // The run's total, top right; it pops each time it grows (and stays on screen at the
  // pop's largest, 1.25 times around its centre).
  rt::GameObject& total = Widget(scene, &canvas, "GetCoinValue_Total_Object", {580.0f, 1225.0f}, {200.0f, 70.0f}, kTopRight);
  h.totalAnimation = &total.AddComponent<rt::Animation>();
  h.totalText = &AddText(Widget(scene, &total, "GetCoinValue_Total_Text", {580.0f, 1225.0f}, {200.0f, 70.0f}), "0", 44,
                         kGold, rt::Text::Align::Right);

  // Stage progress under the top bar, on a dark band so the lane dashes never run through
  // the count: the parkings made out of the stage's (or, in the championship, of the best).
  AddImage(Widget(scene, &canvas, "GameCarCount_Band", {360.0f, 1118.0f}, {540.0f, 104.0f}, kTop), nullptr,
           {0.05f, 0.06f, 0.1f, 0.5f})
      .cornerRadius = 22.0f;
  h.progressText =
      &AddText(Widget(scene, &canvas, "GameCarCountTxt", {360.0f, 1140.0f}, {500.0f, 50.0f}, kTop), "0 / 0", 38, kWhite);
  AddImage(Widget(scene, &canvas, "GameCarCountProgress_Back", {360.0f, 1095.0f}, {500.0f, 22.0f}, kTop),
           PictureSprite(Picture::Bar), {0.0f, 0.0f, 0.0f, 0.55f});
  h.progressBar = &AddImage(Widget(scene, &canvas, "GameCarCountProgress", {360.0f, 1095.0f}, {500.0f, 22.0f}, kTop),
                            PictureSprite(Picture::Bar), {0.45f, 0.9f, 0.35f, 1.0f}, rt::Image::Fill::Horizontal, 0.0f);

  // One parking's coins, big over the road view: it pops in, rises and fades.
  rt::GameObject& popup = Widget(scene, &canvas, "GetCoinValue_Object", {360.0f, 860.0f}, {420.0f, 120.0f});
  h.coinPopupText = &AddText(Widget(scene, &popup, "GetCoinValue_Text", {360.0f, 860.0f}, {420.0f, 120.0f}), "+0", 80, kGold);
  h.coinPopupText->shadow = false;  // as the word's
  popup.AddComponent<rt::Animation>().duration = 0.3f;
  h.coinPopupBurst = &popup.AddComponent<rt::Burst>();
  h.coinPopupBurst->duration = 1.3f;  // the run hides it at 1.2 s, when the total takes the coins
  h.coinPopupBurst->fade = 0.45f;
  h.coinPopupBurst->rise = 90.0f;
  popup.SetActive(false);
  h.coinPopup = &popup;

  // The moment's word, PARKED or CRASH, big in the middle for about half a second.
  rt::GameObject& moment = Widget(scene, &canvas, "RunMoment_Object", {360.0f, 700.0f}, {680.0f, 140.0f});
  h.momentText = &AddText(Widget(scene, &moment, "RunMoment_Text", {360.0f, 700.0f}, {680.0f, 140.0f}), "", 92, kWhite);
  h.momentText->shadow = false;  // big enough that its rim alone carries it (one quad less to fill)
  moment.AddComponent<rt::Animation>().duration = 0.25f;
  h.momentBurst = &moment.AddComponent<rt::Burst>();
  h.momentBurst->duration = 0.6f;
  h.momentBurst->fade = 0.2f;
  h.momentBurst->rise = 24.0f;
  moment.SetActive(false);

  // The crash's flash: a warm white over the whole window, fading out in 0.15 s; shown only
  // while it fades (a full-window blend costs the software renderer a few milliseconds).
  rt::GameObject& flash = Widget(scene, &canvas, "CrashFlash", {360.0f, 640.0f}, rt::kCanvasSize);
  flash.GetComponent<rt::RectTransform>()->stretch = true;
  AddImage(flash, nullptr, {1.0f, 0.9f, 0.7f, 0.0f});
  h.flashBurst = &flash.AddComponent<rt::Burst>();
  h.flashBurst->duration = 0.15f;
  h.flashBurst->fade = 0.15f;
  h.flashBurst->peakAlpha = 0.75f;
  flash.SetActive(false);

  // The items, in the bottom corners.
  ItemButton slow = MakeItemButton(scene, canvas, "SpeedDown_Button", "SpeedDownFrontImg", "SpeedDown_Text",
                                   Picture::SpeedDownIcon, {110.0f, 130.0f}, kBottomLeft);
  ItemButton bay = MakeItemButton(scene, canvas, "LineBlank_Button", "LineBlankFrontImg", "LineBlank_Text",
                                  Picture::LineBlankIcon, {610.0f, 130.0f}, kBottomRight);
  MainCamera* controller = &run;
  slow.button->AddListener([controller] { controller->SpeedDown_Click(); });
  bay.button->AddListener([controller] { controller->LineBlank_Click(); });
  h.speedDownButton = slow.button;
  h.speedDownFill = slow.fill;
  h.speedDownCount = slow.count;
  h.lineBlankButton = bay.button;
  h.lineBlankFill = bay.fill;
  h.lineBlankCount = bay.count;

  rt::GameObject& fps = Widget(scene, &canvas, "FPS_TEST", {75.0f, 1268.0f}, {130.0f, 24.0f}, kTopLeft);
  h.fpsText = &AddText(fps, "", 20, {0.6f, 1.0f, 0.6f, 1.0f}, rt::Text::Align::Left);
  fps.SetActive(false);
  h.fpsObject = &fps;

  // The run plays the moments itself.
  run.GetCoinValue_Burst = h.coinPopupBurst;
  run.RunMoment_Burst = h.momentBurst;
  run.RunMoment_Text = h.momentText;
  run.CrashFlash_Burst = h.flashBurst;

  // The coin digits over the road: three places, tilted to face the road camera (which
  // looks down at 50°), each 1.6 world units wide.
  rt::GameObject& coins = scene.CreateObject("GameCarCoin_Object");
  coins.SetRotation(rt::EulerDeg(50.0f, 0.0f, 0.0f));
  auto& carCoin = coins.AddComponent<::GameCarCoin_Object>();
  carCoin.NumSprite_List = DigitSprites();
  for (int place = 0; place < 3; ++place) {
    rt::GameObject& digit = scene.CreateObject("Num_" + std::to_string(place), &coins);
    digit.SetLocalPosition({(place - 1) * 1.2f, 0.0f, 0.0f});
    digit.SetLocalScale(rt::Vec3{1.6f});
    auto& sr = digit.AddComponent<rt::SpriteRenderer>();
    sr.sprite = carCoin.NumSprite_List[0];
    sr.color = kGold;
    carCoin.NumObject_List.push_back(&digit);
    carCoin.NumSpriteRenderer_List.push_back(&sr);
  }
  coins.SetActive(false);
  h.carCoin = &carCoin;
  return h;
}

rt::Template RewardMarkerTemplate(::FishObject* fish) {
  rt::Template t;
  t.name = "RewardItemValue";
  t.build = [fish](rt::Scene& scene, rt::GameObject* parent) -> rt::GameObject& {
    rt::GameObject& root = scene.CreateObject("RewardItemValue", parent);
    auto& marker = root.AddComponent<RewardItemValue>();
    marker.CoinManyImage = CoinsIcon();
    marker.RubyManyImage = RubyIcon();
    marker.DiamondManyImage = DiamondIcon();
    marker.FishObject = fish;
    // The picture with the amount beside it; a dark copy of the text behind as its shadow.
    rt::GameObject& image = scene.CreateObject("RewardItemValue_Image", &root);
    image.SetLocalPosition({-1.6f, 0.0f, 0.0f});
    image.SetLocalScale(rt::Vec3{2.0f});
    image.AddComponent<rt::SpriteRenderer>().sprite = marker.CoinManyImage;
    marker.RewardItemValue_Image = &image;
    rt::GameObject& back = scene.CreateObject("ValueText_Back", &root);
    back.SetLocalPosition({1.05f, -0.08f, 0.05f});  // 0.08 units down and behind the face
    auto& backText = back.AddComponent<rt::TextMesh>();
    backText.text = std::to_string(marker.coinValue);
    backText.characterSize = 1.6f;
    backText.color = {0.1f, 0.08f, 0.02f, 0.8f};
    marker.ValueText_Back = &backText;
    rt::GameObject& face = scene.CreateObject("ValueText", &root);
    face.SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto& faceText = face.AddComponent<rt::TextMesh>();
    faceText.text = std::to_string(marker.coinValue);
    faceText.characterSize = 1.6f;
    faceText.color = kGold;
    marker.ValueText = &faceText;
    return root;
  };
  return t;
}

}  // namespace content
