#pragma once
// The coupon entry: a code field, an insert button, a close button and a status line. A
// code is sent to the coupon server, whose one-integer reply grants coins (through the coin
// panel) or a jump to a higher stage. Its texts are Korean only, like the server's players.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/component.hpp"

namespace rt {
class GameObject;
class Text;
class TextField;
}  // namespace rt
class UI_Control;

class Coupon_Menu : public rt::Component {
 public:
  // ---- References set when the scene is built ----
  ::UI_Control* UI_Control = nullptr;
  rt::Text* StatusText = nullptr;   // the status line; "적용중.." marks a redemption under way
  rt::Text* CouponText = nullptr;   // the code field's text, as typed
  rt::TextField* CouponField = nullptr;  // the field itself (takes the keyboard when the menu opens)
  rt::GameObject* Coupon_Panel = nullptr;  // the panel that pops in

  // The status texts.
  static constexpr std::string_view kApplying = "적용중..";
  static constexpr std::string_view kDone = "완 료";
  static constexpr std::string_view kBadCode = "잘못된 쿠폰 번호입니다.";
  static constexpr std::string_view kUnusable = "사용할 수 없는 쿠폰 번호입니다.";
  static constexpr std::string_view kNoConnection = "사용할 수 없는 쿠폰이거나\n 인터넷이 연결되지 않았습니다.";
  // The server's page that spends a coupon, after its base address.
  static constexpr std::string_view kSpendPath = "/Tessaline/SpendCoupon.php";
  // The largest grants the profile can hold: coins are granted in thousands as a 32-bit
  // amount, and the highest stage is the championship's.
  static constexpr std::int32_t kMaxCoinReply = 2147483;
  static constexpr std::int32_t kMinStageReply = -89;

  // Empties the status line, then shows the menu with the code field focused.
  void Coupon_Menu_Open();
  void ColseBtn_OnClick();
  bool ActiveStateGet() const;
  // Redeems the typed code: sends it, and acts on the reply when it arrives.
  void InsertBtn_OnClick();

  // The server's base address: the test run's, else the build's (empty: no server).
  std::string ServerAddress() const;

  // A typed code, white space at both ends removed: 8 characters, eight digits or a sign
  // and seven digits; its value, or nothing.
  static std::optional<std::int32_t> ParseCode(std::string_view typed);
  // A reply body: one 32-bit decimal integer, white space around it and a sign allowed.
  static std::optional<std::int32_t> ParseReply(std::string_view body);

 private:
  void Status_Set(std::string_view text);
  void Reply_Apply(std::int32_t n);
};
