// What the player hears: the synthesized clips, the SDL mixer through SDL's disk driver (which
// writes the mixed samples to a file in about real time), and the real game scene playing
// through it. Also when a source counts as playing, and the silent fallback.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "content/SoundSynth.hpp"
#include "content/Sounds.hpp"
#include "menus/UI_Control.hpp"
#include "platform/audio.hpp"
#include "platform/audio_sdl.hpp"
#include "platform/scene.hpp"
#include "run/MainCamera.hpp"
#include "run/Sound_Control.hpp"
#include "support/run_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr int kRate = rt::AudioBackend::kSampleRate;
using Samples = std::vector<float>;

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

double Rms(const float* x, std::size_t n) {
  double e = 0.0;
  for (std::size_t i = 0; i < n; ++i) e += static_cast<double>(x[i]) * x[i];
  return n ? std::sqrt(e / n) : 0.0;
}
double Rms(const Samples& x) { return Rms(x.data(), x.size()); }
float Peak(const Samples& x) {
  float p = 0.0f;
  for (float v : x) p = std::max(p, std::abs(v));
  return p;
}
// Sign changes per second / 2: the frequency of a tone, the brightness of a noise.
double ZeroCrossingHz(const float* x, std::size_t n) {
  int crossings = 0;
  for (std::size_t i = 1; i < n; ++i) crossings += (x[i - 1] < 0.0f) != (x[i] < 0.0f);
  return n > 1 ? crossings * 0.5 * kRate / static_cast<double>(n) : 0.0;
}

// The best normalized cross-correlation of `ref` against any stretch of `x`, and where.
struct Match {
  double correlation = 0.0;
  std::size_t at = 0;
};
Match FindIn(const Samples& x, const Samples& ref) {
  Match best;
  if (ref.empty() || x.size() < ref.size()) return best;
  const double refNorm = std::sqrt(Rms(ref) * Rms(ref) * ref.size());
  double window = 0.0;  // energy of x[lag, lag + m)
  for (std::size_t i = 0; i < ref.size(); ++i) window += static_cast<double>(x[i]) * x[i];
  for (std::size_t lag = 0; lag + ref.size() <= x.size(); ++lag) {
    if (window > 1e-6) {
      float dot = 0.0f;
      for (std::size_t i = 0; i < ref.size(); ++i) dot += x[lag + i] * ref[i];
      const double c = dot / (std::sqrt(window) * refNorm);
      if (c > best.correlation) best = {c, lag};
    }
    if (lag + ref.size() < x.size())
      window += static_cast<double>(x[lag + ref.size()]) * x[lag + ref.size()] - static_cast<double>(x[lag]) * x[lag];
  }
  return best;
}

// ---- The clips ----

// Every clip of the game, with what makes it itself: its brightness (zero-crossing rate, Hz)
// and the peak it is made to.
struct ClipCase {
  std::shared_ptr<const rt::AudioClip> (*clip)();
  double brightLo, brightHi;
  float peakLo, peakHi;
  bool loops = false;
};
const ClipCase kClips[] = {
    {content::MusicClip, 200, 700, 0.2f, 0.4f, true},    // calm and quiet: pads, bass, melody
    {content::CrashClip, 150, 700, 0.7f, 0.9f},          // a low thud under noise
    {content::Chirp1Clip, 1500, 2300, 0.7f, 0.9f},       // a bright squeak
    {content::Chirp2Clip, 850, 1400, 0.7f, 0.9f},        // a lower squeal
    {content::RewardClip, 700, 1400, 0.6f, 0.9f},        // arpeggio from C5 up
    {content::SpareClip, 350, 800, 0.4f, 0.8f},          // a soft pop around 600 Hz
    {content::SlowDownClip, 300, 900, 0.5f, 0.9f},       // falling from 880 to 220 Hz
    {content::ButtonClip, 500, 2500, 0.4f, 0.8f},        // a tick
    {content::FreeBayClip, 750, 1300, 0.5f, 0.9f},       // G5 then C6
    {content::SkidClip, 1000, 2600, 0.5f, 0.9f},         // hiss and squeal
};

