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
  // The clip itself (a one-shot's, or the source's), valid only during Submit: a back end
  // that makes sound reads its samples or length there.
  const AudioClip* clipData = nullptr;
};

class AudioBackend {
 public:
  static constexpr int kSampleRate = 44100;
  virtual ~AudioBackend() = default;
  virtual void Submit(const AudioEvent& e, const AudioSource& source) = 0;
  // A source's pitch or volume changed through SetPitch/SetVolume (not logged: no event).
  virtual void SourceChanged(const AudioSource&) {}
  // A source left the scene: whatever it plays stops.
  virtual void SourceGone(const AudioSource&) {}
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
  float pitch = 1.0f;   // playback rate: 2 is an octave up and twice as fast
  float volume = 1.0f;  // linear gain

  // From the start; a paused source resumes where it was paused instead.
  void Play();
  void Pause();
  void Stop();
  // Plays `c` once over whatever the source plays, at volume × volumeScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale = 1.0f);
  // Change what is sounding now (a plain write of `pitch`/`volume` takes effect at the next Play).
  void SetPitch(float p);
  void SetVolume(float v);
  // Playing and, unless looping, not yet past the clip's end at the current pitch in game
  // time. A clip of no known length plays until stopped.
  bool isPlaying() const;

 protected:
  void OnDetach() override;

 private:
  void Send(AudioEvent::Kind kind, const AudioClip* c, float volumeScale);
  double Now() const;
  // Seconds into the clip reached by now.
  double Position() const;
  bool playing_ = false;
  bool paused_ = false;
  const AudioClip* pausedClip_ = nullptr;  // resuming needs the same clip
  double clipPos_ = 0.0;  // seconds into the clip at game time posTime_
  double posTime_ = 0.0;  // game seconds
};

}  // namespace rt
