// The main-menu bar down the right edge, the button that brings it back, and the zoom panel.
#include <string>

#include "content/FlowScreens.hpp"
#include "content/FlowWidgets.hpp"
#include "menus/DisplayTextPanel.hpp"
#include "menus/UI_Control.hpp"
#include "social/Picture_Menu.hpp"
#include "text/Option_Menu.hpp"

namespace content {
using namespace flowui;

namespace {
// The bar: under the coin row at the top right, clear of the run's item buttons at the
// bottom and of the middle of the screen.
const Box kBar{"MainMenuBtns", {1.0f, 1.0f}, {-54.0f, -482.0f}, {96.0f, 744.0f}};
constexpr float kBarButton = 88.0f;   // canvas units, square
constexpr float kBarTop = 60.0f;      // first button's centre below the bar's top
constexpr float kBarStep = 104.0f;    // between button centres
const Box kAppear{"MainMenuAppearBtn_Onclick", {1.0f, 1.0f}, {-54.0f, -158.0f}, {88.0f, 88.0f}};
// The zoom panel: a row of the seven levels beside the bar's zoom button.
const Box kZoomPanel{"CaremaSetPanel", {0.0f, 0.0f}, {316.0f, 590.0f}, {560.0f, 104.0f}};
constexpr float kZoomButton = 68.0f;
constexpr float kZoomStep = 76.0f;
// The notice panel's message about the zoom levels.
constexpr std::int32_t kZoomNotice = 3;

struct BarButton {
  const char* call;  // the object's name: the call it makes
  Icon icon;
};
}  // namespace

void BuildMainMenuBar(rt::Scene& scene, GameScene& g) {
  UI_Control* hub = g.uiControl;
  Option_Menu* options = g.optionMenu;
  Picture_Menu* picture = g.pictureMenu;
  DisplayTextPanel* notice = g.textPanel;

  rt::GameObject& bar = Node(scene, g.menuBarLayer, kBar);
  Paint(bar, {0.06f, 0.08f, 0.16f, 0.72f}, 50.0f);
  const std::pair<BarButton, std::function<void()>> buttons[] = {
      {{"Option_Menu_Open", Icon::Settings}, [options] { options->Option_Menu_Open(); }},
      {{"PlayGameLeaderBoardShow_OnClick", Icon::EmojiEvents}, [hub] { hub->PlayGameLeaderBoardShow_OnClick(); }},
      {{"PlayGameAchievementShow_OnClick", Icon::MilitaryTech}, [hub] { hub->PlayGameAchievementShow_OnClick(); }},
      {{"Picture_Menu_OpenWithScreenShot", Icon::PhotoCamera}, [picture] { picture->Picture_Menu_OpenWithScreenShot(); }},
      {{"ShareAndroid_UrlText", Icon::Share}, [hub] { hub->ShareAndroid_UrlText(); }},
      {{"CaremaSetPanel_Setting", Icon::ZoomIn},
       [hub, notice] {
         hub->CaremaSetPanel_Setting();
         // Opening the zoom panel tells what its numbers do.
         if (hub->CaremaSetPanel->activeSelf()) notice->DisplayTextPanelActive(kZoomNotice);
       }},
      {{"MainMenuDisppearBtn_Onclick", Icon::ExpandLess}, [hub] { hub->MainMenuDisppearBtn_Onclick(); }},
  };
  float y = -kBarTop;
  for (const auto& [b, call] : buttons) {
    const rt::Vec4 color = std::string(b.call) == "MainMenuDisppearBtn_Onclick" ? kGrey : kBlue;
    Button(scene, &bar, {b.call, {0.5f, 1.0f}, {0.0f, y}, {kBarButton, kBarButton}}, color, b.icon, "", 0, call);
    y -= kBarStep;
  }
  hub->MainMenuBtns = &bar;

  BigButton appear = Button(scene, g.menuBarLayer, kAppear, {0.06f, 0.08f, 0.16f, 0.8f}, Icon::Menu, "", 0,
                            [hub] { hub->MainMenuAppearBtn_Onclick(); });
  appear.object->SetActive(false);
  hub->MainMenuAppearBtn = appear.object;

  rt::GameObject& zoom = Node(scene, g.menuBarLayer, kZoomPanel);
  Paint(zoom, {0.06f, 0.08f, 0.16f, 0.85f}, 52.0f);
  for (int level = 1; level <= 7; ++level) {
    const std::string name = "CaremaSetByLevel(" + std::to_string(level) + ")";
    const float x = (level - 4) * kZoomStep;
    BigButton b = Button(scene, &zoom, {"", {0.5f, 0.5f}, {x, 0.0f}, {kZoomButton, kZoomButton}}, kGrey, Icon::ZoomIn,
                         "", 0, [hub, level] { hub->CaremaSetByLevel(level); });
    b.object->SetName(name);
    // The level's number instead of an icon.
    b.icon->text = std::to_string(level);
    b.icon->face = rt::Text::Face::Bold;
    b.icon->fontSize = 34;
    hub->CaremaSetBtn_ImageList.push_back(b.face);
  }
  zoom.SetActive(false);
  hub->CaremaSetPanel = &zoom;
}

}  // namespace content
