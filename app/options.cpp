/*
 * Turns the command line into an Options value, or into one error message for the first argument
 * that can't be used. ParseOptions goes through the arguments from left to right; an option that
 * takes a value pulls it through the value helper, checks it and only then stores it, with
 * ParseNumber doing the check for whole numbers. Rules that involve two options wait until the
 * loop is done, because options may come in any order. main prints kUsage after an error, or by
 * itself for --help.
 */
#include "app/options.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

// The ranges and defaults in this text are written by hand, so a change to a limit in ParseOptions
// has to be made here as well.
const char* const kUsage =
    "usage: lunamere [--headless] [--data-dir DIR] [--frames N] [--seed S] [--fps F]\n"
    "                [--level L] [--autoplay] [--bot-noise-ms MS] [--runs N] [--taps F1,F2,...]\n"
    "                [--ads none|primary|fallback|both] [--ad-result finished|skipped|failed]\n"
    "                [--screenshot FILE] [--save-log FILE] [--save-every N] [--coupon-server URL]\n"
    "                [--input FILE] [--dump-ui FILE] [--language CODE]\n"
    "                [--services local|scripted] [--services-dir DIR] [--window WxH]\n"
    "                [--frame-stats]\n"
    "  --headless      run the game without a window\n"
    "  --data-dir DIR  keep the save in DIR (default $XDG_DATA_HOME/lunamere or ~/.local/share/lunamere)\n"
    "  --frames N      quit after N frames, as fast as the machine allows; without it the game\n"
    "                  runs in real time until interrupted\n"
    "  --seed S        seed every random choice with S, so the run can be repeated\n"
    "  --fps F         frames per second of the fixed frame time, 10..1000 (default 50)\n"
    "  --level L       play stage L (0..88, 89 the championship) again and again: the player\n"
    "                  touches the splash, steps the start menu's preview to L and presses go,\n"
    "                  then goes through the screens after each run; --taps or the bot steer\n"
    "  --autoplay      the bot plays, seeing only what a player sees and pressing the screens'\n"
    "                  buttons; without --level it plays the whole game from the profile it\n"
    "                  finds (in the window: an attract mode)\n"
    "  --bot-noise-ms MS  the bot's timing error, normally distributed with this deviation\n"
    "  --runs N        quit once N runs have ended (a continued run ends once more); default\n"
    "                  1 with --level, no limit for the whole game\n"
    "  --taps F1,...   tap the road at these frames\n"
    "  --ads WHICH     stand-in video networks: which offer rewarded videos (default both;\n"
    "                  without it the window plays its own video)\n"
    "  --ad-result HOW how every stand-in video ends: finished (earns), skipped or failed\n"
    "                  (default finished)\n"
    "  --screenshot FILE  in the window, write frame N of --frames N as a PNG\n"
    "  --window WxH    open the window W x H screen units (default 540x960, portrait 9:16);\n"
    "                  the interface keeps to the window's edges at any shape\n"
    "  --save-log FILE    append every write of the save to FILE, synced (save trials)\n"
    "  --save-every N     every N frames change the profile and save it, as a pay-out does\n"
    "                     (save trials)\n"
    "  --coupon-server URL  a testing aid: send coupons to this base address (scheme, host\n"
    "                     and port, e.g. a loopback server) instead of the build's; empty: none\n"
    "  --input FILE    replay the input journal FILE, one event a line: \"FRAME tap X Y\",\n"
    "                  \"FRAME click NAME\", \"FRAME drag NAME DX\", \"FRAME type TEXT\", \"FRAME back\"\n"
    "                  (FRAME counts from 1; X, Y and DX in canvas units of 720 x 1280;\n"
    "                  '#' starts a comment line); headless, the game ends after its last event\n"
    "  --dump-ui FILE  at exit, write every shown widget (path, rectangle, text, picture,\n"
    "                  fill) to FILE as a JSON list\n"
    "  --language CODE the device language instead of the locale's (LC_ALL, LC_MESSAGES, LANG):\n"
    "                  a code such as en, ko, ja, zh-TW, zh-CN, fr, de, ru or es_ES; the game\n"
    "                  shows English for a language it has no texts in\n"
    "  --services HOW  the game services (sign-in, leaderboard, cloud saves): local keeps them\n"
    "                  on this computer (the window's default), scripted answers every request\n"
    "                  at once, nobody signed in (the headless default)\n"
    "  --services-dir DIR  keep the local game services' store in DIR (a folder you sync or\n"
    "                  back up; default the data dir); implies --services local\n"
    "  --frame-stats   in the window, add the busy time per drawn frame (the scene's frame,\n"
    "                  drawing and the swap; not the pacing sleep) to the summary line:\n"
    "                  frame_ms_p50, frame_ms_p99, frame_ms_max and frames_over_25ms (a count)\n";