TEST(SoundSynthTest, EveryClipIsItsLengthAudibleUnclippedAndItsOwn) {
  std::vector<Samples> made;
  for (const ClipCase& c : kClips) {
    const auto clip = c.clip();
    SCOPED_TRACE(clip->name);
    const Samples s = content::SynthesizeClip(*clip);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(std::lround(clip->lengthSeconds * kRate)));
    for (float v : s) ASSERT_TRUE(std::isfinite(v));
    EXPECT_GE(Peak(s), c.peakLo);
    EXPECT_LE(Peak(s), c.peakHi);  // headroom: never near full scale
    EXPECT_GT(Rms(s), 0.03);
    const double bright = ZeroCrossingHz(s.data(), s.size());
    EXPECT_GE(bright, c.brightLo);
    EXPECT_LE(bright, c.brightHi);
    EXPECT_EQ(s, content::SynthesizeClip(*clip)) << "the same every time";
    if (c.loops) {
      // Seamless: the step from the last sample round to the first is no bigger than the
      // biggest step within the clip, and it does not fade at either end.
      float step = 0.0f;
      for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
      EXPECT_LE(std::abs(s.front() - s.back()), step);
      const std::size_t half = kRate / 2;
      EXPECT_NEAR(Rms(s.data(), half) / Rms(s), 1.0, 0.5);
      EXPECT_NEAR(Rms(s.data() + s.size() - half, half) / Rms(s), 1.0, 0.5);
    } else {
      EXPECT_LT(std::abs(s.back()), 1e-3f) << "ends at silence";
    }
    // Not a copy of another clip: weakly correlated with each over their common length.
    for (const Samples& other : made) {
      const std::size_t n = std::min(s.size(), other.size());
      double dot = 0.0;
      for (std::size_t i = 0; i < n; ++i) dot += static_cast<double>(s[i]) * other[i];
      EXPECT_LT(std::abs(dot) / (Rms(s.data(), n) * Rms(other.data(), n) * n + 1e-12), 0.5);
    }
    made.push_back(s);
  }
  EXPECT_TRUE(content::SynthesizeSound("no such sound", 1.0f).empty());
}

// ---- When a source counts as playing (game time, on the silent back end) ----

class SourceTest : public ::testing::Test {
 protected:
  rt::AudioSource& Source(float seconds, float pitch, bool loop) {
    rt::AudioSource& s = scene.CreateObject("Source").AddComponent<rt::AudioSource>();
    s.clip = std::make_shared<rt::AudioClip>(rt::AudioClip{"clip", {}, seconds});
    s.pitch = pitch;
    s.loop = loop;
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(0.02f);
  }
  TempDir dir;
  rt::Scene scene{rt::SceneConfig{dir.path(), 3}};
};

TEST_F(SourceTest, ANonLoopingSourceStopsPlayingWhenItsClipEndsAtItsPitch) {
  const struct {
    const char* name;
    float seconds, pitch;
    bool loop;
    int lastPlayingFrame;  // frames of 20 ms; -1: plays on and on
  } cases[] = {
      {"half a second", 0.5f, 1.0f, false, 24},
      {"half speed lasts twice as long", 0.5f, 0.5f, false, 49},
      {"the skid at top speed", 1.5f, 1.0f, false, 74},
      {"a loop plays on", 0.5f, 1.0f, true, -1},
      {"no known length plays on", 0.0f, 1.0f, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rt::AudioSource& s = Source(c.seconds, c.pitch, c.loop);
    s.Play();
    if (c.lastPlayingFrame < 0) {
      Frames(300);
      EXPECT_TRUE(s.isPlaying());
    } else {
      Frames(c.lastPlayingFrame);
      EXPECT_TRUE(s.isPlaying());
      Frames(2);
      EXPECT_FALSE(s.isPlaying());
    }
    s.Stop();
  }
}

TEST_F(SourceTest, PauseKeepsThePlacePlayResumesAndPitchChangesCountFromThen) {
  rt::AudioSource& s = Source(0.5f, 1.0f, false);
  std::vector<rt::AudioEvent>& log = scene.nullAudio()->log;
  s.Play();
  Frames(10);  // 0.2 s in
  s.Pause();
  Frames(100);
  EXPECT_FALSE(s.isPlaying());
  s.Pause();  // still paused at 0.2 s
  s.Play();   // resumes: 0.3 s are left
  Frames(14);
  EXPECT_TRUE(s.isPlaying());
  Frames(2);
  EXPECT_FALSE(s.isPlaying());
  // After the end, Play starts over.
  s.Play();
  Frames(24);
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  using K = rt::AudioEvent::Kind;
  const K kinds[] = {K::Play, K::Pause, K::Pause, K::Play, K::Play, K::Stop};
  ASSERT_EQ(log.size(), std::size(kinds));  // the silent log holds exactly what was asked
  for (std::size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i].kind, kinds[i]) << i;

  // Half of a one-second clip at pitch 1, then the rest twice as fast: 0.25 s more.
  rt::AudioSource& t = Source(1.0f, 1.0f, false);
  t.Play();
  Frames(25);
  t.SetPitch(2.0f);
  EXPECT_EQ(log.size(), std::size(kinds) + 1) << "a pitch change is not an event";
  Frames(11);
  EXPECT_TRUE(t.isPlaying());
  Frames(2);
  EXPECT_FALSE(t.isPlaying());
}

