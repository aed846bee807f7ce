#pragma once
// The game's sound clips. Each is made once and shared; a clip's samples are synthesized by
// the audio back end that plays it, so here a clip is its name and length.
#include <memory>

#include "platform/audio.hpp"

namespace content {
std::shared_ptr<const rt::AudioClip> MusicClip();
std::shared_ptr<const rt::AudioClip> CrashClip();
std::shared_ptr<const rt::AudioClip> Chirp1Clip();
std::shared_ptr<const rt::AudioClip> Chirp2Clip();
std::shared_ptr<const rt::AudioClip> RewardClip();    // "FishCreate_True": a reward or achievement
std::shared_ptr<const rt::AudioClip> SpareClip();     // "EggCreate"
std::shared_ptr<const rt::AudioClip> SlowDownClip();  // "NewFish": the slow-down item
std::shared_ptr<const rt::AudioClip> ButtonClip();
std::shared_ptr<const rt::AudioClip> FreeBayClip();   // "LuckItemAppear": the free-bay item
std::shared_ptr<const rt::AudioClip> SkidClip();      // one turn's tyre squeal, played once
}  // namespace content
