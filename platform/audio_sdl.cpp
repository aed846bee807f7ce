#include "platform/audio_sdl.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <future>
#include <unordered_map>

namespace rt {
namespace {

constexpr int kSourceVoices = 32;   // one per source that ever played; the game has three
constexpr int kOneShotVoices = 32;  // overlapping one-shots (and fading-out restarts)
constexpr std::uint32_t kQueueSize = 1024;  // commands in flight; a power of two
constexpr int kChunk = 256;         // frames mixed at a time on the audio thread's stack
constexpr float kFadeSeconds = 0.005f;  // ramps of pause, resume, stop and volume changes
// The mix is linear up to this level and bends smoothly towards full scale above it, so
// a pile of one-shots saturates gently instead of clipping.
constexpr float kKnee = 0.8f;

// One thing the main thread asks of the audio thread. Plain data: the clip samples it points
// at stay alive, unchanged, until the device is closed.
struct Command {
  enum class Kind : std::uint8_t { Play, OneShot, Pause, Stop, Set };
  Kind kind = Kind::Stop;
  int slot = -1;  // the source's voice (not for one-shots)
  const float* data = nullptr;
  std::uint32_t length = 0;
  float pitch = 1.0f;
  float volume = 1.0f;
  bool loop = false;
};

struct Voice {
  enum class State : std::uint8_t { Off, Playing, Pausing, Paused, Stopping };
  State state = State::Off;
  const float* data = nullptr;
  std::uint32_t length = 0;
  double pos = 0.0;      // clip samples from the start
  float pitch = 1.0f;    // clip samples per clip-rate sample
  float gain = 0.0f;     // now, ramping towards target
  float target = 0.0f;
  bool loop = false;
  std::uint64_t started = 0;  // order of starting, to steal the oldest one-shot
};

float SoftLimit(float x) {
  const float a = std::abs(x);
  if (a <= kKnee) return x;
  const float over = (a - kKnee) / (1.0f - kKnee);
  return std::copysign(kKnee + (1.0f - kKnee) * std::tanh(over), x);
}

std::string OneLine(std::string s) {
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

class SdlAudioImpl final : public SdlAudio {
 public:
  explicit SdlAudioImpl(ClipSynthesizer synthesize) : synthesize_(std::move(synthesize)) {}

  ~SdlAudioImpl() override {
    // Syntheses still running give up (their futures, destroyed below, then wait only for
    // that).
    stop_.store(true);
    if (leftToExit_) return;  // paused: the callback no longer runs, so the buffers may go
    // Closing waits for the callback to return; only then may the clip buffers go.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    // Only a back end that opened its device gives the subsystem back: after a failed open
    // quitting it waits up to 0.1 s for ALSA's device-watching thread, and keeping it costs
    // nothing.
    if (subsystem_ && device_ != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Start(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = OneLine(std::string("SDL audio could not start: ") + SDL_GetError());
      return false;
    }
    subsystem_ = true;
    return true;
  }

  bool Open(std::string& error) {
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // ~23 ms at 44.1 kHz: low enough latency for a tap's chirp
    want.callback = &SdlAudioImpl::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device_ != 0 && !Writable(have.format)) {
      // A sample format this mixer does not write: let SDL convert from float instead.
      SDL_CloseAudioDevice(device_);
      device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE & ~SDL_AUDIO_ALLOW_FORMAT_CHANGE);
    }
    if (device_ == 0) {
      error = OneLine(std::string("SDL audio device could not open: ") + SDL_GetError());
      return false;
    }
    format_.frequency = have.freq;
    format_.channels = have.channels;
    format_.bufferFrames = have.samples;
    format_.sample = have.format == AUDIO_S16SYS ? AudioDeviceFormat::Sample::Int16
                     : have.format == AUDIO_S32SYS ? AudioDeviceFormat::Sample::Int32
                     : have.format == AUDIO_U8     ? AudioDeviceFormat::Sample::UInt8
                                                   : AudioDeviceFormat::Sample::Float32;
    bytesPerSample_ = SDL_AUDIO_BITSIZE(have.format) / 8;
    if (const char* d = SDL_GetCurrentAudioDriver()) format_.driver = d;
    rateRatio_ = static_cast<double>(kSampleRate) / have.freq;
    rampStep_ = 1.0f / std::max(1.0f, kFadeSeconds * have.freq);
    SDL_PauseAudioDevice(device_, 0);  // the callback starts now that every field is set
    return true;
  }

  const AudioDeviceFormat& format() const override { return format_; }
  long long droppedCommands() const override { return dropped_; }
  void SetPaused(bool paused) override {
    if (!leftToExit_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
  }

  void LeaveDeviceToExit() override {
    stop_.store(true);
    if (format_.driver == "disk") return;  // its file is only complete once closed
    // Once paused, SDL's audio thread no longer calls the callback (pausing takes the
    // device's lock, so a callback running now has returned).
    SDL_PauseAudioDevice(device_, 1);
    leftToExit_ = true;
  }

  void Submit(const AudioEvent& e, const AudioSource& source) override {
    using Kind = AudioEvent::Kind;
    Command c;
    c.pitch = e.pitch;
    c.volume = e.volume;
    c.loop = source.loop;
    switch (e.kind) {
      case Kind::OneShot: {
        if (!e.clipData) return;
        const std::vector<float>& s = Samples(*e.clipData);
        if (s.empty()) return;
        c.kind = Command::Kind::OneShot;
        c.data = s.data();
        c.length = static_cast<std::uint32_t>(s.size());
        break;
      }
      case Kind::Play: {
        c.slot = SlotFor(source);
        const AudioClip* clip = e.clipData ? e.clipData : source.clip.get();
        const std::vector<float>* s = clip ? &Samples(*clip) : nullptr;
        if (!s || s->empty()) {
          c.kind = Command::Kind::Stop;  // nothing to hear: whatever sounded ends
        } else {
          c.kind = Command::Kind::Play;
          c.data = s->data();
          c.length = static_cast<std::uint32_t>(s->size());
        }
        break;
      }
      case Kind::Pause:
      case Kind::Stop: {
        const auto it = slots_.find(&source);
        if (it == slots_.end()) return;  // it never played
        c.kind = e.kind == Kind::Pause ? Command::Kind::Pause : Command::Kind::Stop;
        c.slot = it->second;
        break;
      }
    }
    Push(c);
  }

  void SourceChanged(const AudioSource& source) override {
    const auto it = slots_.find(&source);
    if (it == slots_.end()) return;
    Command c;
    c.kind = Command::Kind::Set;
    c.slot = it->second;
    c.pitch = source.pitch;
    c.volume = source.volume;
    Push(c);
  }

  void SourceGone(const AudioSource& source) override {
    const auto it = slots_.find(&source);
    if (it == slots_.end()) return;
    Command c;
    c.kind = Command::Kind::Stop;
    c.slot = it->second;
    Push(c);
    owners_[it->second] = nullptr;
    slots_.erase(it);
  }

 private:
  static bool Writable(SDL_AudioFormat f) {
    return f == AUDIO_F32SYS || f == AUDIO_S16SYS || f == AUDIO_S32SYS || f == AUDIO_U8;
  }

  // ---- Main thread ----

  // The clip's samples, made on first use (or taken from a Prepare that made them) and kept
  // unchanged for the device's lifetime.
  const std::vector<float>& Samples(const AudioClip& clip) {
    auto it = clips_.find(clip.name);
    if (it == clips_.end()) {
      std::vector<float> samples;
      if (auto p = preparing_.find(clip.name); p != preparing_.end()) {
        samples = p->second.get();
        preparing_.erase(p);
      } else if (!clip.samples.empty()) {
        samples = clip.samples;
      } else if (synthesize_) {
        samples = synthesize_(clip, stop_);
      }
      it = clips_.emplace(clip.name, std::make_shared<const std::vector<float>>(std::move(samples))).first;
    }
    return *it->second;
  }

 public:
  void Prepare(const AudioClip& clip) override {
    if (!synthesize_ || !clip.samples.empty() || clips_.count(clip.name) || preparing_.count(clip.name)) return;
    // The synthesizer is a pure function of the clip; the copy keeps the worker independent
    // of the caller's clip object.
    preparing_.emplace(clip.name,
                       std::async(std::launch::async, [synth = synthesize_, c = clip, &stop = stop_] { return synth(c, stop); }));
  }

 private:

  int SlotFor(const AudioSource& source) {
    if (const auto it = slots_.find(&source); it != slots_.end()) return it->second;
    int slot = -1;
    for (int i = 0; i < kSourceVoices && slot < 0; ++i)
      if (!owners_[i]) slot = i;
    if (slot < 0) {
      // More sources than voices: the one that took a voice longest ago gives it up.
      slot = nextSteal_;
      nextSteal_ = (nextSteal_ + 1) % kSourceVoices;
      slots_.erase(owners_[slot]);
    }
    owners_[slot] = &source;
    slots_[&source] = slot;
    return slot;
  }

  void Push(const Command& c) {
    const std::uint32_t head = head_.load(std::memory_order_relaxed);
    if (head - tail_.load(std::memory_order_acquire) == kQueueSize) {
      ++dropped_;
      return;
    }
    queue_[head & (kQueueSize - 1)] = c;
    head_.store(head + 1, std::memory_order_release);
  }

  // ---- Audio thread: no allocation, no locks ----

  static void SDLCALL Callback(void* user, Uint8* stream, int bytes) {
    static_cast<SdlAudioImpl*>(user)->Render(stream, bytes);
  }

  void Drain() {
    std::uint32_t tail = tail_.load(std::memory_order_relaxed);
    const std::uint32_t head = head_.load(std::memory_order_acquire);
    for (; tail != head; ++tail) Apply(queue_[tail & (kQueueSize - 1)]);
    tail_.store(tail, std::memory_order_release);
  }

  static float Pitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.0f, 8.0f) : 0.0f; }
  static float Gain(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 4.0f) : 0.0f; }

