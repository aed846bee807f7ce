// The coupon entry through the real scene, against a real loopback coupon server: the code
// as typed into the field and as sent, every kind of reply and failure, the guard against
// a second press while a redemption is under way, and the code field itself (typing,
// backspace, paste, an input method's composition, the caret).
#include <chrono>
#include <csignal>
#include <fstream>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "boot/Data.hpp"
#include "menus/GetCoinPanel.hpp"
#include "menus/UI_Control.hpp"
#include "online/Coupon_Menu.hpp"
#include "platform/camera.hpp"
#include "platform/device.hpp"
#include "platform/scene.hpp"
#include "platform/text_field.hpp"
#include "platform/widgets.hpp"
#include "support/game_fixture.hpp"
#include "support/loopback_server.hpp"
#include "support/process.hpp"
#include "support/temp_dir.hpp"
#include "text/Option_Menu.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string kApplying{Coupon_Menu::kApplying};
const std::string kDone{Coupon_Menu::kDone};
const std::string kBadCode{Coupon_Menu::kBadCode};
const std::string kUnusable{Coupon_Menu::kUnusable};
const std::string kNoConnection{Coupon_Menu::kNoConnection};

class CouponTest : public GameFixture {
 protected:
  // Builds and boots the game of a Korean device (where the coupon entry is offered) with
  // the coupon server at `server` (nothing: the build's, which is none), and touches the
  // splash.
  void BootAt(std::optional<std::string> server) {
    scene = std::make_unique<rt::Scene>(rt::SceneConfig{dir.path(), 1, {}, std::move(server)});
    game = BuildGameScene(*scene);
    scene->device().SetSystemLanguage(rt::SystemLanguage::Korean);
    Frames(1);
    game.uiControl->SplashStartPanel_OnClick();
    Frames(1);
  }
  void Boot() { BootAt(server.base()); }

  Coupon_Menu& menu() { return *game.couponMenu; }
  const std::string& status() { return menu().StatusText->text; }
  const std::string& code() { return menu().CouponText->text; }
  bool Open(const char* name) { return scene->Find(name)->activeSelf(); }

  // Opens the entry as its button in the options does, and types `typed` into the field.
  void OpenAndType(const std::string& typed) {
    menu().Coupon_Menu_Open();
    Frames(1);
    menu().CouponField->SetValue("");
    scene->input().QueueText(typed);
    Frames(1);
  }
  // A finger's tap at the centre of the shown button of this name, which must be on top there.
  void Press(const std::string& name) {
    rt::GameObject* o = nullptr;
    for (const auto& obj : scene->objects())
      if (obj->name() == name && obj->activeInHierarchy() && obj->GetComponent<rt::Button>()) o = obj.get();
    ASSERT_NE(o, nullptr) << name << " is not shown";
    const rt::Vec2 at = o->GetComponent<rt::RectTransform>()->Rect().center();
    ASSERT_EQ(rt::HitTestWidgets(*scene, scene->interfaceCamera()->cullingMask, at).button, o->GetComponent<rt::Button>())
        << name << " is covered at its centre";
    scene->input().QueueTap(at);
    Frames(1);
  }
  // Frames, in real time, until the status line no longer reads "적용중.." (at most 5 s).
  void AwaitReply() {
    const auto end = Clock::now() + 5s;
    while (status() == kApplying && scene->http().pending() > 0 && Clock::now() < end) {
      Frames(1);
      std::this_thread::sleep_for(2ms);
    }
    ASSERT_EQ(scene->http().pending(), 0) << "no reply";
  }
  // Types a code, presses insert and waits for the outcome.
  void Redeem(const std::string& typed) {
    OpenAndType(typed);
    Press("InsertBtn_OnClick");
    AwaitReply();
  }

  LoopbackServer server;
};

TEST_F(CouponTest, AKoreanPlayerRedeemsACoinCouponFromTheOptions) {
  Boot();
  server.Reply("12\n");
  const std::int64_t coins = Data::fishCoin;
  Press("Option_Menu_Open");
  Press("Coupon_Menu_Open");
  EXPECT_TRUE(menu().ActiveStateGet());
  EXPECT_EQ(status(), "");
  // The field has the keyboard as soon as the entry opens.
  scene->input().QueueText(" 0000");
  Frames(1);
  scene->input().QueueText("0777 ");
  Frames(1);
  EXPECT_EQ(code(), " 00000777 ");
  Press("InsertBtn_OnClick");
  EXPECT_EQ(status(), kApplying);
  AwaitReply();
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].body, "num=777");
  EXPECT_EQ(status(), kDone);
  EXPECT_EQ(Data::fishCoin - coins, 12000);
  // Paid through the coin panel, which shows the amount and saves it; every menu closes.
  EXPECT_TRUE(game.coinPanel->ActiveStateGet());
  EXPECT_EQ(game.coinPanel->GetCoinValue_Text->text, "12,000");
  EXPECT_FALSE(menu().ActiveStateGet());
  EXPECT_FALSE(game.optionMenu->ActiveStateGet());
  scene.reset();  // the saved profile holds the coins
  Build();
  Frames(1);
  EXPECT_EQ(Data::fishCoin, coins + 12000);
}

