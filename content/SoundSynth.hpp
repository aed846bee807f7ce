#pragma once
// The game's sounds, made from nothing but their names: every clip of content/Sounds is
// synthesized here (mono, at rt::AudioBackend::kSampleRate) when a back end that makes sound
// first needs it. Deterministic: the same name and length always give the same samples.
#include <atomic>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio.hpp"

namespace content {

// The samples of `clip`, exactly clip.lengthSeconds long (its own default length when 0).
// A name this synthesizer does not know gives no samples: that clip stays silent.
std::vector<float> SynthesizeClip(const rt::AudioClip& clip);
std::vector<float> SynthesizeSound(std::string_view name, float seconds);
// The same, giving up between notes once `stop` is set (a back end closing while the music is
// still being made): the samples are then empty. Only the music is long enough to check.
std::vector<float> SynthesizeClipUntil(const rt::AudioClip& clip, const std::atomic<bool>& stop);
std::vector<float> SynthesizeSound(std::string_view name, float seconds, const std::atomic<bool>& stop);

// Every name SynthesizeSound knows.
std::span<const std::string_view> SynthesizedNames();

}  // namespace content
