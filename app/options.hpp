#pragma once
// The command line of the lunamere program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads.hpp"
#include "platform/locale.hpp"

// Which rewarded-video networks offer a video (--ads).
enum class AdsOffered { None, Primary, Fallback, Both };

struct Options {
  bool headless = false;
  std::string dataDir;                // empty: the default data dir
  std::optional<long long> frames;    // stop after this many frames
  std::optional<std::uint64_t> seed;  // empty: seeded from the clock
  int fps = 50;                       // fixed frame rate of a headless run, 10..1000
  std::optional<int> level;           // lay out a run at this stage after the boot
  bool autoplay = false;              // the bot taps
  float botNoiseMs = 0.0f;            // standard deviation of the bot's timing error
  int runs = 1;                       // runs to play before quitting (with --level or --autoplay)
  bool runsSet = false;               // --runs was given (the whole game plays on without it)
  std::vector<long long> taps;        // frames at which to tap the road
  // The stand-in video networks: which of them offer videos, and how every show ends. Unset,
  // the window plays its own full-screen video; a headless run always uses the stand-ins.
  std::optional<AdsOffered> ads;
  rt::AdShowResult adResult = rt::AdShowResult::Finished;
  std::string screenshot;             // write the last frame (--frames) as a PNG here
  int windowWidth = 0, windowHeight = 0;  // the window's size in screen coordinates; 0: 540 × 960
  std::string saveLog;                // log every write of the save here (save trials)
  int saveEvery = 0;                  // change the profile and save it every N frames (save trials)
  std::string input;                  // replay this input journal (app/journal.hpp)
  std::string dumpUi;                 // at exit, write every shown widget here as JSON
  std::optional<rt::SystemLanguage> language;  // the device language; unset: the locale's
  std::optional<std::string> couponServer;  // testing aid: the coupon server's base address
  // The game services: local (kept in a store of their own) or scripted; unset, the window
  // keeps them locally and a headless run scripts them. `servicesDir` holds the local store.
  std::optional<bool> localServices;
  std::string servicesDir;
  bool frameStats = false;            // window: busy time per drawn frame in the summary line
  bool help = false;
};

// Below this, the fixed physics steps per frame run out and the car no longer follows taps.
constexpr int kMinFps = 10;
constexpr int kMaxFps = 1000;

// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
extern const char* const kUsage;
