#include "content/Sounds.hpp"

namespace content {
namespace {
std::shared_ptr<const rt::AudioClip> Clip(const char* name, float seconds) {
  return std::make_shared<const rt::AudioClip>(rt::AudioClip{name, {}, seconds});
}
}  // namespace

// Clips are named here; their samples are synthesized by the audio back end that plays
// them, so a headless run makes no sound and spends nothing on it. Lengths in seconds.
std::shared_ptr<const rt::AudioClip> MusicClip() {
  static const auto clip = Clip("music", 16.0f);
  return clip;
}
std::shared_ptr<const rt::AudioClip> CrashClip() {
  static const auto clip = Clip("crash", 1.2f);
  return clip;
}
std::shared_ptr<const rt::AudioClip> Chirp1Clip() {
  static const auto clip = Clip("chirp_1", 0.25f);
  return clip;
}
std::shared_ptr<const rt::AudioClip> Chirp2Clip() {
  static const auto clip = Clip("chirp_2", 0.3f);
  return clip;
}
std::shared_ptr<const rt::AudioClip> RewardClip() {
  static const auto clip = Clip("FishCreate_True", 1.0f);
  return clip;
}
std::shared_ptr<const rt::AudioClip> SpareClip() {
  static const auto clip = Clip("EggCreate", 0.6f);
  return clip;
}
std::shared_ptr<const rt::AudioClip> SlowDownClip() {
  static const auto clip = Clip("NewFish", 0.8f);
  return clip;
}
std::shared_ptr<const rt::AudioClip> ButtonClip() {
  static const auto clip = Clip("button", 0.12f);
  return clip;
}
std::shared_ptr<const rt::AudioClip> FreeBayClip() {
  static const auto clip = Clip("LuckItemAppear", 0.9f);
  return clip;
}
std::shared_ptr<const rt::AudioClip> SkidClip() {
  // About as long as a turn (one second) with a short tail.
  static const auto clip = Clip("skid", 1.5f);
  return clip;
}

}  // namespace content
