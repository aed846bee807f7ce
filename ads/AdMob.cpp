#include "ads/AdMob.hpp"

// Rewarded videos arrive with the advertising issue; until then there is nothing to load.
void AdMob::AdMob_RewardVideo_Set() {}
