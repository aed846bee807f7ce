// The horizontal scroll view: dragging, the wheel, a flick that coasts to a stop, and what
// lies outside the viewport being neither pressed nor walked. Mostly through the start
// menu's car list in the real scene; the clip through a small scene of its own, where the
// viewport is narrower than the canvas.
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "boot/Data.hpp"
#include "content/RunHud.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "menus/UI_Control.hpp"
#include "platform/audio.hpp"
#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/scroll_view.hpp"
#include "platform/widgets.hpp"
#include "run/Sound_Control.hpp"
#include "support/game_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

class CarListScrollTest : public GameFixture {
 protected:
  // The booted game with the start menu open at the championship (every entry unlocked),
  // the list at its left end.
  void SetUp() override {
    Build(5);
    Frames(1);
    if (game.uiControl->SplashStartPanel) game.uiControl->SplashStartPanel->SetActive(false);
    Data::fishLevel = 89;
    menu().Splash_Start_Menu_SetActive();
    menu().ScrolPosition_Set(0);
    Frames(1);
  }
  Game_Start_Menu& menu() { return *game.startMenu; }
  rt::ScrollRect& list() { return *menu().ScrollViewScrollRect; }
  rt::Vec2 EntryCentre(int level) {
    return menu().MyCar_Button_List[level]->gameObject().GetComponent<rt::RectTransform>()->Rect().center();
  }
  rt::Vec2 ListCentre() { return menu().ScrollView->GetComponent<rt::RectTransform>()->Rect().center(); }
  int ButtonSounds() {
    int n = 0;
    for (const rt::AudioEvent& e : scene->nullAudio()->log)
      n += e.kind == rt::AudioEvent::Kind::OneShot && e.clip == game.sound->Button_Clip->name;
    return n;
  }
  // A press at `from`, then one move a frame by `step`, `moves` times.
  void DragFrom(rt::Vec2 from, rt::Vec2 step, int moves) {
    scene->input().QueuePointerDown(from);
    Frames(1);
    for (int i = 1; i <= moves; ++i) {
      scene->input().QueuePointerMove(from + step * static_cast<float>(i));
      Frames(1);
    }
    last_ = from + step * static_cast<float>(moves);
  }
  void Release() {
    scene->input().QueuePointerUp(last_);
    Frames(1);
  }
  rt::Vec2 last_{0.0f};
};

TEST_F(CarListScrollTest, ADragMovesTheListWithTheFingerAndClicksNothing) {
  ASSERT_EQ(menu().nowSettedLevelNum, 89);
  const int sounds = ButtonSounds();
  // The first move passes the threshold and starts the drag there; the list then follows
  // the finger: four moves of 40 to the left.
  DragFrom(EntryCentre(3), {-40.0f, 0.0f}, 5);
  EXPECT_TRUE(list().dragging());
  EXPECT_NEAR(list().scrollOffset(), 160.0f, 0.01f);
  // Dragging back to the right moves it back.
  for (int i = 1; i <= 2; ++i) {
    scene->input().QueuePointerMove(last_ + rt::Vec2{30.0f * i, 0.0f});
    Frames(1);
  }
  last_ += rt::Vec2{60.0f, 0.0f};
  EXPECT_NEAR(list().scrollOffset(), 100.0f, 0.01f);
  Frames(30);  // held still: the release comes with no speed to speak of
  Release();
  EXPECT_FALSE(list().dragging());
  EXPECT_NEAR(list().scrollOffset(), 100.0f, 5.0f);
  // The entry under the press and release was not clicked.
  EXPECT_EQ(menu().nowSettedLevelNum, 89);
  EXPECT_EQ(ButtonSounds(), sounds);
}

TEST_F(CarListScrollTest, ADragThatEndsOverTheEntryItBeganOnClicksNothing) {
  menu().ScrolPosition_Set(45);
  const rt::Vec2 p = EntryCentre(45);
  const float start = list().scrollOffset();
  const int sounds = ButtonSounds();
  // Just past the threshold and back: the list ends 13 units to the right, the entry still
  // under the finger when it lifts.
  DragFrom(p, {-13.0f, 0.0f}, 1);
  EXPECT_TRUE(list().dragging());
  scene->input().QueuePointerMove(p);
  Frames(1);
  last_ = p;
  Frames(30);
  EXPECT_NEAR(list().scrollOffset(), start - 13.0f, 0.01f);
  ASSERT_TRUE(menu().MyCar_Button_List[45]->gameObject().GetComponent<rt::RectTransform>()->Rect().Contains(p));
  Release();
  EXPECT_EQ(menu().nowSettedLevelNum, 89);
  EXPECT_EQ(ButtonSounds(), sounds);
}