// The program, played from a journal that ends while the server holds the reply: it quits
// within a second of its last frame, with the coupon left unspent on this side.
TEST(CouponProgram, AHeadlessRunEndingDuringARedemptionQuitsWithinASecond) {
  LoopbackServer server;
  server.Hold(30s);
  TempDir dir;
  const std::string journal = dir.path() + "/coupon.journal";
  std::ofstream(journal) << "2 click SplashStartPanel_OnClick\n3 click Option_Menu_Open\n4 click Coupon_Menu_Open\n"
                            "6 type 12345678\n8 click InsertBtn_OnClick\n";
  // The game plays on (flat out, for as many frames as it takes) until the server holds its
  // request; then it is asked to end, in the middle of the redemption.
  Child game({LUNAMERE_BIN, "--headless", "--data-dir", dir.path() + "/data", "--seed", "1", "--language", "ko",
              "--coupon-server", server.base(), "--input", journal, "--frames", "100000000"});
  const auto asked = Clock::now();
  while (server.requests().empty() && Clock::now() - asked < 20s) std::this_thread::sleep_for(5ms);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].body, "num=12345678");
  const auto start = Clock::now();
  ASSERT_EQ(kill(game.pid(), SIGTERM), 0);
  const int status = game.Wait();
  const auto took = Clock::now() - start;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << game.err();
  EXPECT_NE(game.out().find("\"fishCoin\":100,"), std::string::npos) << game.out();
  // The held request is abandoned after at most a second; the rest of the quit is quick.
  EXPECT_LT(took, 1500ms);
}

TEST_F(CouponTest, TheCodeTravelsAsItsIntegerValueInTheExactRequest) {
  Boot();
  struct Case {
    std::string typed, body;
  };
  const std::vector<Case> cases = {
      {"12345678", "num=12345678"}, {"  00001234 ", "num=1234"}, {"\t00000000\n", "num=0"},
      {"-1234567", "num=-1234567"}, {"+1234567", "num=1234567"}, {"-0000042", "num=-42"},
      {"99999999", "num=99999999"},
      {"\xE3\x80\x80" "12345678" "\xC2\xA0", "num=12345678"},  // an ideographic and a no-break space
  };
  server.Reply("0");  // a stage-0 coupon: changes nothing, closes the menus
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    Redeem(c.typed);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), i + 1) << c.typed;
    EXPECT_EQ(requests[i].method, "POST");
    EXPECT_EQ(requests[i].path, "/Tessaline/SpendCoupon.php");
    EXPECT_EQ(requests[i].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[i].contentLength, std::to_string(c.body.size())) << c.typed;
    EXPECT_EQ(requests[i].body, c.body) << c.typed;
    EXPECT_FALSE(menu().ActiveStateGet()) << c.typed;
  }
}

TEST_F(CouponTest, AMalformedCodeIsRefusedWithoutARequest) {
  Boot();
  const std::vector<std::string> codes = {"",         "1234567",  "123456789", "1234a678", "1234 567", "+-123456",
                                          "12345-67", "--123456", "+ 1234567", "１２３４５６７８", "0x123456"};
  for (const std::string& typed : codes) {
    OpenAndType(typed);
    Press("InsertBtn_OnClick");
    EXPECT_EQ(status(), kBadCode) << '"' << typed << '"';
    EXPECT_TRUE(menu().ActiveStateGet());
    EXPECT_EQ(scene->http().pending(), 0);
  }
  Frames(20);
  EXPECT_TRUE(server.requests().empty());
  // A refused code may be corrected and sent at once.
  server.Reply("1");
  Redeem("00000001");
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(status(), kDone);
}

