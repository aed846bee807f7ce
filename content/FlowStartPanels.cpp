// The splash over the first run and the panel laid over the road when a run starts.
#include "content/FlowScreens.hpp"
#include "content/FlowWidgets.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "menus/UI_Control.hpp"

namespace content {
using namespace flowui;

namespace {
// Splash: the whole canvas is the button; the name and a hint sit on it.
const Box kSplash{"SplashStartPanel", {0.5f, 0.5f}, {0.0f, 0.0f}, rt::kCanvasSize};
const Box kSplashTouch{"SplashStartPanel_OnClick", {0.5f, 0.5f}, {0.0f, 0.0f}, rt::kCanvasSize};
const Box kSplashCar{"Splash_Car_Icon", {0.5f, 0.5f}, {-20.0f, 300.0f}, {220.0f, 220.0f}};
const Box kSplashTitle{"Splash_Title", {0.5f, 0.5f}, {-20.0f, 140.0f}, {560.0f, 150.0f}};
const Box kSplashLine{"Splash_Subtitle", {0.5f, 0.5f}, {-20.0f, 40.0f}, {540.0f, 60.0f}};
const Box kSplashHint{"Splash_Hint", {0.5f, 0.0f}, {0.0f, 260.0f}, {560.0f, 110.0f}};

// Game start: a see-through cover over the road, the how-to-play card, and a hint.
const Box kStart{"GameStartPanel", {0.5f, 0.5f}, {0.0f, 0.0f}, rt::kCanvasSize};
const Box kStartTouch{"GameStartPanel_SetActive(false)", {0.5f, 0.5f}, {0.0f, 0.0f}, rt::kCanvasSize};
const Box kExplain{"GameStartPanel_ExplainImage", {0.5f, 0.5f}, {0.0f, 120.0f}, {600.0f, 420.0f}};
const Box kExplainCar{"Explain_Car", {0.5f, 0.5f}, {-150.0f, 70.0f}, {160.0f, 160.0f}};
const Box kExplainArrow{"Explain_Arrow", {0.5f, 0.5f}, {0.0f, 70.0f}, {100.0f, 100.0f}};
const Box kExplainBay{"Explain_Bay", {0.5f, 0.5f}, {150.0f, 70.0f}, {160.0f, 160.0f}};
const Box kExplainText{"Explain_Text", {0.5f, 0.5f}, {0.0f, -105.0f}, {560.0f, 150.0f}};
const Box kStartHint{"GameStart_Hint", {0.5f, 0.0f}, {0.0f, 300.0f}, {520.0f, 96.0f}};
}  // namespace

void BuildSplashScreen(rt::Scene& scene, GameScene& g) {
  rt::GameObject& panel = Node(scene, nullptr, kSplash);
  rt::GameObject& touch = Node(scene, &panel, kSplashTouch);
  Paint(touch, {0.03f, 0.05f, 0.14f, 0.55f});
  UI_Control* hub = g.uiControl;
  Game_Start_Menu* start = g.startMenu;
  auto& button = touch.AddComponent<rt::Button>();
  // The touch starts the game and opens the start menu; it lands on this panel, so it never
  // steers the car driving behind it.
  button.AddListener([hub, start] {
    hub->SplashStartPanel_OnClick();
    start->Splash_Start_Menu_SetActive();
  });
  IconNode(scene, &touch, kSplashCar, Icon::DirectionsCar, 200, kGold);
  rt::GameObject& title = Node(scene, &touch, kSplashTitle);
  Write(title, "Lunamere", 112, kWhite, rt::Text::Face::Bold);
  title.AddComponent<rt::Animation>().duration = 0.8f;
  TextNode(scene, &touch, kSplashLine, "Spin. Slide. Park.", 40, kMuted);
  rt::GameObject& hint = Node(scene, &touch, kSplashHint);
  Paint(hint, {1.0f, 1.0f, 1.0f, 0.14f}, 55.0f);
  Write(hint, "Touch to start", 48, kWhite, rt::Text::Face::Bold);
  g.uiControl->SplashStartPanel = &panel;
}

void BuildGameStartPanel(rt::Scene& scene, GameScene& g) {
  rt::GameObject& panel = Node(scene, nullptr, kStart);
  rt::GameObject& touch = Node(scene, &panel, kStartTouch);
  Paint(touch, {0.0f, 0.0f, 0.0f, 0.18f});
  rt::GameObject* shown = &panel;
  // Touching anywhere puts the panel away; that touch does not steer.
  touch.AddComponent<rt::Button>().AddListener([shown] { shown->SetActive(false); });

  rt::GameObject& card = Panel(scene, &touch, kExplain, {0.1f, 0.12f, 0.22f, 0.92f});
  IconNode(scene, &card, kExplainCar, Icon::DirectionsCar, 140, kWhite);
  IconNode(scene, &card, kExplainArrow, Icon::Refresh, 90, kGold);
  IconNode(scene, &card, kExplainBay, Icon::LocalParking, 140, kBlue);
  TextNode(scene, &card, kExplainText, "Tap once: the car spins round\ninto the free space.\nTouch nothing else!", 36,
           kWhite);
  rt::GameObject& hint = Node(scene, &touch, kStartHint);
  Paint(hint, {0.0f, 0.0f, 0.0f, 0.45f}, 48.0f);
  Write(hint, "Touch to drive", 44, kWhite, rt::Text::Face::Bold);

  panel.SetActive(false);
  g.uiControl->GameStartPanel = &panel;
  g.uiControl->GameStartPanel_ExplainImage = &card;
}

}  // namespace content