  Voice& FreeOneShot() {
    Voice* oldest = &oneShots_[0];
    for (Voice& v : oneShots_) {
      if (v.state == Voice::State::Off) return v;
      if (v.started < oldest->started) oldest = &v;
    }
    return *oldest;
  }

  void Apply(const Command& c) {
    using S = Voice::State;
    if (c.kind == Command::Kind::OneShot) {
      Voice& v = FreeOneShot();
      v = Voice{S::Playing, c.data, c.length, 0.0, Pitch(c.pitch), Gain(c.volume), Gain(c.volume), false, ++starts_};
      return;
    }
    if (c.slot < 0 || c.slot >= kSourceVoices) return;
    Voice& v = sources_[c.slot];
    switch (c.kind) {
      case Command::Kind::Play:
        if ((v.state == S::Paused || v.state == S::Pausing) && v.data == c.data) {
          v.state = S::Playing;  // resume where it was, fading back in
        } else {
          // Starting over: a voice still sounding fades out on its own instead of being cut.
          if (v.state == S::Playing || v.state == S::Pausing || v.state == S::Stopping) {
            Voice& tail = FreeOneShot();
            tail = v;
            tail.loop = false;
            tail.state = S::Stopping;
            tail.started = ++starts_;
          }
          v = Voice{S::Playing, c.data, c.length, 0.0, 1.0f, Gain(c.volume), Gain(c.volume), c.loop, 0};
        }
        v.pitch = Pitch(c.pitch);
        v.target = Gain(c.volume);
        v.loop = c.loop;
        break;
      case Command::Kind::Pause:
        if (v.state == S::Playing) v.state = S::Pausing;
        break;
      case Command::Kind::Stop:
        if (v.state == S::Paused) v.state = S::Off;
        else if (v.state != S::Off) v.state = S::Stopping;
        break;
      case Command::Kind::Set:
        v.pitch = Pitch(c.pitch);
        if (v.state == S::Playing) v.target = Gain(c.volume);
        break;
      case Command::Kind::OneShot:
        break;
    }
  }

