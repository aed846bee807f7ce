// Synthesis of the game's clips: table oscillators, seeded noise, a state-variable filter and
// simple envelopes. Frequencies in hertz, times in seconds, amplitudes linear (1 = full scale).
#include "content/SoundSynth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace content {
namespace {

constexpr int kRate = rt::AudioBackend::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One sine period in 4096 steps (plus a guard point) with linear interpolation between them:
// the error is below 1e-7, far under what 16-bit output resolves, at a few times the speed of
// std::sin, which keeps the 16 s music loop cheap to make.
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;
const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    return t;
  }();
  return table;
}

// The sine of a 32-bit phase (a full turn is 2^32): phases wrap by unsigned overflow, so a
// partial's phase is simply a multiple of the fundamental's.
const float* const kSine = SineTable().data();
inline float Sine(std::uint32_t phase) {
  const float* t = kSine;
  const std::uint32_t i = phase >> (32 - kTableBits);
  const float frac = static_cast<float>(phase & ((1u << (32 - kTableBits)) - 1)) * (1.0f / (1u << (32 - kTableBits)));
  return t[i] + (t[i + 1] - t[i]) * frac;
}

// Phase step per sample for a frequency in hertz.
inline std::uint32_t Step(double hz) {
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(hz * 4294967296.0 / kRate));
}

double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Seeded white noise in [-1, 1): a 32-bit xorshift, so every run hears the same hiss.
struct Noise {
  std::uint32_t s;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) * (2.0f / 4294967296.0f) - 1.0f;
  }
};

// Chamberlin state-variable filter: low-pass and band-pass outputs of one resonator.
// `damping` is 1/Q (2 = no resonance, small = ringing).
struct Svf {
  float low = 0.0f, band = 0.0f;
  void Run(float in, float hz, float damping) {
    const float f = 2.0f * static_cast<float>(std::sin(std::numbers::pi * std::min(hz, kRate / 6.0f) / kRate));
    low += f * band;
    const float high = in - low - damping * band;
    band += f * high;
  }
};

// 0 → 1 along half a cosine over `len` seconds: a click-free fade. (The cosine is the sine a
// quarter turn on, from the table.)
inline float Smooth(float x, float len) {
  if (x <= 0.0f) return 0.0f;
  if (x >= len) return 1.0f;
  const double turns = 0.25 + 0.5 * x / len;
  return 0.5f - 0.5f * Sine(static_cast<std::uint32_t>(turns * 4294967296.0));
}

std::size_t Samples(float seconds) { return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * kRate)); }

// Scales to the given peak and fades the last `fade` seconds to silence, so a clip cut short
// or looped never ends on a step.
void Finish(std::vector<float>& out, float peak, float fade = 0.01f) {
  float max = 0.0f;
  for (float v : out) max = std::max(max, std::abs(v));
  if (max > 0.0f) {
    const float g = peak / max;
    for (float& v : out) v *= g;
  }
  const std::size_t n = std::min(out.size(), Samples(fade));
  for (std::size_t i = 0; i < n; ++i) out[out.size() - 1 - i] *= Smooth(static_cast<float>(i) / kRate, fade);
}

// A struck bell-like tone added into `out` from `start`: partials at the given frequency
// ratios and levels, each decaying with time constant tau / ratio (upper partials die first).
struct Partial {
  float ratio, level;
};
void AddBell(std::vector<float>& out, double start, double hz, float amp, float tau, std::initializer_list<Partial> partials) {
  const std::size_t from = Samples(static_cast<float>(start));
  const std::size_t len = std::min(out.size() - std::min(out.size(), from), Samples(tau * 7.0f));
  for (const Partial& p : partials) {
    const std::uint32_t step = Step(hz * p.ratio);
    const float k = std::exp(-1.0f / (tau / std::sqrt(p.ratio) * kRate));
    float env = amp * p.level;
    std::uint32_t phase = 0;
    for (std::size_t i = 0; i < len; ++i) {
      const float attack = i < 132 ? i / 132.0f : 1.0f;  // 3 ms, so the strike does not click
      out[from + i] += Sine(phase) * env * attack;
      phase += step;
      env *= k;
    }
  }
}

