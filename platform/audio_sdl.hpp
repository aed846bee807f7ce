#pragma once
// The audible back end: a small mixer on an SDL audio device. Each source gets a voice
// (play, pause, resume, stop, loop, pitch as playback rate, volume); one-shots are voices of
// their own that overlap freely. The main thread hands commands to SDL's audio thread
// through a lock-free queue; the audio thread never allocates, locks or frees.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.hpp"

namespace rt {

// Makes a clip's samples (mono, at AudioBackend::kSampleRate) from the clip, once per clip
// name, on the main thread when the clip is first played. A clip that carries samples of its
// own is played as it is instead.
using ClipSynthesizer = std::function<std::vector<float>(const AudioClip&)>;

// What the device accepted (SDL may change rate, channel count, sample format and buffer).
struct AudioDeviceFormat {
  enum class Sample { Float32, Int16, Int32, UInt8 };
  int frequency = 0;  // frames per second
  int channels = 0;
  Sample sample = Sample::Float32;
  int bufferFrames = 0;
  std::string driver;  // SDL's name for the audio driver in use, e.g. "pulseaudio", "disk"
};

class SdlAudio : public AudioBackend {
 public:
  ~SdlAudio() override = default;
  virtual const AudioDeviceFormat& format() const = 0;
  // Holds every voice where it is (the device plays silence), e.g. while the app is in the
  // background; false carries on.
  virtual void SetPaused(bool paused) = 0;
  // Commands dropped because the audio thread had not caught up (the queue was full).
  virtual long long droppedCommands() const = 0;
  // Starts making a clip's samples on a worker thread, so that its first play (the music,
  // at start-up) waits for what is left of the work rather than doing all of it.
  virtual void Prepare(const AudioClip& clip) = 0;
};

// Opens the default output device and starts it playing (silence until asked). Returns
// nullptr and a one-line reason in `error` when there is no device; the game then stays on
// NullAudio. Destroying the back end closes the device (the disk driver's file is complete
// then) and releases SDL's audio subsystem.
std::unique_ptr<SdlAudio> OpenSdlAudio(ClipSynthesizer synthesize, std::string& error);

}  // namespace rt
