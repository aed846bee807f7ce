#include "online/Coupon_Menu.hpp"

#include <charconv>
#include <string>

#include "boot/Data.hpp"
#include "menus/GetCoinPanel.hpp"
#include "menus/UI_Control.hpp"
#include "platform/game_object.hpp"
#include "platform/http.hpp"
#include "platform/scene.hpp"
#include "platform/text_field.hpp"
#include "platform/widgets.hpp"

// The coupon server's base address (scheme, host and port): configuration, empty unless the
// build sets it, and then every redemption fails as if offline.
#ifndef LUNAMERE_COUPON_SERVER
#define LUNAMERE_COUPON_SERVER ""
#endif

namespace {

// White space at either end of a typed code or a reply: ASCII's, the no-break space and
// the ideographic space a Korean keyboard types.
std::string_view Trim(std::string_view s) {
  static constexpr std::string_view kWide[] = {"\xC2\xA0", "\xE3\x80\x80"};
  // Bytes of white space at the front (or the back) of `s`: 0 when none.
  auto spaceAt = [&](bool back) -> std::size_t {
    const char c = back ? s.back() : s.front();
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    for (std::string_view w : kWide)
      if (back ? s.ends_with(w) : s.starts_with(w)) return w.size();
    return 0;
  };
  for (std::size_t n; !s.empty() && (n = spaceAt(false)) > 0;) s.remove_prefix(n);
  for (std::size_t n; !s.empty() && (n = spaceAt(true)) > 0;) s.remove_suffix(n);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A sign (optional) and decimal digits, nothing else, within 32 bits.
std::optional<std::int32_t> ParseInt32(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const bool negative = !s.empty() && s.front() == '-';
  const std::string_view digits = negative ? s.substr(1) : s;
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (!IsDigit(c)) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int32_t> Coupon_Menu::ParseCode(std::string_view typed) {
  const std::string_view code = Trim(typed);
  if (code.size() != 8) return std::nullopt;
  // Eight digits, or a sign and seven.
  if (!IsDigit(code[0]) && code[0] != '+' && code[0] != '-') return std::nullopt;
  for (std::size_t i = 1; i < code.size(); ++i)
    if (!IsDigit(code[i])) return std::nullopt;
  return ParseInt32(code);
}

std::optional<std::int32_t> Coupon_Menu::ParseReply(std::string_view body) { return ParseInt32(Trim(body)); }

std::string Coupon_Menu::ServerAddress() const {
  if (const auto& test = scene().couponServerOverride()) return *test;
  return LUNAMERE_COUPON_SERVER;
}

void Coupon_Menu::Status_Set(std::string_view text) {
  if (StatusText) StatusText->text = std::string(text);
}

void Coupon_Menu::Coupon_Menu_Open() {
  Status_Set("");
  gameObject().SetActive(true);
  if (CouponField) CouponField->Focus();
  if (Coupon_Panel)
    if (auto* pop = Coupon_Panel->GetComponent<rt::Animation>()) pop->Play();
}

void Coupon_Menu::ColseBtn_OnClick() {
  if (CouponField) CouponField->Blur();
  gameObject().SetActive(false);
}

bool Coupon_Menu::ActiveStateGet() const { return gameObject().activeSelf(); }

void Coupon_Menu::InsertBtn_OnClick() {
  if (StatusText && StatusText->text == kApplying) return;  // a redemption is under way
  Status_Set(kApplying);
  const std::optional<std::int32_t> code = ParseCode(CouponText ? CouponText->text : std::string());
  if (!code) {
    Status_Set(kBadCode);
    return;
  }
  const std::string base = ServerAddress();
  // The reply comes back on the main thread, between frames, whether or not the menu is
  // still open: a coupon the server has spent is granted either way.
  scene().http().PostForm(base.empty() ? std::string() : base + std::string(kSpendPath), "num=" + rt::FormEncode(std::to_string(*code)),
                          [this](const rt::HttpResult& result) {
                            if (!result.ok) {
                              Status_Set(kNoConnection);
                              return;
                            }
                            const std::optional<std::int32_t> n = ParseReply(result.body);
                            // A grant beyond what the profile holds cannot be honoured.
                            if (!n || *n > kMaxCoinReply || *n < kMinStageReply) {
                              Status_Set(kUnusable);
                              return;
                            }
                            Reply_Apply(*n);
                          });
}

void Coupon_Menu::Reply_Apply(std::int32_t n) {
  if (n >= 1) {
    Status_Set(kDone);
    if (UI_Control && UI_Control->getCoinPanel) UI_Control->getCoinPanel->GetCoinPanel_SetActive(false, n * 1000);
  } else if (Data::fishLevel < -n) {
    // A stage coupon: the stage rises, and is saved with the profile's next save.
    Data::fishLevel = -n;
    Status_Set(kDone);
  }
  if (UI_Control) UI_Control->MenuActiveCheckAndClose();
}