// Noise burst, low thud and a little metal clank, over in about 0.8 s.
std::vector<float> Crash(std::size_t n) {
  std::vector<float> out(n, 0.0f);
  Noise noise{0x2545F491u};
  Svf body, rattle;
  std::uint32_t thud = 0, c1 = 0, c2 = 0, c3 = 0;
  double thudHz = 120.0;
  float envNoise = 1.0f, envThud = 1.0f, envClank = 1.0f;
  const float kNoise = std::exp(-1.0f / (0.16f * kRate));
  const float kThud = std::exp(-1.0f / (0.18f * kRate));
  const float kClank = std::exp(-1.0f / (0.12f * kRate));
  const double kThudDrop = std::exp(std::log(40.0 / 120.0) / (0.25 * kRate));  // 120 → 40 Hz in 0.25 s
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float attack = Smooth(t, 0.0015f);
    // The body of the noise darkens from 5 kHz to 600 Hz as the impact settles.
    const float cutoff = 600.0f + 4400.0f * std::exp(-t / 0.12f);
    const float w = noise.Next();
    body.Run(w, cutoff, 1.2f);
    // Debris: bright rattles at a few moments after the hit.
    float debris = 0.0f;
    for (float at : {0.11f, 0.21f, 0.34f}) {
      const float d = t - at;
      if (d >= 0.0f && d < 0.09f) debris += Smooth(d, 0.002f) * std::exp(-d / 0.025f) * 0.35f;
    }
    rattle.Run(w, 3200.0f, 0.6f);
    out[i] = attack * (body.low * envNoise * 0.8f + rattle.band * debris +
                       Sine(thud) * envThud * 0.9f +
                       (Sine(c1) * 0.12f + Sine(c2) * 0.09f + Sine(c3) * 0.06f) * envClank);
    thud += Step(thudHz);
    if (thudHz > 40.0) thudHz *= kThudDrop;
    c1 += Step(320.0);
    c2 += Step(757.0);
    c3 += Step(1243.0);
    envNoise *= kNoise;
    envThud *= kThud;
    envClank *= kClank;
  }
  Finish(out, 0.85f, 0.05f);
  return out;
}

// A tyre squeal: a tone around `hz` with a fast wobble, its harmonics and some road hiss.
struct Squeal {
  float hzStart, hzEnd;    // the glide, exponential
  float bend;              // extra rise at mid-clip, as a fraction of the pitch
  float wobbleHz, wobble;  // the rubber's judder: rate and depth (fraction of the pitch)
  float second, third;     // harmonic levels
  float hiss, hissHz;      // noise level and its band centre
  float attack, release;   // seconds
  float sag;               // how much the level falls over the clip (0 = steady)
  std::uint32_t seed;
};
std::vector<float> Chirp(std::size_t n, const Squeal& s) {
  std::vector<float> out(n, 0.0f);
  const float total = static_cast<float>(n) / kRate;
  Noise noise{s.seed};
  Svf band;
  std::uint32_t phase = 0, wob = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float u = total > 0.0f ? t / total : 0.0f;
    const float hz = s.hzStart * std::pow(s.hzEnd / s.hzStart, u) *
                     (1.0f + s.bend * static_cast<float>(std::sin(std::numbers::pi * u))) * (1.0f + s.wobble * Sine(wob));
    band.Run(noise.Next(), s.hissHz, 0.5f);
    const float tone = Sine(phase) + s.second * Sine(2 * phase) + s.third * Sine(3 * phase);
    const float env = Smooth(t, s.attack) * Smooth(total - t, s.release) * (1.0f - s.sag * u);
    out[i] = env * (tone + s.hiss * band.band);
    phase += Step(hz);
    wob += Step(s.wobbleHz);
  }
  Finish(out, 0.8f);
  return out;
}