TEST_F(CouponTest, EveryReplyGrantsWhatItSaysOrExplainsWhyNot) {
  Boot();
  struct Case {
    const char* reply;
    int httpStatus;
    std::int32_t stageBefore;
    std::string status;
    std::int64_t coinsGranted;
    std::int32_t stageAfter;
    bool menusClosed;
  };
  const std::vector<Case> cases = {
      {"5", 200, 0, kDone, 5000, 0, true},
      {"5\n", 200, 0, kDone, 5000, 0, true},
      {" \t+5\r\n", 200, 0, kDone, 5000, 0, true},
      {"2147483", 200, 0, kDone, 2147483000, 0, true},  // the largest coin coupon
      {"-7", 200, 3, kDone, 0, 7, true},
      {"-7", 200, 9, kApplying, 0, 9, true},  // not higher: nothing changes, the menus close
      {"0", 200, 4, kApplying, 0, 4, true},
      {"-89", 200, 3, kDone, 0, 89, true},
      {"abc", 200, 0, kUnusable, 0, 0, false},
      {"5 coins", 200, 0, kUnusable, 0, 0, false},
      {"", 200, 0, kUnusable, 0, 0, false},
      {"1 2", 200, 0, kUnusable, 0, 0, false},
      {"2147483648", 200, 0, kUnusable, 0, 0, false},  // beyond 32 bits
      // Grants the profile cannot hold are not honoured: 2147484 thousand coins overflow
      // the 32-bit amount, and there is no stage beyond the championship.
      {"2147484", 200, 0, kUnusable, 0, 0, false},
      {"99999999", 200, 0, kUnusable, 0, 0, false},
      {"-90", 200, 0, kUnusable, 0, 0, false},
      {"-2147483648", 200, 0, kUnusable, 0, 0, false},
      {"5", 500, 0, kNoConnection, 0, 0, false},
      {"5", 404, 0, kNoConnection, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("reply \"") + c.reply + "\" status " + std::to_string(c.httpStatus));
    server.Reply(c.reply, c.httpStatus);
    Data::fishLevel = c.stageBefore;
    const std::int64_t coins = Data::fishCoin;
    // The options are open under the entry, as when it is opened from there.
    game.optionMenu->gameObject().SetActive(true);
    Redeem("12345678");
    EXPECT_EQ(status(), c.status);
    EXPECT_EQ(Data::fishCoin - coins, c.coinsGranted);
    EXPECT_EQ(Data::fishLevel, c.stageAfter);
    EXPECT_EQ(menu().ActiveStateGet(), !c.menusClosed);
    EXPECT_EQ(game.optionMenu->ActiveStateGet(), !c.menusClosed);
    // Coins come through the coin panel, which shows the amount.
    EXPECT_EQ(game.coinPanel->ActiveStateGet(), c.coinsGranted > 0);
    if (c.coinsGranted > 0) {
      EXPECT_EQ(game.coinPanel->coinValue, c.coinsGranted);
    }
    game.coinPanel->gameObject().SetActive(false);
    game.optionMenu->gameObject().SetActive(false);
    // Reopening always starts with an empty status line.
    menu().Coupon_Menu_Open();
    EXPECT_EQ(status(), "");
    menu().ColseBtn_OnClick();
  }
  EXPECT_EQ(server.requests().size(), cases.size());
}

TEST_F(CouponTest, NoServerNoConnectionOrNoAnswerInTimeReadsAsOffline) {
  // No address configured.
  BootAt(std::string());
  Redeem("12345678");
  EXPECT_EQ(status(), kNoConnection);
  EXPECT_TRUE(menu().ActiveStateGet());
  const std::int64_t coins = Data::fishCoin;

  // Nothing listening at the address.
  int closedPort = 0;
  {
    LoopbackServer gone;
    closedPort = gone.port();
  }
  scene.reset();
  BootAt("http://127.0.0.1:" + std::to_string(closedPort));
  Redeem("12345678");
  EXPECT_EQ(status(), kNoConnection);
  EXPECT_TRUE(menu().ActiveStateGet());

  // A server that does not answer in time.
  scene.reset();
  Boot();
  scene->http().timeoutMs = 300;
  server.Reply("5");
  server.Hold(10s);
  Redeem("12345678");
  EXPECT_EQ(status(), kNoConnection);
  EXPECT_TRUE(menu().ActiveStateGet());
  EXPECT_EQ(Data::fishCoin, coins);
  server.Release();
}

