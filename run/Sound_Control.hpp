#pragma once
// The game's sound cues, each gated by the sound switch, and the music source.
#include <memory>

#include "platform/component.hpp"

namespace rt {
class AudioSource;
struct AudioClip;
}  // namespace rt

class Sound_Control : public rt::Component {
 public:
  rt::AudioSource* Music_Audio = nullptr;    // the looping music
  rt::AudioSource* CarSkid_Audio = nullptr;  // a turning car's skid; its clip is its own
  rt::AudioSource* Sound_Audio = nullptr;    // short effects, played once over each other
  std::shared_ptr<const rt::AudioClip> CarCrashSound_Clip;
  std::shared_ptr<const rt::AudioClip> CarChirpSound_Clip;
  std::shared_ptr<const rt::AudioClip> CarChirp2Sound_Clip;
  std::shared_ptr<const rt::AudioClip> FishCreate_True_Clip;  // reward or achievement
  std::shared_ptr<const rt::AudioClip> EggCreate_Clip;        // spare effect
  std::shared_ptr<const rt::AudioClip> NewFish_Clip;          // slow-down item
  std::shared_ptr<const rt::AudioClip> Button_Clip;
  std::shared_ptr<const rt::AudioClip> LuckItemAppear_Clip;   // free-bay item

  void GetSomething_Play();
  // Restarts the skid at a pitch that rises with the speed above 35 units per second.
  void CarSkidSound_Play(float carSpeed);
  void CarCrashSound_Play();
  void CarChirpSound_Play();
  void ButtonPushSound_Play();
  void SpeedDownSound_Play();
  void ParkingSpaceSound_Play();
  void EggCreate_Play();
  void ButtonSound_Play();
};
