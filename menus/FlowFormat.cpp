/*
 * Turns run counts and coin amounts into the text and bar fill the menus show. StageProgress_Set
 * reads the run's static counters and formats them through CompletedText, which relies on
 * CompletedPercent; the number helpers keep no state.
 */
#include "menus/FlowFormat.hpp"

#include <algorithm>
#include <limits>

#include "platform/widgets.hpp"
#include "run/MainCamera.hpp"

namespace flow {

std::int32_t ClampedInt32(std::int64_t value) {
  // The clamp runs in 64 bits before narrowing, so 3,000,000,000 becomes 2,147,483,647.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::string GroupedNumber(std::int64_t value) {
  // Digits of the magnitude, as unsigned so the smallest value has one too.
  const bool negative = value < 0;
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when the digits left are a multiple of three: in 1234567 at i = 1 and i = 4.
    // Requiring i > 0 keeps 123456 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::int32_t CompletedPercent(std::int32_t parked, std::int32_t target) {
  if (target <= 0) return 0;
  // Single precision, as the bar's fill is.
  return static_cast<std::int32_t>(static_cast<float>(parked) / static_cast<float>(target) * 100.0f);
}

std::string CompletedText(std::int32_t parked, std::int32_t target) {
  return std::to_string(CompletedPercent(parked, target)) + "% Completed";
}

void StageProgress_Set(rt::Text* level, rt::Text* percent, rt::Text* count, rt::Image* bar) {
  const std::int32_t parked = MainCamera::parkingSuccessCount, target = MainCamera::parkingTargetFullCount;
  level->text = std::to_string(MainCamera::game_Level);
  percent->text = CompletedText(parked, target);
  count->text = std::to_string(parked) + " / " + std::to_string(target);
  // The fill is a fraction, so 7 of 9 gives about 0.78, and a target of 0 gives an empty bar
  // instead of a division by zero.
  bar->fillAmount = target > 0 ? static_cast<float>(parked) / static_cast<float>(target) : 0.0f;
}

}  // namespace flow
