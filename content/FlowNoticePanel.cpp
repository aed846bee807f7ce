// The notice panel near the top of the screen: six messages, one shown at a time, and a
// close button.
#include "content/FlowScreens.hpp"
#include "content/FlowWidgets.hpp"
#include "menus/DisplayTextPanel.hpp"

namespace content {
using namespace flowui;

namespace {
// Hung from the top edge: the centre is 280 below it and the height is 150, so the panel covers
// 205 to 355 units below the top.
const Box kPanel{"DisplayTextPanel_View", {0.5f, 1.0f}, {-14.0f, -280.0f}, {540.0f, 150.0f}};
// A pattern that the loop copies and names once per message. Its right edge is at -36 + 220 = 184
// from the panel's centre, and the close button starts at 270 - 44 - 34 = 192, so the two do not
// overlap.
const Box kMessage{"", {0.5f, 0.5f}, {-36.0f, 0.0f}, {440.0f, 140.0f}};
const Box kText{"", {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 140.0f}};
const Box kClose{"DisplayTextPanel_Close", {1.0f, 0.5f}, {-44.0f, 0.0f}, {68.0f, 68.0f}};

// The six messages, index order: their widget and text names, and what they say.
struct Message {
  const char* button;
  const char* text;
  const char* says;
};
// The order is shared with the two pointer arrays in BuildNoticePanel and with the main-menu bar,
// whose zoom notice is index 3, counted from zero: the ViewSizeText row. Moving a row means moving
// its entries there too.
constexpr Message kMessages[] = {
    {"FirstClickTextBtn", "FirstClickText", "Tap the screen once:\nthe car spins into the free space."},
    {"AquariumFishFullTextBtn", "AquariumFishFullText", "The garage is full."},
    {"CreateBaseFishTextBtn", "CreateBaseFishText", "A new car is on its way."},
    {"ViewSizeTextBtn", "ViewSizeText", "Pick a camera zoom from 1 to 7."},
    {"FinalLevelTextBtn", "FinalLevelText", "Championship!\nPark as many cars as you can."},
    {"LevelUpTextBtn", "LevelUpText", "Stage cleared!\nA new car is unlocked."},
};
}  // namespace

void BuildNoticePanel(rt::Scene& scene, GameScene& g) {
  DisplayTextPanel& m = *g.textPanel;
  rt::GameObject& panel = Panel(scene, &m.gameObject(), kPanel, {0.1f, 0.12f, 0.24f, 0.94f});
  // Addresses of the component's pointer fields, so that the loop can fill each field by index.
  // Both arrays need one entry per row of kMessages.
  rt::Button** buttons[] = {&m.FirstClickTextBtn, &m.AquariumFishFullTextBtn, &m.CreateBaseFishTextBtn,
                            &m.ViewSizeTextBtn,   &m.FinalLevelTextBtn,       &m.LevelUpTextBtn};
  rt::Text** texts[] = {&m.FirstClickText, &m.AquariumFishFullText, &m.CreateBaseFishText,
                        &m.ViewSizeText,   &m.FinalLevelText,       &m.LevelUpText};
  for (std::size_t i = 0; i < std::size(kMessages); ++i) {
    Box b = kMessage;
    b.name = kMessages[i].button;
    rt::GameObject& message = Node(scene, &panel, b);
    *buttons[i] = &message.AddComponent<rt::Button>();
    Box t = kText;
    t.name = kMessages[i].text;
    *texts[i] = &TextNode(scene, &message, t, kMessages[i].says, 28, kWhite);
    // The text is a child of the message object, so switching that object off hides both; only the
    // first message starts active.
    message.SetActive(i == 0);
  }
  DisplayTextPanel* menu = &m;
  Button(scene, &panel, kClose, kGrey, Icon::Close, "", 0, [menu] { menu->DisplayTextPanel_Close(); });
}

}  // namespace content