// A bright rising arpeggio: C5 E5 G5 C6 and a high E6 sparkle.
std::vector<float> Reward(std::size_t n) {
  std::vector<float> out(n, 0.0f);
  const double notes[] = {72, 76, 79, 84, 88};
  for (int k = 0; k < 5; ++k)
    AddBell(out, 0.075 * k, MidiHz(notes[k]), k == 4 ? 0.45f : 1.0f, k >= 3 ? 0.42f : 0.22f,
            {{1.0f, 1.0f}, {2.0f, 0.35f}, {3.0f, 0.12f}});
  Finish(out, 0.75f, 0.08f);
  return out;
}

// A soft "bloop": a sine sweeping up from 260 to 620 Hz in 35 ms, dying in a tenth of a second.
std::vector<float> Pop(std::size_t n) {
  std::vector<float> out(n, 0.0f);
  Noise noise{0x9E3779B9u};
  Svf soft;
  std::uint32_t phase = 0;
  float env = 1.0f;
  const float k = std::exp(-1.0f / (0.07f * kRate));
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float hz = 260.0f + 360.0f * Smooth(t, 0.035f);
    soft.Run(noise.Next(), 900.0f, 1.4f);
    const float puff = t < 0.006f ? soft.low * (1.0f - t / 0.006f) * 0.5f : 0.0f;  // the lips of the pop
    out[i] = Smooth(t, 0.002f) * (Sine(phase) * env + puff);
    phase += Step(hz);
    env *= k;
  }
  Finish(out, 0.6f, 0.03f);
  return out;
}

// A descending tone (880 → 220 Hz) inside a falling whoosh of filtered noise.
std::vector<float> SlowDown(std::size_t n) {
  std::vector<float> out(n, 0.0f);
  const float total = static_cast<float>(n) / kRate;
  Noise noise{0x1B873593u};
  Svf whoosh;
  std::uint32_t phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float u = std::min(t / std::max(total - 0.1f, 0.05f), 1.0f);
    const float hz = 880.0f * std::pow(0.25f, u);
    whoosh.Run(noise.Next(), 3000.0f * std::pow(400.0f / 3000.0f, u), 0.35f);
    const float env = Smooth(t, 0.04f) * Smooth(total - t, 0.25f);
    out[i] = env * (Sine(phase) * 0.7f + Sine(2 * phase) * 0.12f + whoosh.band * 0.45f);
    phase += Step(hz);
  }
  Finish(out, 0.7f);
  return out;
}

// A very short tick: a 1.5 ms burst of noise over two fast-dying high sines.
std::vector<float> Tick(std::size_t n) {
  std::vector<float> out(n, 0.0f);
  Noise noise{0x85EBCA6Bu};
  std::uint32_t a = 0, b = 0;
  float envA = 1.0f, envB = 1.0f;
  const float kA = std::exp(-1.0f / (0.006f * kRate)), kB = std::exp(-1.0f / (0.010f * kRate));
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float click = t < 0.0015f ? noise.Next() * (1.0f - t / 0.0015f) * 0.6f : 0.0f;
    out[i] = click + Smooth(t, 0.0003f) * (Sine(a) * envA * 0.8f + Sine(b) * envB * 0.5f);
    a += Step(2000.0);
    b += Step(1000.0);
    envA *= kA;
    envB *= kB;
  }
  Finish(out, 0.6f);
  return out;
}

// A pleasant two-note chime, G5 then C6, a rising fourth.
std::vector<float> Chime(std::size_t n) {
  std::vector<float> out(n, 0.0f);
  const Partial bell[] = {{1.0f, 1.0f}, {2.0f, 0.3f}, {3.01f, 0.1f}};
  AddBell(out, 0.0, MidiHz(79), 0.9f, 0.30f, {bell[0], bell[1], bell[2]});
  AddBell(out, 0.14, MidiHz(84), 1.0f, 0.42f, {bell[0], bell[1], bell[2]});
  Finish(out, 0.7f, 0.1f);
  return out;
}