  // Adds `frames` of the voice into `mix`, advancing it; ends it at its clip's end or when a
  // pause or stop has faded it out.
  void MixVoice(Voice& v, float* mix, int frames) const {
    using S = Voice::State;
    if (v.state == S::Off || v.state == S::Paused || !v.data || v.length == 0) return;
    const double step = v.pitch * rateRatio_;
    const double length = v.length;
    const float target = (v.state == S::Pausing || v.state == S::Stopping) ? 0.0f : v.target;
    for (int i = 0; i < frames; ++i) {
      if (v.pos >= length) {
        if (!v.loop) {
          v.state = S::Off;
          return;
        }
        v.pos = std::fmod(v.pos, length);
      }
      const auto at = static_cast<std::uint32_t>(v.pos);
      const float frac = static_cast<float>(v.pos - at);
      const float a = v.data[at];
      // The sample after the last is the first again when looping, so the seam is smooth.
      const float b = at + 1 < v.length ? v.data[at + 1] : v.loop ? v.data[0] : 0.0f;
      if (v.gain < target) v.gain = std::min(target, v.gain + rampStep_);
      else if (v.gain > target) v.gain = std::max(target, v.gain - rampStep_);
      mix[i] += (a + (b - a) * frac) * v.gain;
      v.pos += step;
      if (target == 0.0f && v.gain == 0.0f && v.state != S::Playing) {
        v.state = v.state == S::Pausing ? S::Paused : S::Off;
        return;
      }
    }
  }

