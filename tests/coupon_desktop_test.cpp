// The coupon code field in a window (offscreen): the keyboard's events as SDL delivers them
// reach the focused field — typed text, backspace (held, it repeats), Ctrl+V pasting the
// clipboard, an input method's composition — and the window's text input is on only while
// the field has the focus; space and return type into it instead of tapping the road.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "app/desktop.hpp"
#include "online/Coupon_Menu.hpp"
#include "platform/scene.hpp"
#include "platform/text_field.hpp"
#include "platform/widgets.hpp"
#include "support/temp_dir.hpp"

namespace {

class CouponDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Options o;
    o.dataDir = dir.path();
    o.seed = 3;
    o.ads = AdsOffered::Both;
    std::string error;
    ASSERT_TRUE(app.Open(o, error)) << error;
    Steps(3);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(app.Step());
  }
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Key(SDL_Keycode k, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = SDL_PRESSED;
    Push(e);
  }
  void Typed(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    Push(e);
  }
  void Composing(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strncpy(e.edit.text, utf8, sizeof(e.edit.text) - 1);
    Push(e);
  }
  Coupon_Menu& menu() { return *app.game().couponMenu; }
  const std::string& code() { return menu().CouponText->text; }

  TempDir dir;
  DesktopApp app;
};

TEST_F(CouponDesktopTest, KeyboardEventsEditTheFocusedField) {
  menu().Coupon_Menu_Open();
  Steps(2);
  ASSERT_TRUE(menu().CouponField->focused());
  EXPECT_TRUE(SDL_IsTextInputActive());

  Typed("12");
  Typed("39");
  Key(SDLK_BACKSPACE);
  Steps(1);
  EXPECT_EQ(code(), "123");
  Key(SDLK_BACKSPACE);
  Key(SDLK_BACKSPACE, KMOD_NONE, true);  // held down
  Steps(1);
  EXPECT_EQ(code(), "1");

  // Ctrl+V types the clipboard's text; its line break is dropped.
  ASSERT_EQ(SDL_SetClipboardText("0034567\n"), 0) << SDL_GetError();
  Key(SDLK_v, KMOD_LCTRL);
  Steps(1);
  EXPECT_EQ(code(), "10034567");

  // A composition shows after the text; its own backspaces stay with the input method.
  Composing("ㅋ");
  Steps(1);
  EXPECT_EQ(code(), "10034567ㅋ");
  Key(SDLK_BACKSPACE);
  Steps(1);
  EXPECT_EQ(code(), "10034567ㅋ");
  Composing("");
  Typed("쿠");
  Steps(1);
  EXPECT_EQ(code(), "10034567쿠");
  EXPECT_EQ(menu().CouponField->value(), "10034567쿠");

  // Space and return are typing here: they tap nothing (SDL types the space as text).
  Typed(" ");
  Key(SDLK_SPACE);
  Key(SDLK_RETURN);
  Steps(1);
  EXPECT_EQ(code(), "10034567쿠 ");
  EXPECT_FALSE(app.scene().input().pointerDown());

  // Closed, the field lets go of the keyboard, and space taps the road again.
  menu().ColseBtn_OnClick();
  Steps(1);
  Typed("9");
  Steps(1);
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_EQ(menu().CouponField->value(), "10034567쿠 ");
  Key(SDLK_SPACE);
  Steps(1);
  EXPECT_TRUE(app.scene().input().pointerDown());
}

}  // namespace