// Tyre noise: band-limited hiss around 1.8 kHz under a resonant squeal near 1050 Hz that
// wavers like rubber on tarmac. It starts and ends at silence, so it can also be looped.
std::vector<float> Skid(std::size_t n) {
  std::vector<float> out(n, 0.0f);
  const float total = static_cast<float>(n) / kRate;
  Noise noise{0xC2B2AE35u};
  Svf hiss, drift;
  std::uint32_t phase = 0, lfo = 0, flutter = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float w = noise.Next();
    hiss.Run(w, 1800.0f, 0.45f);
    drift.Run(w, 8.0f, 1.0f);  // a slow random walk of the squeal's pitch
    const float hz = 1050.0f * (1.0f + 0.025f * Sine(lfo) + 6.0f * drift.low);
    const float am = 1.0f + 0.25f * Sine(flutter);
    const float env = Smooth(t, 0.04f) * Smooth(total - t, 0.35f);
    out[i] = env * (hiss.band * 0.6f + am * (Sine(phase) * 0.45f + Sine(2 * phase) * 0.12f));
    phase += Step(hz);
    lfo += Step(6.0);
    flutter += Step(13.0);
  }
  Finish(out, 0.7f);
  return out;
}

// The calm music: 8 bars at 120 beats a minute (a 16 s loop), Cmaj7 – Am7 – Fmaj7 – Gadd9,
// two bars each, as soft detuned pads, a plucked bass and a gentle pentatonic melody. Every
// note is written modulo the loop, so tails ringing past its end sound at its start and the
// loop has no seam.
std::vector<float> Music(std::size_t n, const std::atomic<bool>& stop) {
  std::vector<float> out(n, 0.0f);
  if (n == 0) return out;
  const double beat = static_cast<double>(n) / kRate / 32.0;  // seconds; 0.5 at 16 s
  // The envelope moves slowly next to the waveform, so it is worked out every kBlock samples
  // and ramped linearly between: this keeps the 16 s loop quick to make.
  constexpr std::size_t kBlock = 32;
  auto add = [&](double startBeat, double hz, double lengthS, float amp, float attack, float tau, float release,
                 float second, float detune) {
    // A note of the 16 s loop takes well under a millisecond: checked once a note.
    if (stop.load(std::memory_order_relaxed)) return;
    const std::size_t from = Samples(static_cast<float>(startBeat * beat));
    const std::size_t len = Samples(static_cast<float>(lengthS + release));
    const std::uint32_t stepA = Step(hz * (1.0 + detune)), stepB = Step(hz * (1.0 - detune));
    const float holdEnd = static_cast<float>(lengthS);
    auto envelope = [&](std::size_t i) {
      const float t = static_cast<float>(i) / kRate;
      const float decay = tau > 0.0f ? std::exp(-t / tau) : 1.0f;
      return amp * decay * Smooth(t, attack) * (1.0f - Smooth(t - holdEnd, release));
    };
    std::uint32_t a = 0, b = 0x40000000u;  // the detuned pair starts a quarter turn apart
    std::size_t at = from % n;
    float next = envelope(0);
    for (std::size_t i = 0; i < len; i += kBlock) {
      const std::size_t m = std::min(kBlock, len - i);
      float env = next;
      next = envelope(i + m);
      const float slope = (next - env) / static_cast<float>(m);
      for (std::size_t j = 0; j < m; ++j) {
        float s = detune > 0.0f ? 0.5f * (Sine(a) + Sine(b)) : Sine(a);
        if (second > 0.0f) s += second * Sine(2 * a);
        out[at] += env * s;
        env += slope;
        a += stepA;
        b += stepB;
        if (++at == n) at = 0;
      }
    }
  };

  struct Chord {
    int notes[4];
    int bass, fifth;
  };
  const Chord chords[] = {
      {{60, 64, 67, 71}, 48, 43},  // Cmaj7, bass C3 and G2
      {{57, 60, 64, 67}, 45, 40},  // Am7, A2 and E2
      {{53, 57, 60, 64}, 41, 48},  // Fmaj7, F2 and C3
      {{55, 59, 62, 69}, 43, 50},  // Gadd9, G2 and D3
  };
  for (int c = 0; c < 4; ++c) {
    const double at = 8.0 * c;
    for (int note : chords[c].notes)
      add(at, MidiHz(note), 8.0 * beat, 0.085f, 0.8f, 0.0f, 1.0f, 0.0f, 0.0018f);  // ±3 cents
    for (int bar = 0; bar < 2; ++bar) {
      add(at + 4.0 * bar, MidiHz(chords[c].bass), 1.8 * beat, 0.30f, 0.01f, 0.6f, 0.12f, 0.35f, 0.0f);
      add(at + 4.0 * bar + 2.0, MidiHz(chords[c].fifth), 1.8 * beat, 0.22f, 0.01f, 0.6f, 0.12f, 0.35f, 0.0f);
    }
  }
  struct Note {
    double beat, length;
    int midi;
  };
  const Note melody[] = {
      {0, 1.5, 76},  {1.5, 0.5, 74},  {2, 2, 72},  {4, 1, 74},  {5, 1, 76},  {6, 2, 79},   // over C
      {8, 1.5, 76},  {9.5, 0.5, 72},  {10, 2, 69}, {12, 1, 72}, {13, 1, 74}, {14, 2, 76},  // over Am
      {16, 1.5, 81}, {17.5, 0.5, 79}, {18, 2, 76}, {20, 1, 77}, {21, 1, 76}, {22, 2, 72},  // over F
      {24, 1.5, 74}, {25.5, 0.5, 71}, {26, 2, 67}, {28, 1, 71}, {29, 1, 74}, {30, 2, 74},  // over G
  };
  for (const Note& m : melody) add(m.beat, MidiHz(m.midi), m.length * beat, 0.16f, 0.015f, 0.9f, 0.25f, 0.15f, 0.0f);

  if (stop.load()) return {};
  // Quiet: a peak of 0.32 leaves the effects plenty of room above it.
  float max = 0.0f;
  for (float v : out) max = std::max(max, std::abs(v));
  if (max > 0.0f)
    for (float& v : out) v *= 0.32f / max;
  return out;
}