TEST_F(CouponTest, ASecondPressWhileApplyingSendsNothingAndTheGameRunsOn) {
  Boot();
  server.Reply("5");
  server.Hold(30s);
  const std::int64_t coins = Data::fishCoin;
  OpenAndType("12345678");
  Press("InsertBtn_OnClick");
  EXPECT_EQ(status(), kApplying);
  // The game's frames go on while the server holds its reply; presses meanwhile do nothing.
  const long long frameBefore = scene->time().frameCount;
  const auto start = Clock::now();
  while (Clock::now() - start < 400ms) {
    Press("InsertBtn_OnClick");
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_GT(scene->time().frameCount - frameBefore, 20);
  EXPECT_EQ(status(), kApplying);
  EXPECT_EQ(server.requests().size(), 1u);
  server.Release();
  AwaitReply();
  EXPECT_EQ(status(), kDone);
  EXPECT_EQ(Data::fishCoin - coins, 5000);
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(CouponTest, AReplyAfterTheMenuWasClosedStillGrants) {
  Boot();
  server.Reply("3");
  server.Hold(30s);
  const std::int64_t coins = Data::fishCoin;
  OpenAndType("12345678");
  Press("InsertBtn_OnClick");
  Press("ColseBtn_OnClick");
  EXPECT_FALSE(menu().ActiveStateGet());
  server.Release();
  AwaitReply();
  EXPECT_EQ(Data::fishCoin - coins, 3000);
  EXPECT_TRUE(game.coinPanel->ActiveStateGet());
}

TEST_F(CouponTest, QuittingDuringARedemptionTakesAtMostASecond) {
  Boot();
  server.Hold(30s);
  scene->http().timeoutMs = 60000;
  OpenAndType("12345678");
  Press("InsertBtn_OnClick");
  const auto wait = Clock::now() + 2s;
  while (server.requests().empty() && Clock::now() < wait) std::this_thread::sleep_for(5ms);
  ASSERT_EQ(server.requests().size(), 1u);
  const auto start = Clock::now();
  scene->Quit();
  scene.reset();
  EXPECT_LE(Clock::now() - start, 1100ms);
}

TEST_F(CouponTest, TheCodeFieldTakesTypingBackspacePasteAndComposition) {
  Boot();
  menu().Coupon_Menu_Open();
  Frames(1);
  rt::TextField& field = *menu().CouponField;
  EXPECT_TRUE(field.focused());
  EXPECT_EQ(code(), "");

  struct Step {
    std::string typed;  // "\b" a backspace
    std::string shown;
  };
  const std::vector<Step> steps = {
      {"12", "12"},
      {"3\b\b4", "14"},
      {"\b\b\b", ""},                       // more backspaces than characters
      {"한글", "한글"},                     // several bytes a character
      {"\b", "한"},                         // a backspace takes the whole character
      {"\b", ""},
      {"0012 3456\r\n", "0012 3456"},       // a paste keeps its printable part
      {"\b\b\b\b\b", "0012"},
      {"ab\tc", "0012abc"},
  };
  for (const Step& s : steps) {
    scene->input().QueueText(s.typed);
    Frames(1);
    EXPECT_EQ(code(), s.shown) << "after typing \"" << s.typed << '"';
  }

  // A composition shows after the typed text until it is committed as typed text.
  field.SetValue("1234");
  field.SetComposition("ㅎ");
  EXPECT_EQ(code(), "1234ㅎ");
  field.SetComposition("하");
  EXPECT_EQ(code(), "1234하");
  field.SetComposition("");
  scene->input().QueueText("한");
  Frames(1);
  EXPECT_EQ(code(), "1234한");
  EXPECT_EQ(field.value(), "1234한");

  // The field holds at most its length; the rest of a long paste is dropped.
  field.SetValue("");
  scene->input().QueueText(std::string(40, '7'));
  Frames(1);
  EXPECT_EQ(code(), std::string(field.maxChars, '7'));
}

TEST_F(CouponTest, TheCaretBlinksWhileTheFieldHasTheFocus) {
  Boot();
  menu().Coupon_Menu_Open();
  Frames(1);
  rt::TextField& field = *menu().CouponField;
  scene->input().QueueText("1");
  Frames(1);  // an edit starts the blink: shown for 0.5 s, hidden for 0.5 s
  Frames(12);  // looked at in the middle of each half
  std::vector<bool> seen;
  for (int i = 0; i < 4; ++i) {
    seen.push_back(field.caretVisible());
    Frames(25);  // 0.5 s
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
  scene->input().QueueText("2");
  Frames(1);
  EXPECT_TRUE(field.caretVisible());

  // Closed, the field loses the focus: no caret, and typing reaches nothing.
  Press("ColseBtn_OnClick");
  EXPECT_FALSE(field.focused());
  EXPECT_FALSE(field.caretVisible());
  EXPECT_EQ(rt::TextField::Focused(), nullptr);
  scene->input().QueueText("9");
  Frames(1);
  EXPECT_EQ(field.value(), "12");

  // Opening focuses it again; a press on the field's box does too.
  menu().Coupon_Menu_Open();
  Frames(1);
  EXPECT_TRUE(field.focused());
  field.Blur();
  Press("CouponInputBox");
  EXPECT_TRUE(field.focused());
  scene->input().QueueText("3");
  Frames(1);
  EXPECT_EQ(code(), "123");
}

}  // namespace