  void Render(Uint8* stream, int bytes) {
    Drain();
    const int channels = std::max(1, format_.channels);
    const int bytesPerSample = bytesPerSample_;
    const int totalFrames = bytes / (bytesPerSample * channels);
    float mix[kChunk];
    for (int done = 0; done < totalFrames; done += kChunk) {
      const int frames = std::min(kChunk, totalFrames - done);
      std::fill(mix, mix + frames, 0.0f);
      for (Voice& v : sources_) MixVoice(v, mix, frames);
      for (Voice& v : oneShots_) MixVoice(v, mix, frames);
      Uint8* out = stream + static_cast<std::size_t>(done) * channels * bytesPerSample;
      for (int i = 0; i < frames; ++i) {
        const float s = std::clamp(SoftLimit(mix[i]), -1.0f, 1.0f);
        // Mono clips: the same signal on the front pair, nothing on any further channel.
        for (int ch = 0; ch < channels; ++ch) Write(out, (i * channels + ch), ch < 2 ? s : 0.0f);
      }
    }
    // A partial frame at the end, should SDL ever ask for one, is silence.
    const int written = totalFrames * bytesPerSample * channels;
    if (written < bytes)
      std::memset(stream + written, format_.sample == AudioDeviceFormat::Sample::UInt8 ? 0x80 : 0, bytes - written);
  }

  void Write(Uint8* out, int index, float s) const {
    switch (format_.sample) {
      case AudioDeviceFormat::Sample::Float32: {
        std::memcpy(out + index * 4, &s, 4);
        break;
      }
      case AudioDeviceFormat::Sample::Int16: {
        const auto v = static_cast<Sint16>(std::lround(s * 32767.0f));
        std::memcpy(out + index * 2, &v, 2);
        break;
      }
      case AudioDeviceFormat::Sample::Int32: {
        const auto v = static_cast<Sint32>(std::llround(static_cast<double>(s) * 2147483647.0));
        std::memcpy(out + index * 4, &v, 4);
        break;
      }
      case AudioDeviceFormat::Sample::UInt8:
        out[index] = static_cast<Uint8>(std::lround(128.0f + s * 127.0f));
        break;
    }
  }

  ClipSynthesizer synthesize_;
  std::atomic<bool> stop_{false};  // the back end is closing: syntheses give up
  bool leftToExit_ = false;        // LeaveDeviceToExit: the device stays open, paused
  // Clips being made on worker threads (main thread only); a destroyed future waits for its
  // worker, so closing never leaves one running.
  std::unordered_map<std::string, std::future<std::vector<float>>> preparing_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  AudioDeviceFormat format_;
  int bytesPerSample_ = 4;
  double rateRatio_ = 1.0;  // clip samples per device frame at pitch 1
  float rampStep_ = 1.0f;   // gain change per device frame while fading

  // Main thread only.
  std::unordered_map<std::string, std::shared_ptr<const std::vector<float>>> clips_;
  std::unordered_map<const AudioSource*, int> slots_;
  std::array<const AudioSource*, kSourceVoices> owners_{};
  int nextSteal_ = 0;
  long long dropped_ = 0;

  // The queue: the main thread writes at head_, the audio thread reads at tail_.
  std::array<Command, kQueueSize> queue_{};
  std::atomic<std::uint32_t> head_{0}, tail_{0};

  // Audio thread only (after the device starts).
  std::array<Voice, kSourceVoices> sources_{};
  std::array<Voice, kOneShotVoices> oneShots_{};
  std::uint64_t starts_ = 0;
};

}  // namespace

std::unique_ptr<SdlAudio> OpenSdlAudio(ClipSynthesizer synthesize, std::string& error) {
  OpenedAudio opened = StartOpeningSdlAudio(std::move(synthesize)).get();
  error = std::move(opened.error);
  return std::move(opened.audio);
}

std::future<OpenedAudio> StartOpeningSdlAudio(ClipSynthesizer synthesize, std::vector<AudioClip> prepare) {
  auto audio = std::make_unique<SdlAudioImpl>(std::move(synthesize));
  OpenedAudio failed;
  if (!audio->Start(failed.error)) {
    std::promise<OpenedAudio> done;
    done.set_value(std::move(failed));
    return done.get_future();
  }
  return std::async(std::launch::async, [audio = std::move(audio), prepare = std::move(prepare)]() mutable {
    OpenedAudio opened;
    if (!audio->Open(opened.error)) return opened;
    // Before the future hands the back end over, so it is still this thread's alone.
    for (const AudioClip& clip : prepare) audio->Prepare(clip);
    opened.audio = std::move(audio);
    return opened;
  });
}

}  // namespace rt