TEST_F(CarListScrollTest, APressThatMovesLessThanTheThresholdIsStillAClick) {
  for (const rt::Vec2 wobble : {rt::Vec2{6.0f, 0.0f}, rt::Vec2{-8.0f, 5.0f}, rt::Vec2{0.0f, 11.0f}}) {
    const int level = menu().nowSettedLevelNum == 2 ? 4 : 2;
    DragFrom(EntryCentre(level), wobble, 1);
    EXPECT_FALSE(list().dragging());
    Release();
    EXPECT_EQ(menu().nowSettedLevelNum, level);
    EXPECT_FLOAT_EQ(list().scrollOffset(), 0.0f);
  }
}

TEST_F(CarListScrollTest, AFlickCoastsOnSlowingDownUntilItStops) {
  DragFrom(EntryCentre(4), {-50.0f, 0.0f}, 6);
  Release();
  const float atRelease = list().scrollOffset();
  const float speed = list().velocity();
  EXPECT_GT(speed, 1000.0f);  // canvas units a second, towards the right end
  float previousSpeed = speed, previous = atRelease;
  int frames = 0;
  while (list().velocity() != 0.0f && frames < 50 * 20) {
    Frames(1);
    ++frames;
    EXPECT_GE(list().scrollOffset(), previous);
    EXPECT_LE(list().velocity(), previousSpeed);
    previous = list().scrollOffset();
    previousSpeed = list().velocity();
  }
  EXPECT_EQ(list().velocity(), 0.0f) << "still coasting after " << frames << " frames";
  EXPECT_GT(frames, 50);  // it coasts for a while, not a jump
  const float rest = list().scrollOffset();
  EXPECT_GT(rest - atRelease, 300.0f);
  Frames(25);
  EXPECT_EQ(list().scrollOffset(), rest);
  // A press catches a coasting list.
  DragFrom(ListCentre() + rt::Vec2{200.0f, 0.0f}, {-60.0f, 0.0f}, 4);
  Release();
  ASSERT_GT(list().velocity(), 0.0f);
  scene->input().QueuePointerDown(ListCentre());
  Frames(1);
  EXPECT_EQ(list().velocity(), 0.0f);
  const float caught = list().scrollOffset();
  Frames(10);
  EXPECT_EQ(list().scrollOffset(), caught);
  scene->input().QueuePointerUp(ListCentre());
  Frames(1);
}

TEST_F(CarListScrollTest, AFlickStopsAtTheEndOfTheList) {
  menu().ScrolPosition_Set(86);
  DragFrom(ListCentre(), {-80.0f, 0.0f}, 8);
  Release();
  Frames(50 * 5);
  EXPECT_EQ(list().velocity(), 0.0f);
  EXPECT_FLOAT_EQ(list().horizontalNormalizedPosition(), 1.0f);
  EXPECT_FLOAT_EQ(list().scrollOffset(), list().maxOffset());
}

