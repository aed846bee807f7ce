#include "content/AdScreens.hpp"

#include <memory>
#include <string>

#include "ads/AdMob.hpp"
#include "catalogue/FishObject.hpp"
#include "content/AdVideo_Screen.hpp"
#include "content/DesktopAds.hpp"
#include "content/FlowWidgets.hpp"
#include "content/Icons.hpp"
#include "content/RunHud.hpp"
#include "platform/game_object.hpp"
#include "platform/widgets.hpp"
#include "run/MainCamera.hpp"

namespace content {
namespace {

const rt::Vec4 kNight{0.055f, 0.078f, 0.170f, 1.0f};  // the video's backdrop
const rt::Vec4 kDusk{0.110f, 0.165f, 0.360f, 1.0f};   // the glow behind the car
const rt::Vec4 kGold{1.0f, 0.80f, 0.22f, 1.0f};
const rt::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const rt::Vec4 kMist{0.74f, 0.80f, 0.95f, 1.0f};      // quiet texts
const rt::Vec4 kShade{0.0f, 0.0f, 0.0f, 0.45f};       // round buttons over the video

// A widget on the interface layer: its centre `offset` canvas units from its parent's
// point `anchor`, `size` canvas units.
rt::GameObject& Node(rt::Scene& scene, rt::GameObject* parent, const char* name, rt::Vec2 anchor, rt::Vec2 offset,
                     rt::Vec2 size) {
  return flowui::Node(scene, parent, {name, anchor, offset, size});
}
using flowui::Paint;
using flowui::Write;

constexpr rt::Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1.0f}, kBottom{0.5f, 0.0f}, kTopLeft{0.0f, 1.0f},
    kTopRight{1.0f, 1.0f};

// The video: a night-blue stage where the cars of the collection turn one after another
// under the game's name, the countdown and the close button at the top, a progress bar and
// the game's call at the bottom.
AdVideo_Screen& BuildVideoScreen(rt::Scene& scene, GameScene& g) {
  rt::GameObject& root = Node(scene, nullptr, "AdVideo_Screen", kCentre, {0.0f, 0.0f}, rt::kCanvasSize);
  AdVideo_Screen& screen = root.AddComponent<AdVideo_Screen>();
  screen.Run_Object = &g.mainCamera->gameObject();
  screen.carTemplates = &g.fishObject->LevelFishPrefab_List;

  // The backdrop takes every press, so nothing under the video can be pressed.
  Paint(Node(scene, &root, "Backdrop", kCentre, {0.0f, 0.0f}, rt::kCanvasSize), kNight);
  Paint(Node(scene, &root, "Glow", kCentre, {0.0f, 20.0f}, {940.0f, 940.0f}), kDusk, 470.0f);

  // Top bar.
  rt::GameObject& close = Node(scene, &root, "VideoClose_Btn_OnClick", kTopLeft, {76.0f, -76.0f}, {100.0f, 100.0f});
  Paint(close, kShade, 50.0f);
  close.AddComponent<rt::Button>().AddListener([&screen] { screen.VideoClose_Btn_OnClick(); });
  Write(Node(scene, &close, "Close_Icon", kCentre, {0.0f, 0.0f}, {100.0f, 100.0f}), IconText(Icon::Close), 60, kWhite,
        rt::Text::Face::Icons);

  Write(Node(scene, &root, "Video_Label", kTop, {0.0f, -76.0f}, {320.0f, 60.0f}), "Rewarded video", 30, kMist);

  rt::GameObject& countdown = Node(scene, &root, "Countdown", kTopRight, {-76.0f, -76.0f}, {112.0f, 112.0f});
  Paint(countdown, kShade, 56.0f);
  rt::Image& ring = Paint(Node(scene, &countdown, "Countdown_Ring", kCentre, {0.0f, 0.0f}, {104.0f, 104.0f}), kGold, 52.0f);
  ring.fill = rt::Image::Fill::Radial;
  screen.Countdown_Ring = &ring;
  Paint(Node(scene, &countdown, "Countdown_Hole", kCentre, {0.0f, 0.0f}, {84.0f, 84.0f}), kNight, 42.0f);
  screen.Countdown_Text =
      &Write(Node(scene, &countdown, "Countdown_Text", kCentre, {0.0f, 0.0f}, {84.0f, 84.0f}), "5", 54, kWhite,
             rt::Text::Face::Bold);

  // The game's name over the stage.
  Write(Node(scene, &root, "Title_Text", kTop, {0.0f, -245.0f}, {700.0f, 120.0f}), "LUNAMERE", 104, kGold,
        rt::Text::Face::Bold);
  Write(Node(scene, &root, "Tagline_Text", kTop, {0.0f, -340.0f}, {700.0f, 60.0f}), "One tap. Spin. Park.", 42, kWhite);

  // The stage: a soft card with the car's shadow; the car turns over it.
  rt::GameObject& stage = Node(scene, &root, "CarStage", kCentre, {0.0f, -30.0f}, {640.0f, 520.0f});
  Paint(stage, {1.0f, 1.0f, 1.0f, 0.07f}, 60.0f);
  Paint(Node(scene, &stage, "Car_Shadow", kCentre, {0.0f, -150.0f}, {460.0f, 70.0f}), {0.0f, 0.0f, 0.0f, 0.35f}, 35.0f);
  // The stage's own origin sits on its rectangle's centre, so the car placed at the origin
  // turns in the middle of the card.
  stage.SetLocalPosition(rt::Vec3(stage.GetComponent<rt::RectTransform>()->Rect().center(), 0.0f));
  screen.CarStage_Object = &stage;
  screen.carPosition = {0.0f, 10.0f, 0.0f};
  screen.carLength = 430.0f;

  screen.CarName_Text = &Write(Node(scene, &root, "CarName_Text", kCentre, {0.0f, -345.0f}, {640.0f, 64.0f}),
                               "Car 1 of 89", 46, kWhite, rt::Text::Face::Bold);
  Write(Node(scene, &root, "Collect_Text", kCentre, {0.0f, -402.0f}, {640.0f, 50.0f}), "Win stages to collect them all",
        32, kMist);

  // The call and the progress bar.
  rt::GameObject& call = Node(scene, &root, "Play_Call", kBottom, {0.0f, 150.0f}, {540.0f, 104.0f});
  Paint(call, kGold, 54.0f);
  Write(Node(scene, &call, "Play_Icon", {0.0f, 0.5f}, {70.0f, 0.0f}, {80.0f, 80.0f}), IconText(Icon::DirectionsCar), 56,
        kNight, rt::Text::Face::Icons);
  Write(Node(scene, &call, "Play_Text", kCentre, {30.0f, 0.0f}, {420.0f, 80.0f}), "Park them all", 46, kNight,
        rt::Text::Face::Bold);

  rt::GameObject& track = Node(scene, &root, "Progress_Track", kBottom, {0.0f, 52.0f}, {620.0f, 16.0f});
  Paint(track, {1.0f, 1.0f, 1.0f, 0.16f}, 8.0f);
  rt::Image& bar = Paint(Node(scene, &track, "Progress_Img", kCentre, {0.0f, 0.0f}, {620.0f, 16.0f}), kGold, 8.0f);
  bar.fill = rt::Image::Fill::Horizontal;
  bar.fillAmount = 0.0f;
  screen.Progress_Img = &bar;

  root.SetActive(false);
  return screen;
}

}  // namespace

void BuildAdScreens(rt::Scene& scene, GameScene& game) {
  game.adMob->game_Continue_Menu = game.continueMenu;
  game.adMob->game_Result_Menu = game.resultMenu;
  BuildVideoScreen(scene, game);
}

AdVideo_Screen& AdVideoScreenOf(rt::Scene& scene) {
  return *scene.Find("AdVideo_Screen")->GetComponent<AdVideo_Screen>();
}

void UseDesktopAds(rt::Scene& scene, GameScene&) {
  AdVideo_Screen& screen = AdVideoScreenOf(scene);
  scene.ads().Install(std::make_unique<DesktopPrimaryAds>(scene, screen), std::make_unique<DesktopFallbackAds>(scene, screen));
}

}  // namespace content
