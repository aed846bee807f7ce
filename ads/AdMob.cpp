#include "ads/AdMob.hpp"

// Rewarded videos arrive with the two networks' stand-ins; until then none is available.
void AdMob::AdMob_RewardVideo_Set() {}
std::int32_t AdMob::RewardedVideo_Ready_Check() { return 0; }
void AdMob::RewardedVideo_Show(std::int32_t kind) { adsKind = kind; }