TEST_F(CarListScrollTest, TheWheelStepsTheListUnderThePointerOnly) {
  const float step = list().wheelStep;
  scene->input().QueueWheel(ListCentre(), 2.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(list().scrollOffset(), 2.0f * step);
  scene->input().QueueWheel(EntryCentre(5), -1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(list().scrollOffset(), step);
  scene->input().QueueWheel({360.0f, 900.0f}, 3.0f);  // over the preview, not the list
  Frames(1);
  EXPECT_FLOAT_EQ(list().scrollOffset(), step);
  scene->input().QueueWheel(ListCentre(), -5.0f);  // past the left end
  Frames(1);
  EXPECT_FLOAT_EQ(list().scrollOffset(), 0.0f);
  EXPECT_FLOAT_EQ(list().horizontalNormalizedPosition(), 0.0f);
}

TEST_F(CarListScrollTest, OnlyTheEntriesInViewAreWalkedForDrawingAndPressing) {
  struct NoState {};
  for (int level : {0, 30, 60, 86, 89}) {
    SCOPED_TRACE(level);
    menu().ScrolPosition_Set(level);
    int entries = 0, models = 0;
    rt::VisitWidgets(*scene, 1 << content::kUiLayer, NoState{}, [&](const rt::WidgetParts& w, NoState&) {
      entries += w.object->name().rfind("CarSelect_OnClick(", 0) == 0;
    });
    rt::VisitWidgets(*scene, (1 << 8) | (1 << 9), NoState{}, [&](const rt::WidgetParts& w, NoState&) {
      const rt::GameObject* parent = w.object->parent();
      models += parent && parent->name().rfind("CarSelect_OnClick(", 0) == 0;
    });
    // The viewport is 720 wide; an ordinary entry 64, a last car's 160, the championship 650.
    EXPECT_GE(entries, 1);
    EXPECT_LE(entries, 14);
    EXPECT_EQ(models, entries);
  }
}

// A scroll view narrower than the canvas, over a button covering the whole canvas.
class ScrollClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = std::make_unique<rt::Scene>(rt::SceneConfig{dir.path(), 1});
    rt::GameObject& cam = scene->CreateObject("UI Camera");
    auto& camera = cam.AddComponent<rt::Camera>();
    camera.orthographic = true;
    camera.cullingMask = 1 << content::kUiLayer;
    scene->SetInterfaceCamera(&camera);
    rt::GameObject& behind = Widget(nullptr, "Behind", {{0.5f, 0.5f}, {0.0f, 0.0f}, {720.0f, 1280.0f}});
    behind.AddComponent<rt::Button>().AddListener([this] { ++behindClicks; });
    // The viewport: 300 wide around the canvas centre, x 210..510.
    rt::GameObject& view = Widget(nullptr, "View", {{0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 100.0f}});
    view.AddComponent<rt::Image>();
    scroll = &view.AddComponent<rt::ScrollRect>();
    rt::GameObject& content = Widget(&view, "Content", {{0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 100.0f}});
    scroll->content = &content;
    for (int i = 0; i < 8; ++i) {
      rt::GameObject& b = Widget(&content, "Item" + std::to_string(i), {{0.0f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f}});
      b.AddComponent<rt::Image>();
      b.AddComponent<rt::Button>().AddListener([this, i] { ++clicks[i]; });
    }
    scroll->Layout();
    scene->Frame(0.02f);
  }
  struct Box {
    rt::Vec2 anchor, offset, size;
  };
  rt::GameObject& Widget(rt::GameObject* parent, const std::string& name, Box box) {
    rt::GameObject& o = scene->CreateObject(name, parent);
    o.layer = content::kUiLayer;
    auto& r = o.AddComponent<rt::RectTransform>();
    r.anchor = box.anchor;
    r.offset = box.offset;
    r.size = box.size;
    return o;
  }
  // Which button a tap at canvas x (at the view's height) clicks: 0..7 an item, -1 the one behind.
  int TapAt(float x) {
    clicks.fill(0);
    behindClicks = 0;
    scene->input().QueueTap({x, 640.0f});
    scene->Frame(0.02f);
    for (int i = 0; i < 8; ++i)
      if (clicks[i]) return i;
    return behindClicks ? -1 : -2;
  }

  TempDir dir;
  std::unique_ptr<rt::Scene> scene;
  rt::ScrollRect* scroll = nullptr;
  std::array<int, 8> clicks{};
  int behindClicks = 0;
};

TEST_F(ScrollClipTest, AnItemOutsideTheViewportIsNotPressedWhereverItIsOnTheCanvas) {
  EXPECT_FLOAT_EQ(scroll->contentWidth(), 800.0f);
  EXPECT_FLOAT_EQ(scroll->maxOffset(), 500.0f);
  // At the left end items 0..2 fill the view; 3 and 4 lie to its right, on the canvas.
  const struct {
    float x;
    int pressed;
  } atStart[] = {{260, 0}, {360, 1}, {500, 2}, {515, -1}, {560, -1}, {660, -1}, {200, -1}};
  for (const auto& row : atStart) EXPECT_EQ(TapAt(row.x), row.pressed) << row.x;
  // Half way (250 scrolled): item 0 is left of the view at x −40..60, item 2 cut by its edge.
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), 250.0f);
  const struct {
    float x;
    int pressed;
  } halfWay[] = {{30, -1}, {150, -1}, {205, -1}, {215, 2}, {250, 2}, {330, 3}, {420, 4}, {505, 5}, {540, -1}, {600, -1}};
  for (const auto& row : halfWay) EXPECT_EQ(TapAt(row.x), row.pressed) << row.x;
}

TEST_F(ScrollClipTest, ANarrowContentStaysAtTheStartAndKeepsItsPosition) {
  // Only three items shown: narrower than the view, so it cannot scroll, and the position
  // set is kept for when it grows again.
  for (int i = 3; i < 8; ++i) scroll->content->children()[i]->SetActive(false);
  scroll->SetHorizontalNormalizedPosition(0.75f);
  EXPECT_FLOAT_EQ(scroll->maxOffset(), 0.0f);
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), 0.0f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.75f);
  EXPECT_EQ(TapAt(260), 0);
  for (int i = 3; i < 8; ++i) scroll->content->children()[i]->SetActive(true);
  scroll->SetHorizontalNormalizedPosition(scroll->horizontalNormalizedPosition());
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), 375.0f);
}

}  // namespace
