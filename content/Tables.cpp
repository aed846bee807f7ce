#include "content/Tables.hpp"

#include <cmath>

namespace content {

std::vector<std::int32_t> CarSpeedList() {
  // 30 units/s on the first stage rising to 60 on the last, on an ease-in curve: the early
  // stages stay gentle for new players, the late ones tighten quickly. The room for a turn
  // shrinks in proportion to the speed (about 400 ms at 30, 200 ms at 60), so this curve is
  // most of the game's difficulty.
  std::vector<std::int32_t> speeds(kCarLevels);
  for (int level = 0; level < kCarLevels; ++level) {
    const double t = level / double(kCarLevels - 1);
    speeds[level] = static_cast<std::int32_t>(std::lround(30.0 + 30.0 * (0.55 * t + 0.45 * t * t)));
  }
  return speeds;
}

std::vector<std::int32_t> CoinValueList() {
  // Coins per parking grow geometrically from 4 on stage 0 to 300 on stage 88, so a later
  // stage never pays less than an earlier one; the championship pays a little more still.
  std::vector<std::int32_t> coins(kCoinLevels);
  for (int level = 0; level < kCarLevels; ++level) {
    const double t = level / double(kCarLevels - 1);
    coins[level] = static_cast<std::int32_t>(std::lround(4.0 * std::pow(75.0, t)));
  }
  coins[kCoinLevels - 1] = 350;
  return coins;
}

std::vector<rt::Vec4> BlockColorList() {
  // Soft, bright kerb colours that stand apart from the grey road and the cars.
  return {
      {0.95f, 0.55f, 0.45f, 1.0f},  // coral
      {0.98f, 0.80f, 0.35f, 1.0f},  // sunflower
      {0.55f, 0.80f, 0.55f, 1.0f},  // sage green
      {0.45f, 0.72f, 0.92f, 1.0f},  // sky blue
      {0.75f, 0.60f, 0.90f, 1.0f},  // lavender
      {0.96f, 0.62f, 0.78f, 1.0f},  // rose
      {0.40f, 0.80f, 0.78f, 1.0f},  // turquoise
      {0.92f, 0.92f, 0.88f, 1.0f},  // chalk white
  };
}

}  // namespace content
