// The coupon code field drawn into an offscreen GL context: the caret is a thin bar just
// after the typed text, inside the field's box, and nothing else changes when it blinks.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "menus/UI_Control.hpp"
#include "online/Coupon_Menu.hpp"
#include "platform/game_object.hpp"
#include "platform/text_field.hpp"
#include "platform/widgets.hpp"
#include "render/gl_window.hpp"
#include "render/renderer.hpp"
#include "support/game_fixture.hpp"

namespace {

constexpr int kW = 540, kH = 960;  // pixels: 0.75 a canvas unit, no letterbox
constexpr float kScale = 0.75f;

// The pixels where two frames differ, as a box in canvas units.
struct Diff {
  int count = 0;
  rt::CanvasRect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
};
Diff Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  Diff d;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 3;
      if (std::equal(a.begin() + i, a.begin() + i + 3, b.begin() + i)) continue;
      ++d.count;
      // Rows are read top first; the canvas has its origin bottom left.
      const rt::Vec2 c{(x + 0.5f) / kScale, (kH - y - 0.5f) / kScale};
      d.box.lo = glm::min(d.box.lo, c);
      d.box.hi = glm::max(d.box.hi, c);
    }
  return d;
}

class CouponRenderTest : public GameFixture {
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
  // The scene as it stands (no frame stepped between two draws).
  std::vector<std::uint8_t> Draw() {
    renderer->Draw(*scene, kW, kH);
    return render::ReadFrameRgb(kW, kH);
  }

  std::unique_ptr<render::GlWindow> window;
  std::unique_ptr<render::Renderer> renderer;
};

TEST_F(CouponRenderTest, TheCaretIsAThinBarAfterTheTypedText) {
  Coupon_Menu& menu = *game.couponMenu;
  menu.Coupon_Menu_Open();
  Frames(30);  // the pop-in is over
  rt::TextField& field = *menu.CouponField;
  const rt::CanvasRect box = menu.CouponText->gameObject().parent()->GetComponent<rt::RectTransform>()->Rect();
  const rt::CanvasRect textRect = menu.CouponText->gameObject().GetComponent<rt::RectTransform>()->Rect();

  float lastRight = textRect.center().x - 1.0f;
  for (const char* typed : {"", "1", "1234", "12345678"}) {
    SCOPED_TRACE(std::string("typed \"") + typed + '"');
    field.SetValue(typed);
    field.Focus();  // the blink starts again: shown
    ASSERT_TRUE(field.caretVisible());
    const auto shown = Draw();
    field.Blur();
    ASSERT_FALSE(field.caretVisible());
    const auto hidden = Draw();
    const Diff d = Compare(shown, hidden);
    ASSERT_GT(d.count, 0);
    // A bar a few units wide and about a line tall, in the field's box, right of the text
    // (further right the longer the text, which is centred).
    const rt::Vec2 size = d.box.size();
    EXPECT_LE(size.x, 12.0f);
    EXPECT_GE(size.y, menu.CouponText->fontSize * 0.9f);
    EXPECT_LE(size.y, menu.CouponText->fontSize * 1.4f);
    EXPECT_TRUE(box.Contains(d.box.lo) && box.Contains(d.box.hi));
    EXPECT_GE(d.box.lo.x, lastRight);
    lastRight = d.box.hi.x;
  }
}

}  // namespace