namespace {

// Accepts a string only if the whole of it is a number that fits T. An empty string, "12x", " 12"
// and "+5" all fail, as does a value too large for T; with an unsigned T, "-1" fails too.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

// When a single-valued option is repeated, the last one wins, while --taps adds to its list.
// --help doesn't end the parsing, so a bad argument after it is still an error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop's own ++i then steps past it. The next argument is
    // taken whatever it looks like: "--data-dir --headless" names a folder called "--headless". On
    // null the error is already set, and the caller has only to return.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--data-dir") {
      const std::string* v = value("a folder");
      if (!v) return std::nullopt;
      // RunHeadless reads an empty dataDir as "not given" and takes the default folder, so an
      // empty value is refused here instead of quietly selecting another save.
      if (v->empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
      }
      o.dataDir = *v;
    } else if (a == "--frames") {
      const std::string* v = value("a number of frames");
      long long n = 0;
      if (!v) return std::nullopt;
      // Zero is accepted and differs from leaving the option out: RunHeadless keeps to real time
      // only when frames holds no value.
      if (!ParseNumber(*v, n) || n < 0) {
        error = "--frames needs a number of frames, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--seed") {
      const std::string* v = value("a seed");
      std::uint64_t s = 0;
      if (!v) return std::nullopt;
      // The seed is an unsigned 64-bit number, so 0 is valid, while a negative number or one past
      // 64 bits is refused.
      if (!ParseNumber(*v, s)) {
        error = "--seed needs a whole number, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.seed = s;
    } else if (a == "--fps") {
      const std::string* v = value("frames per second");
      int f = 0;
      if (!v) return std::nullopt;
      // The lower bound also matters to RunHeadless, which divides 1 by fps to get the frame time.
      if (!ParseNumber(*v, f) || f < kMinFps || f > kMaxFps) {
        error = "--fps needs frames per second between " + std::to_string(kMinFps) + " and " +
                std::to_string(kMaxFps) + ", not \"" + *v + "\"";
        return std::nullopt;
      }
      o.fps = f;
    } else if (a == "--level") {
      const std::string* v = value("a stage");
      int l = 0;
      if (!v) return std::nullopt;
      // 89 is the championship, one past the last ordinary stage, 88.
      if (!ParseNumber(*v, l) || l < 0 || l > 89) {
        error = "--level needs a stage between 0 and 89, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.level = l;
    } else if (a == "--screenshot") {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      // main takes an empty screenshot name to mean that no picture was asked for, so an empty
      // value would drop the request without a word.
      if (v->empty()) {
        error = "--screenshot needs a file";
        return std::nullopt;
      }
      o.screenshot = *v;
    } else if (a == "--window") {
      const std::string* v = value("a size WxH");
      if (!v) return std::nullopt;
      const std::size_t x = v->find('x');
      int w = 0, h = 0;
      // "1280x720" is split at the first x, index 4, into "1280" and "720". "10x20x30" fails
      // because its second part is "20x30", and a capital X doesn't count as a separator. The size
      // is stored only once both numbers have passed.
      if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) || !ParseNumber(v->substr(x + 1), h) || w < 64 ||
          h < 64 || w > 8192 || h > 8192) {
        error = "--window needs a size such as 1280x720 (64 to 8192 each way), not \"" + *v + "\"";
        return std::nullopt;
      }
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (a == "--save-log") {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--save-log needs a file";
        return std::nullopt;
      }
      o.saveLog = *v;
    } else if (a == "--coupon-server") {
      const std::string* v = value("an address");
      if (!v) return std::nullopt;
      // Unlike the file and folder options, an empty value is let through, since the usage text
      // gives it a meaning: no server.
      o.couponServer = *v;
    } else if (a == "--services") {
      const std::string* v = value("local or scripted");
      if (!v) return std::nullopt;
      if (*v != "local" && *v != "scripted") {
        error = "--services needs local or scripted, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.localServices = *v == "local";
    } else if (a == "--services-dir") {
      const std::string* v = value("a folder");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--services-dir needs a folder";
        return std::nullopt;
      }
      // Only the folder is stored; localServices stays as it was.
      o.servicesDir = *v;
    } else if (a == "--save-every") {
      const std::string* v = value("a number of frames");
      int n = 0;
      if (!v) return std::nullopt;
      // Zero is refused because an interval of no frames has no meaning; leaving the option out is
      // how to ask for no such saves.
      if (!ParseNumber(*v, n) || n < 1) {
        error = "--save-every needs a number of frames of at least 1, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.saveEvery = n;
    } else if (a == "--input" || a == "--dump-ui") {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      if (v->empty()) {
        // One branch serves both options, so the message takes the name from a, which still refers
        // to the option after value has moved i.
        error = a + " needs a file";
        return std::nullopt;
      }
      (a == "--input" ? o.input : o.dumpUi) = *v;
    } else if (a == "--frame-stats") {
      o.frameStats = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--bot-noise-ms") {
      const std::string* v = value("milliseconds");
      if (!v) return std::nullopt;
      char* end = nullptr;
      const float ms = std::strtof(v->c_str(), &end);
      // strtof leaves end at the start for an empty string, where it already finds the terminator,
      // hence the separate empty check. "5ms" stops at the m and is refused. The range is written
      // as a negated "inside" test so that NaN, for which every comparison is false, is refused
      // too.
      if (v->empty() || *end != '\0' || !(ms >= 0.0f && ms <= 1000.0f)) {
        error = "--bot-noise-ms needs milliseconds between 0 and 1000, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.botNoiseMs = ms;
    } else if (a == "--runs") {
      const std::string* v = value("a number of runs");
      int n = 0;
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, n) || n < 1) {
        error = "--runs needs a number of runs of at least 1, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.runs = n;
      // The default number of runs depends on --level, which may come later in the arguments, so
      // an explicit count is marked; "--runs 1" can then be told from no --runs at all.
      o.runsSet = true;
    } else if (a == "--ads") {
      const std::string* v = value("none, primary, fallback or both");
      if (!v) return std::nullopt;
      // The words are matched exactly, so "Both" or an empty value ends in the error below.
      if (*v == "none") o.ads = AdsOffered::None;
      else if (*v == "primary") o.ads = AdsOffered::Primary;
      else if (*v == "fallback") o.ads = AdsOffered::Fallback;
      else if (*v == "both") o.ads = AdsOffered::Both;
      else {
        error = "--ads needs none, primary, fallback or both, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--ad-result") {
      const std::string* v = value("finished, skipped or failed");
      if (!v) return std::nullopt;
      if (*v == "finished") o.adResult = rt::AdShowResult::Finished;
      else if (*v == "skipped") o.adResult = rt::AdShowResult::Skipped;
      else if (*v == "failed") o.adResult = rt::AdShowResult::Failed;
      else {
        error = "--ad-result needs finished, skipped or failed, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--language") {
      const std::string* v = value("a language code");
      if (!v) return std::nullopt;
      o.language = rt::LanguageOfLocale(*v);
      // The result is stored before it is tested, which does no harm: on failure the whole of o is
      // discarded.
      if (!o.language) {
        error = "--language needs a language code such as en, ko or zh-TW, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--taps") {
      const std::string* v = value("a list of frames");
      if (!v) return std::nullopt;
      std::size_t at = 0;
      // The test is <= so that an empty last item is still read and refused: in "10," at reaches
      // 3, the size, and the item is "". For "10,20" at goes 0, 3, 6 and the loop ends after two
      // items.
      while (at <= v->size()) {
        const std::size_t comma = std::min(v->find(',', at), v->size());
        long long f = 0;
        if (!ParseNumber(v->substr(at, comma - at), f) || f < 1) {
          error = "--taps needs frame numbers separated by commas, not \"" + *v + "\"";
          return std::nullopt;
        }
        // Frames are kept in the order given, with repeats; nothing here sorts them.
        o.taps.push_back(f);
        at = comma + 1;
      }
    } else {
      // Bare words end up here too, since the program takes no positional arguments.
      error = "unknown argument \"" + a + "\"";
      return std::nullopt;
    }
  }
  // Tested after the loop so that the order of the two options makes no difference.
  if (o.headless && o.frameStats) {
    // Nothing is drawn without the window: there would be no frames to time.
    error = "--frame-stats times the window's frames; run without --headless";
    return std::nullopt;
  }
  return o;
}
