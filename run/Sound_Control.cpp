// The game's sound cues. Each plays only while the sound switch is on; a source the scene
// does not provide is skipped.
#include "run/Sound_Control.hpp"

#include <algorithm>

#include "boot/Data.hpp"
#include "platform/audio.hpp"
#include "platform/scene.hpp"

namespace {

bool SoundOn() { return Data::SoundOn == 1; }

void OneShot(rt::AudioSource* source, const std::shared_ptr<const rt::AudioClip>& clip, float volume) {
  if (SoundOn() && source) source->PlayOneShot(clip, volume);
}

void StopIfPlaying(rt::AudioSource* source) {
  if (source && source->isPlaying()) source->Stop();
}

// The skid: its pitch at or below this speed (world units per second), and how much it
// rises per unit of speed above it.
constexpr float kSkidBaseSpeed = 35.0f;
constexpr float kSkidBasePitch = 0.5f;
constexpr float kSkidPitchPerSpeed = 0.02f;

}  // namespace

void Sound_Control::GetSomething_Play() { OneShot(Sound_Audio, FishCreate_True_Clip, 1.0f); }

void Sound_Control::CarSkidSound_Play(float carSpeed) {
  if (!SoundOn() || !CarSkid_Audio) return;
  CarSkid_Audio->pitch = kSkidBasePitch + kSkidPitchPerSpeed * (std::max(carSpeed, kSkidBaseSpeed) - kSkidBaseSpeed);
  CarSkid_Audio->Play();  // from the start, even when a skid is still sounding
}

void Sound_Control::CarCrashSound_Play() {
  // The skid stops with the crash whatever the switch: one started before the switch was
  // turned off must not run on.
  StopIfPlaying(CarSkid_Audio);
  OneShot(Sound_Audio, CarCrashSound_Clip, 0.7f);
}

void Sound_Control::CarChirpSound_Play() {
  StopIfPlaying(CarSkid_Audio);
  if (!SoundOn()) return;
  // Either of the two tyre chirps, evenly.
  const auto& clip = scene().random().Next(0, 100) >= 50 ? CarChirp2Sound_Clip : CarChirpSound_Clip;
  OneShot(Sound_Audio, clip, 0.45f);
}

void Sound_Control::ButtonPushSound_Play() { OneShot(Sound_Audio, Button_Clip, 0.3f); }

void Sound_Control::SpeedDownSound_Play() { OneShot(Sound_Audio, NewFish_Clip, 0.42f); }

void Sound_Control::ParkingSpaceSound_Play() { OneShot(Sound_Audio, LuckItemAppear_Clip, 1.0f); }

void Sound_Control::EggCreate_Play() { OneShot(Sound_Audio, EggCreate_Clip, 1.0f); }

void Sound_Control::ButtonSound_Play() { OneShot(Sound_Audio, Button_Clip, 1.0f); }