// ---- The mixer, heard through SDL's disk driver ----

// Opens the mixer on the disk driver and reads back what it wrote, as mono.
class DiskAudio {
 public:
  DiskAudio() : file_(dir_.path() + "/mix.raw") {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  std::unique_ptr<rt::SdlAudio> Open() {
    std::string error;
    auto audio = rt::OpenSdlAudio(content::SynthesizeClipUntil, error);
    EXPECT_NE(audio, nullptr) << error;
    if (audio) format_ = audio->format();
    return audio;
  }
  // The same through the worker that opens the device and starts making `prepare`.
  std::unique_ptr<rt::SdlAudio> OpenOnWorker(std::vector<rt::AudioClip> prepare) {
    rt::OpenedAudio opened = rt::StartOpeningSdlAudio(content::SynthesizeClipUntil, std::move(prepare)).get();
    EXPECT_NE(opened.audio, nullptr) << opened.error;
    if (opened.audio) format_ = opened.audio->format();
    return std::move(opened.audio);
  }
  // Once the back end is gone (its device closed), the first channel of what it played.
  Samples Read() const {
    std::ifstream in(file_, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    using S = rt::AudioDeviceFormat::Sample;
    const std::size_t width = format_.sample == S::Int16 ? 2 : format_.sample == S::UInt8 ? 1 : 4;
    const std::size_t frame = width * static_cast<std::size_t>(std::max(1, format_.channels));
    Samples out(bytes.size() / frame);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const char* p = bytes.data() + i * frame;
      switch (format_.sample) {
        case S::Float32: std::memcpy(&out[i], p, 4); break;
        case S::Int16: {
          std::int16_t v;
          std::memcpy(&v, p, 2);
          out[i] = v / 32767.0f;
          break;
        }
        case S::Int32: {
          std::int32_t v;
          std::memcpy(&v, p, 4);
          out[i] = static_cast<float>(v / 2147483647.0);
          break;
        }
        case S::UInt8: out[i] = (static_cast<unsigned char>(*p) - 128) / 127.0f; break;
      }
    }
    return out;
  }
  const rt::AudioDeviceFormat& format() const { return format_; }

 private:
  TempDir dir_;
  std::string file_;
  rt::AudioDeviceFormat format_;
};

Samples Scaled(Samples s, float g) {
  for (float& v : s) v *= g;
  return s;
}

TEST(SdlAudioTest, SilentUntilAskedThenTheChirpAsSynthesized) {
  TempDir dir;
  rt::Scene scene{rt::SceneConfig{dir.path(), 1}};
  rt::AudioSource& source = scene.CreateObject("Sound_Audio").AddComponent<rt::AudioSource>();
  DiskAudio disk;
  scene.SetAudio(disk.Open());
  ASSERT_EQ(scene.nullAudio(), nullptr);
  EXPECT_EQ(disk.format().driver, "disk");
  ASSERT_EQ(disk.format().frequency, kRate);
  Sleep(0.3);
  source.PlayOneShot(content::Chirp1Clip(), 0.45f);
  Sleep(0.6);
  scene.SetAudio(std::make_unique<rt::NullAudio>());  // closes the device

  const Samples heard = disk.Read();
  ASSERT_GT(heard.size(), static_cast<std::size_t>(0.6 * kRate)) << "the driver writes in about real time";
  const Samples chirp = Scaled(content::SynthesizeClip(*content::Chirp1Clip()), 0.45f);
  const Match m = FindIn(heard, chirp);
  EXPECT_GT(m.correlation, 0.999);
  EXPECT_GT(m.at, static_cast<std::size_t>(0.15 * kRate));
  ASSERT_LE(m.at + chirp.size(), heard.size()) << "the chirp was heard to its end";
  // At the volume asked: the source's 1 × the one-shot's 0.45.
  EXPECT_NEAR(Rms(heard.data() + m.at, chirp.size()) / Rms(chirp), 1.0, 0.01);
  // Nothing at all before it, nor after.
  EXPECT_EQ(Peak(Samples(heard.begin(), heard.begin() + m.at)), 0.0f);
  EXPECT_LT(Peak(Samples(heard.begin() + m.at + chirp.size(), heard.end())), 1e-3f);
}

// A test tone: a sine at 500 Hz of amplitude 0.25, or a flat level of 0.2, with 5 ms ramps.
std::shared_ptr<const rt::AudioClip> TestClip(const char* name, float seconds, bool flat) {
  const std::size_t n = static_cast<std::size_t>(seconds * kRate), ramp = kRate / 200;
  Samples s(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float edge = std::min({1.0f, static_cast<float>(i) / ramp, static_cast<float>(n - 1 - i) / ramp});
    s[i] = edge * (flat ? 0.2f : 0.25f * static_cast<float>(std::sin(2.0 * M_PI * 500.0 * i / kRate)));
  }
  return std::make_shared<rt::AudioClip>(rt::AudioClip{name, std::move(s), seconds});
}

// What a recording sounds like in 10 ms windows.
struct Heard {
  double seconds = 0.0;   // windows above a whisper (RMS 0.02)
  double longestGap = 0.0;  // the longest quiet between the first and last of them
  bool atTheEnd = false;  // still sounding when the device closed
  float peak = 0.0f;
  double hz = 0.0;        // tone frequency over the sounding windows
};
Heard Listen(const Samples& x) {
  Heard h;
  const std::size_t w = kRate / 100, windows = x.size() / w;
  std::vector<double> level(windows);
  double loudest = 0.0;
  for (std::size_t k = 0; k < windows; ++k) loudest = std::max(loudest, level[k] = Rms(x.data() + k * w, w));
  Samples steady;  // the windows at full level: no fade or edge in them to skew the pitch
  std::size_t quiet = 0;
  bool started = false;
  for (std::size_t k = 0; k < windows; ++k) {
    const bool on = level[k] > 0.02;
    if (on) {
      h.seconds += 0.01;
      if (started) h.longestGap = std::max(h.longestGap, quiet * 0.01);
      started = true;
      quiet = 0;
      if (level[k] > 0.95 * loudest) steady.insert(steady.end(), x.begin() + k * w, x.begin() + (k + 1) * w);
    } else {
      ++quiet;
    }
    h.atTheEnd = on;
  }
  h.peak = Peak(x);
  h.hz = ZeroCrossingHz(steady.data(), steady.size());
  return h;
}

TEST(SdlAudioTest, VoicesPlayPauseResumeStopLoopAtTheirPitchAndVolume) {
  using Script = std::function<void(rt::AudioSource&)>;
  const struct {
    const char* name;
    float seconds;
    bool flat, loop;
    float pitch, volume;
    Script script;
    double soundLo, soundHi;  // seconds heard
    float peak;               // 0: not checked
    double hz;                // 0: not checked
    double gapAtLeast;        // a pause's silence in the middle
    bool atTheEnd;
  } cases[] = {
      {"plays its clip once", 0.3f, false, false, 1.0f, 1.0f, [](rt::AudioSource& s) { s.Play(); Sleep(0.6); },
       0.28, 0.32, 0.25f, 500, 0, false},
      {"pitch 2: an octave up, twice as fast", 0.3f, false, false, 2.0f, 1.0f, [](rt::AudioSource& s) { s.Play(); Sleep(0.5); },
       0.13, 0.17, 0.25f, 1000, 0, false},
      {"pitch 0.5: an octave down, twice as long", 0.3f, false, false, 0.5f, 1.0f,
       [](rt::AudioSource& s) { s.Play(); Sleep(0.9); }, 0.58, 0.62, 0.25f, 250, 0, false},
      {"volume 0.5 halves it", 0.3f, false, false, 1.0f, 0.5f, [](rt::AudioSource& s) { s.Play(); Sleep(0.6); },
       0.28, 0.32, 0.125f, 500, 0, false},
      {"a loop plays on past its clip", 0.1f, false, true, 1.0f, 1.0f, [](rt::AudioSource& s) { s.Play(); Sleep(0.6); },
       0.45, 10.0, 0.25f, 500, 0, true},
      {"stop cuts it short", 1.0f, false, false, 1.0f, 1.0f,
       [](rt::AudioSource& s) { s.Play(); Sleep(0.15); s.Stop(); Sleep(0.4); }, 0.05, 0.6, 0.25f, 500, 0, false},
      {"pause holds it, play resumes it", 0.3f, false, false, 1.0f, 1.0f,
       [](rt::AudioSource& s) { s.Play(); Sleep(0.1); s.Pause(); Sleep(0.35); s.Play(); Sleep(0.6); }, 0.27, 0.34, 0.25f, 500,
       0.2, false},
      {"play while playing starts over", 0.3f, false, false, 1.0f, 1.0f,
       [](rt::AudioSource& s) { s.Play(); Sleep(0.12); s.Play(); Sleep(0.6); }, 0.34, 0.55, 0.25f, 500, 0, false},
      {"one-shots overlap and add up", 0.3f, true, false, 1.0f, 1.0f,
       [](rt::AudioSource& s) { s.PlayOneShot(s.clip); s.PlayOneShot(s.clip, 0.5f); Sleep(0.6); }, 0.28, 0.34, 0.3f, 0, 0,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    rt::Scene scene{rt::SceneConfig{dir.path(), 1}};
    rt::AudioSource& source = scene.CreateObject("Source").AddComponent<rt::AudioSource>();
    source.clip = TestClip("tone", c.seconds, c.flat);
    source.loop = c.loop;
    source.pitch = c.pitch;
    source.volume = c.volume;
    DiskAudio disk;
    scene.SetAudio(disk.Open());
    c.script(source);
    scene.SetAudio(std::make_unique<rt::NullAudio>());
    const Heard h = Listen(disk.Read());
    EXPECT_GE(h.seconds, c.soundLo);
    EXPECT_LE(h.seconds, c.soundHi);
    if (c.peak > 0.0f) {
      EXPECT_NEAR(h.peak, c.peak, 0.01f);
    }
    if (c.hz > 0.0) {
      EXPECT_NEAR(h.hz, c.hz, 0.05 * c.hz);
    }
    if (c.gapAtLeast > 0.0) {
      EXPECT_GE(h.longestGap, c.gapAtLeast);
    } else {
      EXPECT_LT(h.longestGap, 0.02);
    }
    EXPECT_EQ(h.atTheEnd, c.atTheEnd);
  }
}

// The device opened on a worker, the music made there from the start: its first play is the
// music as synthesized.
TEST(SdlAudioTest, OpenedOnAWorkerItPlaysTheMusicPreparedThere) {
  TempDir dir;
  rt::Scene scene{rt::SceneConfig{dir.path(), 1}};
  rt::AudioSource& music = scene.CreateObject("Music_Audio").AddComponent<rt::AudioSource>();
  music.clip = content::MusicClip();
  DiskAudio disk;
  std::unique_ptr<rt::SdlAudio> audio = disk.OpenOnWorker({*content::MusicClip()});
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->format().driver, "disk");
  scene.SetAudio(std::move(audio));
  music.Play();
  Sleep(0.5);
  scene.SetAudio(std::make_unique<rt::NullAudio>());  // closes the device

  const Samples heard = disk.Read();
  const Samples made = content::SynthesizeClip(*content::MusicClip());
  ASSERT_GT(made.size(), static_cast<std::size_t>(kRate / 5));
  const Samples opening02(made.begin(), made.begin() + kRate / 5);  // its first 0.2 s
  EXPECT_GT(FindIn(heard, opening02).correlation, 0.95);
}

// A back end closing, or left to the process's exit, while the music is still being made
// stops the synthesis instead of waiting for it (a clip this long takes seconds to make).
TEST(SdlAudioTest, ClosingWhileTheMusicIsMadeStopsItsSynthesis) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const bool leftToExit : {false, true}) {
    SCOPED_TRACE(leftToExit ? "left to the exit" : "closed");
    std::atomic<bool> started{false}, stopped{false};
    auto synthesize = [&](const rt::AudioClip& clip, const std::atomic<bool>& stop) {
      started = true;
      Samples s = content::SynthesizeClipUntil(clip, stop);
      stopped = stop.load();
      return s;
    };
    rt::AudioClip longMusic = *content::MusicClip();
    longMusic.lengthSeconds = 600.0f;
    std::string error;
    std::unique_ptr<rt::SdlAudio> audio = rt::OpenSdlAudio(synthesize, error);
    ASSERT_NE(audio, nullptr) << error;
    audio->Prepare(longMusic);
    while (!started) Sleep(0.001);
    if (leftToExit) audio->LeaveDeviceToExit();
    // Returns once the worker has given up. (Left to the exit, the dummy device stays open
    // for the rest of this process: ctest runs every case in its own.)
    audio.reset();
    EXPECT_TRUE(stopped);
  }
  // A synthesis stopped before it starts gives no samples; without a stop, the music itself.
  const std::atomic<bool> stop{true};
  EXPECT_TRUE(content::SynthesizeClipUntil(*content::MusicClip(), stop).empty());
  const std::atomic<bool> go{false};
  EXPECT_EQ(content::SynthesizeClipUntil(*content::MusicClip(), go), content::SynthesizeClip(*content::MusicClip()));
}

