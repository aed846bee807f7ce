#pragma once
// The game's sound clips. Each is made once and shared.
#include <memory>

#include "platform/audio.hpp"

namespace content {
std::shared_ptr<const rt::AudioClip> MusicClip();
}
