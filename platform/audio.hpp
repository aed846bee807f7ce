#pragma once
// Audio sources and clips. A source plays through the scene's audio back end; the silent
// back end of headless runs records what was asked of it, so tests can read it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.hpp"

namespace rt {

struct AudioClip {
  std::string name;
  std::vector<float> samples;  // mono, at AudioBackend::kSampleRate; may be empty when silent
  float lengthSeconds = 0.0f;
};

class AudioSource;

// One thing the game asked of the audio back end.
struct AudioEvent {
  enum class Kind { Play, OneShot, Pause, Stop };
  Kind kind;
  long long frame;          // the frame in which it was asked
  // Views of the source object's and the clip's names, which outlive the log (recording an
  // event never allocates).
  std::string_view source;
  std::string_view clip;
  float pitch = 1.0f;
  float volume = 1.0f;      // the source's volume times a one-shot's volume factor
};

class AudioBackend {
 public:
  static constexpr int kSampleRate = 44100;
  virtual ~AudioBackend() = default;
  virtual void Submit(const AudioEvent& e, const AudioSource& source) = 0;
};

// The silent back end: plays nothing and keeps a log of the most recent events.
class NullAudio final : public AudioBackend {
 public:
  static constexpr std::size_t kKept = 8192;
  NullAudio() { log.reserve(kKept); }
  void Submit(const AudioEvent& e, const AudioSource&) override {
    // A long run keeps the newer half, within the reserved room, so logging never allocates.
    if (log.size() == kKept) log.erase(log.begin(), log.begin() + kKept / 2);
    log.push_back(e);
  }
  std::vector<AudioEvent> log;
};

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  float pitch = 1.0f;
  float volume = 1.0f;

  void Play();
  void Pause();
  void Stop();
  // Plays `c` once over whatever the source plays, at volume × volumeScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale = 1.0f);
  bool isPlaying() const { return playing_; }

 private:
  void Send(AudioEvent::Kind kind, const AudioClip* c, float volumeScale);
  bool playing_ = false;
};

}  // namespace rt
