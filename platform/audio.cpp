#include "platform/audio.hpp"

#include <algorithm>

#include "platform/game_object.hpp"
#include "platform/scene.hpp"

namespace rt {

namespace {
// Seconds a clip lasts at pitch 1; 0 when unknown.
double ClipSeconds(const AudioClip& c) {
  if (c.lengthSeconds > 0.0f) return c.lengthSeconds;
  return static_cast<double>(c.samples.size()) / AudioBackend::kSampleRate;
}
}  // namespace

void AudioSource::Send(AudioEvent::Kind kind, const AudioClip* c, float volumeScale) {
  AudioEvent e{kind, scene().time().frameCount, gameObject().name(), c ? std::string_view(c->name) : std::string_view{},
               pitch, volume * volumeScale, c};
  scene().audio().Submit(e, *this);
}

double AudioSource::Now() const { return scene().time().time; }

double AudioSource::Position() const {
  if (!playing_) return clipPos_;
  return clipPos_ + (Now() - posTime_) * std::max(pitch, 0.0f);
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (loop || !clip) return true;
  const double length = ClipSeconds(*clip);
  return length <= 0.0 || Position() < length;
}

void AudioSource::Play() {
  // A paused source resumes; any other starts over, even one still sounding.
  if (!paused_ || pausedClip_ != clip.get()) clipPos_ = 0.0;
  posTime_ = Now();
  paused_ = false;
  playing_ = clip != nullptr;
  Send(AudioEvent::Kind::Play, clip.get(), 1.0f);
}

void AudioSource::Pause() {
  // Only a source still sounding keeps its place (one whose clip ended starts over on Play);
  // pausing again keeps the place it has.
  if (!paused_) {
    paused_ = isPlaying();
    clipPos_ = paused_ ? Position() : 0.0;
    pausedClip_ = clip.get();
  }
  playing_ = false;
  Send(AudioEvent::Kind::Pause, clip.get(), 1.0f);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  clipPos_ = 0.0;
  Send(AudioEvent::Kind::Stop, clip.get(), 1.0f);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
  if (c) Send(AudioEvent::Kind::OneShot, c.get(), volumeScale);
}

void AudioSource::SetPitch(float p) {
  // Rebase the position so the time already played counts at the old rate.
  clipPos_ = Position();
  posTime_ = Now();
  pitch = p;
  scene().audio().SourceChanged(*this);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  scene().audio().SourceChanged(*this);
}

void AudioSource::OnDetach() { scene().audio().SourceGone(*this); }

}  // namespace rt