// ---- The game ----

class GameAudioTest : public RunFixture {};

TEST_F(GameAudioTest, NoDeviceGivesAReasonAndTheGameCarriesOnSilent) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  std::string error;
  std::unique_ptr<rt::AudioBackend> audio = rt::OpenSdlAudio(content::SynthesizeClipUntil, error);
  EXPECT_EQ(audio, nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  std::printf("no device: %s\n", error.c_str());

  Build();
  if (audio) scene->SetAudio(std::move(audio));  // as the app does: only a device that opened
  Frames(50);
  ASSERT_NE(scene->nullAudio(), nullptr);
  ASSERT_FALSE(scene->nullAudio()->log.empty());
  EXPECT_EQ(scene->nullAudio()->log[0].source, "Music_Audio");
  EXPECT_TRUE(game.sound->Music_Audio->isPlaying());

  // The failure left nothing behind: a device that exists opens afterwards.
  DiskAudio disk;
  EXPECT_NE(disk.Open(), nullptr);
}

TEST_F(GameAudioTest, AParkingIsHeardAsItsChirpOverTheMusic) {
  DiskAudio disk;
  Build();
  scene->SetAudio(disk.Open());
  ASSERT_EQ(scene->nullAudio(), nullptr);
  Frames(1);  // the boot starts the music
  game.uiControl->SplashStartPanel_OnClick();
  bot = std::make_unique<Autopilot>(*scene, *game.mainCamera, *game.fishObject, 0.0f, 99);
  LayOut(0);
  ASSERT_TRUE(PlayUntilParkings(1));
  Sleep(0.6);
  scene->SetAudio(std::make_unique<rt::NullAudio>());

  const Samples heard = disk.Read();
  // Either chirp, at the cue's volume 0.45, stands out of the quiet music.
  Match best;
  std::size_t length = 0;
  for (const auto& clip : {content::Chirp1Clip(), content::Chirp2Clip()}) {
    const Samples chirp = Scaled(content::SynthesizeClip(*clip), 0.45f);
    const Match m = FindIn(heard, chirp);
    if (m.correlation > best.correlation) {
      best = m;
      length = chirp.size();
    }
  }
  EXPECT_GT(best.correlation, 0.9);
  // The music goes on after it: audible, and quieter than the chirp was.
  const std::size_t after = best.at + length;
  ASSERT_GT(heard.size(), after + kRate / 10);
  const double music = Rms(heard.data() + after, heard.size() - after);
  EXPECT_GT(music, 0.01);
  EXPECT_LT(music, 0.5 * Rms(heard.data() + best.at, length));
}

}  // namespace
