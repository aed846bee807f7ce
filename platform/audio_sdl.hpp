#pragma once
// The audible back end: a small mixer on an SDL audio device. Each source gets a voice
// (play, pause, resume, stop, loop, pitch as playback rate, volume); one-shots are voices of
// their own that overlap freely. The main thread hands commands to SDL's audio thread
// through a lock-free queue; the audio thread never allocates, locks or frees.
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.hpp"

namespace rt {

// Makes a clip's samples (mono, at AudioBackend::kSampleRate) from the clip, once per clip
// name, on the main thread when the clip is first played (or on a worker, see Prepare). A
// clip that carries samples of its own is played as it is instead. Once `stop` is set the
// synthesizer may give up and return anything (the back end is closing and plays nothing).
using ClipSynthesizer = std::function<std::vector<float>(const AudioClip&, const std::atomic<bool>& stop)>;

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
  // at start-up) waits for what is left of the work rather than doing all of it. Closing
  // the back end stops the work instead of waiting for it.
  virtual void Prepare(const AudioClip& clip) = 0;
  // For a process about to exit: stops every synthesis, silences the device and leaves it
  // to the exit to close (closing waits for the device to drain, about two buffers: 46 ms,
  // and the ALSA driver's quit up to 0.1 s more for its device-watching thread). The disk
  // driver's device is still closed, so its file is complete. Nothing plays afterwards.
  virtual void LeaveDeviceToExit() = 0;
};

// What opening gave: the back end, or nullptr and a one-line reason.
struct OpenedAudio {
  std::unique_ptr<SdlAudio> audio;
  std::string error;
};

// Opens the default output device and starts it playing (silence until asked). Returns
// nullptr and a one-line reason in `error` when there is no device; the game then stays on
// NullAudio. Destroying the back end closes the device (the disk driver's file is complete
// then) and releases SDL's audio subsystem.
std::unique_ptr<SdlAudio> OpenSdlAudio(ClipSynthesizer synthesize, std::string& error);

// The same, with the device opened on a worker thread while the caller goes on (a sound
// server can take tens of milliseconds to answer). SDL's audio subsystem starts on the
// calling thread first, since SDL's start-up bookkeeping is not thread-safe; the worker
// only opens the device, then Prepares each of `prepare` (the music, so it is being made from
// the start). Call from the thread that runs SDL's video.
std::future<OpenedAudio> StartOpeningSdlAudio(ClipSynthesizer synthesize, std::vector<AudioClip> prepare = {});

}  // namespace rt
