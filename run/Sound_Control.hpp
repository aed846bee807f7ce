#pragma once
// The game's sound cues, each gated by the sound switch, and the music source.
#include "platform/component.hpp"

namespace rt {
class AudioSource;
}

class Sound_Control : public rt::Component {
 public:
  rt::AudioSource* Music_Audio = nullptr;  // the looping music
};
