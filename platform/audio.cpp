#include "platform/audio.hpp"

#include "platform/game_object.hpp"
#include "platform/scene.hpp"

namespace rt {

void AudioSource::Send(AudioEvent::Kind kind, const AudioClip* c, float volumeScale) {
  AudioEvent e{kind, scene().time().frameCount, gameObject().name(), c ? std::string_view(c->name) : std::string_view{},
               pitch, volume * volumeScale};
  scene().audio().Submit(e, *this);
}

void AudioSource::Play() {
  playing_ = clip != nullptr;
  Send(AudioEvent::Kind::Play, clip.get(), 1.0f);
}

void AudioSource::Pause() {
  playing_ = false;
  Send(AudioEvent::Kind::Pause, clip.get(), 1.0f);
}

void AudioSource::Stop() {
  playing_ = false;
  Send(AudioEvent::Kind::Stop, clip.get(), 1.0f);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
  if (c) Send(AudioEvent::Kind::OneShot, c.get(), volumeScale);
}

}  // namespace rt
