// The start menu drawn into an offscreen GL context: the car copies at their widgets, the
// list cut at its viewport (pictures and copies alike), and a screen opened over the menu
// drawn over its copies.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boot/Data.hpp"
#include "content/RunHud.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "menus/UI_Control.hpp"
#include "platform/game_object.hpp"
#include "platform/widgets.hpp"
#include "render/gl_window.hpp"
#include "render/renderer.hpp"
#include "support/game_fixture.hpp"

namespace {

constexpr int kW = 540, kH = 960;  // pixels: 0.75 a canvas unit, no letterbox

struct Frame {
  std::vector<std::uint8_t> rgb;
  bool Same(const Frame& o, int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 3;
    return std::equal(rgb.begin() + i, rgb.begin() + i + 3, o.rgb.begin() + i);
  }
};

// The pixels where two frames differ, as a box in canvas units (empty: lo above hi).
struct Diff {
  int count = 0;
  rt::CanvasRect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
};
Diff Compare(const Frame& a, const Frame& b) {
  Diff d;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (!a.Same(b, x, y)) {
        ++d.count;
        // Rows are read top first; the canvas has its origin bottom left.
        const rt::Vec2 c{(x + 0.5f) / 0.75f, (kH - y - 0.5f) / 0.75f};
        d.box.lo = glm::min(d.box.lo, c);
        d.box.hi = glm::max(d.box.hi, c);
      }
  return d;
}
bool Within(const rt::CanvasRect& inner, const rt::CanvasRect& outer, float slack = 2.0f) {
  return inner.lo.x >= outer.lo.x - slack && inner.lo.y >= outer.lo.y - slack && inner.hi.x <= outer.hi.x + slack &&
         inner.hi.y <= outer.hi.y + slack;
}

class StartMenuRenderTest : public GameFixture {
 protected:
  void SetUp() override {
    std::string error;
    window = render::OpenOffscreenWindow(kW, kH, error);
    ASSERT_NE(window, nullptr) << "no offscreen GL context: " << error;
    renderer = std::make_unique<render::Renderer>(window->glslHeader());
    Build(3);
    Frames(1);
    if (game.uiControl->SplashStartPanel) game.uiControl->SplashStartPanel->SetActive(false);
  }
  void TearDown() override {
    renderer.reset();
    scene.reset();
    window.reset();
  }
  Game_Start_Menu& menu() { return *game.startMenu; }
  void OpenAt(int fishLevel) {
    Data::fishLevel = fishLevel;
    menu().Splash_Start_Menu_SetActive();
    Frames(1);
  }
  // Draws the scene as it stands (no frame stepped, so two draws differ only by what a test
  // changed in between).
  Frame Draw() {
    renderer->Draw(*scene, kW, kH);
    return Frame{render::ReadFrameRgb(kW, kH)};
  }
  static rt::CanvasRect RectOf(const rt::GameObject& o) { return o.GetComponent<rt::RectTransform>()->Rect(); }

  std::unique_ptr<render::GlWindow> window;
  std::unique_ptr<render::Renderer> renderer;
};

TEST_F(StartMenuRenderTest, ThePreviewCarIsDrawnInItsCardAndTheListOnlyInsideItsViewport) {
  OpenAt(40);
  // The preview: hiding the turning copy changes pixels only inside the preview card.
  rt::GameObject& car = *menu().TopViewCarList[40];
  const Frame with = Draw();
  car.SetActive(false);
  const Frame without = Draw();
  car.SetActive(true);
  const Diff preview = Compare(with, without);
  EXPECT_GT(preview.count, 5000);  // a car some 380 units long
  EXPECT_TRUE(Within(preview.box, RectOf(*menu().FishBtnImg->gameObject().parent())))
      << preview.box.lo.x << "," << preview.box.lo.y << " .. " << preview.box.hi.x << "," << preview.box.hi.y;

  // The list narrowed to the middle of the screen: its entries, pictures and copies, show
  // only inside it, though they run on across the whole canvas.
  auto* view = menu().ScrollView->GetComponent<rt::RectTransform>();
  view->size.x = 400.0f;
  menu().ScrolPosition_Set(40);
  const rt::CanvasRect viewport = RectOf(*menu().ScrollView);
  const Frame listShown = Draw();
  menu().MyFishContentPanel->SetActive(false);
  const Frame listHidden = Draw();
  menu().MyFishContentPanel->SetActive(true);
  const Diff list = Compare(listShown, listHidden);
  EXPECT_GT(list.count, 10000);
  EXPECT_TRUE(Within(list.box, viewport)) << list.box.lo.x << " .. " << list.box.hi.x;
  EXPECT_LT(list.box.lo.x, viewport.lo.x + 20.0f);  // cut at the edges, not short of them
  EXPECT_GT(list.box.hi.x, viewport.hi.x - 20.0f);
  // The same for the copies alone.
  for (rt::GameObject* copy : menu().MyCar_Object_List) copy->SetActive(false);
  const Frame copiesHidden = Draw();
  for (rt::GameObject* copy : menu().MyCar_Object_List) copy->SetActive(true);
  const Diff copies = Compare(listShown, copiesHidden);
  EXPECT_GT(copies.count, 1000);
  EXPECT_TRUE(Within(copies.box, viewport)) << copies.box.lo.x << " .. " << copies.box.hi.x;
}

TEST_F(StartMenuRenderTest, AScreenOpenedOverTheMenuCoversItsCars) {
  OpenAt(40);
  // A later screen: a plain opaque panel over the whole preview card and the list.
  rt::GameObject& cover = scene->CreateObject("Cover");
  cover.layer = content::kUiLayer;
  auto& rect = cover.AddComponent<rt::RectTransform>();
  rect.offset = {0.0f, 100.0f};
  rect.size = {720.0f, 1000.0f};
  cover.AddComponent<rt::Image>().color = {0.2f, 0.3f, 0.4f, 1.0f};
  const Frame covered = Draw();
  menu().TopViewCarList[40]->SetActive(false);
  for (rt::GameObject* copy : menu().MyCar_Object_List) copy->SetActive(false);
  const Frame coveredWithoutCars = Draw();
  EXPECT_EQ(Compare(covered, coveredWithoutCars).count, 0);
}

}  // namespace
