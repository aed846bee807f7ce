#pragma once
// Numbers and the stage-progress block as the flow screens show them.
#include <cstdint>
#include <string>

namespace rt {
class Image;
class Text;
}  // namespace rt

namespace flow {

// A product of coin amounts, kept within the 32-bit range instead of wrapping.
std::int32_t ClampedInt32(std::int64_t value);
// An amount with digit groups of three and no decimals: 1234567 → "1,234,567".
std::string GroupedNumber(std::int64_t value);
// The share of the target parked, in whole percent, rounded toward zero (7 of 9 → 77); 0 for
// a target of 0 or less.
std::int32_t CompletedPercent(std::int32_t parked, std::int32_t target);
// "77% Completed".
std::string CompletedText(std::int32_t parked, std::int32_t target);
// The stage block of the run just ended: its stage, percent, "parked / target" and the bar.
void StageProgress_Set(rt::Text* level, rt::Text* percent, rt::Text* count, rt::Image* bar);

}  // namespace flow
