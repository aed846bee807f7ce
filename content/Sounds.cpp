#include "content/Sounds.hpp"

namespace content {

// Clips are named here; their samples are synthesized by the audio back end that plays
// them, so a headless run makes no sound and spends nothing on it.
std::shared_ptr<const rt::AudioClip> MusicClip() {
  static const auto clip = std::make_shared<const rt::AudioClip>(rt::AudioClip{"music", {}, 16.0f});
  return clip;
}

}  // namespace content
