#pragma once
// The game's tuning tables: car speed and coin value by level, and the road-side block colours.
#include <cstdint>
#include <vector>

#include "platform/math.hpp"

namespace content {

inline constexpr int kCarLevels = 89;      // stages 0..88, one car model each
inline constexpr int kCoinLevels = 90;     // stages 0..88 and the championship (89)

// Driving speed in world units per second of the car of each level, 0..88.
std::vector<std::int32_t> CarSpeedList();
// Coins one parking pays on each stage, 0..88, and the championship, 89.
std::vector<std::int32_t> CoinValueList();
// Colours (RGBA, 0..1) the road-side blocks take, one per run.
std::vector<rt::Vec4> BlockColorList();

}  // namespace content