constexpr std::string_view kNames[] = {"music",    "crash",  "chirp_1", "chirp_2",        "FishCreate_True",
                                       "EggCreate", "NewFish", "button",  "LuckItemAppear", "skid"};
constexpr float kDefaultSeconds[] = {16.0f, 1.2f, 0.25f, 0.3f, 1.0f, 0.6f, 0.8f, 0.12f, 0.9f, 1.5f};

}  // namespace

std::span<const std::string_view> SynthesizedNames() { return kNames; }

std::vector<float> SynthesizeSound(std::string_view name, float seconds) {
  static const std::atomic<bool> kNever{false};
  return SynthesizeSound(name, seconds, kNever);
}

std::vector<float> SynthesizeSound(std::string_view name, float seconds, const std::atomic<bool>& stop) {
  const auto it = std::find(std::begin(kNames), std::end(kNames), name);
  if (it == std::end(kNames)) return {};
  const std::size_t index = static_cast<std::size_t>(it - std::begin(kNames));
  const std::size_t n = Samples(seconds > 0.0f ? seconds : kDefaultSeconds[index]);
  switch (index) {
    case 0: return Music(n, stop);
    case 1: return Crash(n);
    case 2:  // a bright squeak that rises and falls
      return Chirp(n, {1650.0f, 1750.0f, 0.14f, 28.0f, 0.03f, 0.35f, 0.15f, 0.15f, 2500.0f, 0.008f, 0.06f, 0.0f, 0x68E31DA4u});
    case 3:  // a lower, rougher squeal that slides down and fades
      return Chirp(n, {1250.0f, 930.0f, 0.0f, 19.0f, 0.045f, 0.5f, 0.2f, 0.35f, 1600.0f, 0.02f, 0.09f, 0.45f, 0xB5297A4Du});
    case 4: return Reward(n);
    case 5: return Pop(n);
    case 6: return SlowDown(n);
    case 7: return Tick(n);
    case 8: return Chime(n);
    case 9: return Skid(n);
  }
  return {};
}

std::vector<float> SynthesizeClip(const rt::AudioClip& clip) { return SynthesizeSound(clip.name, clip.lengthSeconds); }

std::vector<float> SynthesizeClipUntil(const rt::AudioClip& clip, const std::atomic<bool>& stop) {
  return SynthesizeSound(clip.name, clip.lengthSeconds, stop);
}

}  // namespace content
