// Start-up and quit of whole processes: `lunamere --frames 1` in window mode beside the bare
// SDL + GL window program (bench/bare_window.cpp, which opens the same font and swaps once).
// Each child writes the monotonic clock at its first swap (and the game at its quit and after
// its save) to the pipe named by LUNAMERE_TIMING_FD; the bench reads the same clock just
// before it spawns the child and when it has reaped it.
//
// The two programs alternate in short blocks (kPerBlock runs of each), and a ratio is the
// median of the blocks' ratios of medians, so the machine's load drifting during the run
// moves both sides of each ratio alike.
//
// Cases: a sound device (SDL's dummy driver plays to nowhere), the machine's own driver (with
// no sound server or card this is ALSA failing to open, the game then plays silent), and a
// cold start (Mesa's shader cache and the game's program cache in fresh folders), reported
// beside the warm ones. Goals: first frame ≤ 1.3 × the bare program's with and without a
// device (warm); a whole `--frames 1` process ≤ 1.4 × the bare one's; the quit, from the quit
// request to the process's end, ≤ 20 ms beyond the end's save. Exits 1 when one is missed.
//
// Offscreen (SDL_VIDEODRIVER=offscreen) unless a display is set; then under it (x11).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "render/text_fonts.hpp"

extern char** environ;

namespace {

constexpr int kBlocks = 9;
constexpr int kPerBlock = 3;
constexpr double kStartGoal = 1.3;
constexpr double kWholeGoal = 1.4;
constexpr double kQuitGoalMs = 20.0;

long long Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// One child's times, milliseconds from just before its spawn.
struct Times {
  double firstSwap = -1, quit = -1, ended = -1, exit = -1;
};

std::string TempDir(const char* what) {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::string pattern = (base / (std::string("lunamere-") + what + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {
    std::perror("startup_bench: mkdtemp");
    std::exit(2);
  }
  return pattern;
}

// Runs `argv` with `env` added to this process's environment and the write end of a pipe
// as LUNAMERE_TIMING_FD; its stdout and stderr go to /dev/null.
Times Run(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) std::exit(2);
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) {
    const std::string s = *e;
    const std::string name = s.substr(0, s.find('='));
    if (!env.count(name) && name != "LUNAMERE_TIMING_FD") envText.push_back(s);
  }
  for (const auto& [k, v] : env)
    if (!v.empty()) envText.push_back(k + "=" + v);  // an empty value unsets it
  // The child's descriptor 3 is the pipe's write end (dup2 clears close-on-exec).
  envText.push_back("LUNAMERE_TIMING_FD=3");
  std::vector<char*> envp, args;
  for (std::string& s : envText) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argText = argv;
  for (std::string& s : argText) args.push_back(s.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const long long t0 = Now();
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
    std::fprintf(stderr, "startup_bench: cannot run %s\n", args[0]);
    std::exit(2);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string text;
  char buf[256];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;) {
    if (n < 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  Times t;
  t.exit = (Now() - t0) / 1e6;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "startup_bench: %s ended with status %d\n", args[0], status);
    std::exit(2);
  }
  char what[32];
  long long at = 0;
  for (const char* p = text.c_str(); std::sscanf(p, "%31s %lld", what, &at) == 2;) {
    const double ms = (at - t0) / 1e6;
    if (!std::strcmp(what, "first_swap")) t.firstSwap = ms;
    if (!std::strcmp(what, "quit")) t.quit = ms;
    if (!std::strcmp(what, "ended")) t.ended = ms;
    p = std::strchr(p, '\n');
    if (!p) break;
    ++p;
  }
  return t;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double P90(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(0.9 * v.size()))];
}

struct CaseResult {
  double startRatio = 0, wholeRatio = 0;
  std::vector<double> gameStart, bareStart, gameWhole, bareWhole, quit, save;
};

struct Case {
  const char* name;
  std::map<std::string, std::string> env;
  bool cold;        // every game run gets fresh cache folders
  const char* key;  // the case's name in the BENCH lines
};

// One line for scripts/bench's table.
void BenchLine(const std::string& name, const std::string& what, double ratio, double ms, double p90, double baseMs,
               double baseP90, const char* goal, bool met) {
  std::printf("BENCH name=%s what=\"%s\" baseline=\"bare SDL + GL window, same font\" ratio=%.3f ms_p50=%.1f ms_p99=%.1f "
              "base_ms_p50=%.1f base_ms_p99=%.1f goal=\"%s\" met=%d\n",
              name.c_str(), what.c_str(), ratio, ms, p90, baseMs, baseP90, goal, met ? 1 : 0);
}

CaseResult Measure(const Case& c, const std::string& game, const std::string& bare, const std::string& font,
                   const std::string& warmCache) {
  CaseResult r;
  std::vector<double> startRatios, wholeRatios;
  for (int b = 0; b < kBlocks; ++b) {
    std::vector<double> gs, bs, gw, bw;
    for (int i = 0; i < kPerBlock; ++i) {
      const Times t = Run({bare, font}, c.env);
      bs.push_back(t.firstSwap);
      bw.push_back(t.exit);
    }
    for (int i = 0; i < kPerBlock; ++i) {
      const std::string data = TempDir("data");
      std::map<std::string, std::string> env = c.env;
      const std::string cache = c.cold ? TempDir("cache") : warmCache;
      env["XDG_CACHE_HOME"] = cache;
      env["MESA_SHADER_CACHE_DIR"] = cache + "/mesa";
      const Times t = Run({game, "--frames", "1", "--seed", "1", "--data-dir", data}, env);
      std::filesystem::remove_all(data);
      if (c.cold) std::filesystem::remove_all(cache);
      if (t.firstSwap < 0 || t.quit < 0 || t.ended < 0) {
        std::fprintf(stderr, "startup_bench: the game wrote no timings (is LUNAMERE_TIMING_FD read?)\n");
        std::exit(2);
      }
      gs.push_back(t.firstSwap);
      gw.push_back(t.exit);
      r.quit.push_back(t.exit - t.quit);
      r.save.push_back(t.ended - t.quit);
    }
    startRatios.push_back(Median(gs) / Median(bs));
    wholeRatios.push_back(Median(gw) / Median(bw));
    for (auto [from, to] : {std::pair{&gs, &r.gameStart}, {&bs, &r.bareStart}, {&gw, &r.gameWhole}, {&bw, &r.bareWhole}})
      to->insert(to->end(), from->begin(), from->end());
  }
  r.startRatio = Median(startRatios);
  r.wholeRatio = Median(wholeRatios);
  std::printf("%-22s first frame: game %6.1f ms (p90 %6.1f), bare %6.1f ms (p90 %6.1f), ratio %.2f\n", c.name,
              Median(r.gameStart), P90(r.gameStart), Median(r.bareStart), P90(r.bareStart), r.startRatio);
  std::printf("%-22s whole --frames 1: game %6.1f ms (p90 %6.1f), bare %6.1f ms (p90 %6.1f), ratio %.2f\n", "",
              Median(r.gameWhole), P90(r.gameWhole), Median(r.bareWhole), P90(r.bareWhole), r.wholeRatio);
  std::vector<double> beyond;
  for (std::size_t i = 0; i < r.quit.size(); ++i) beyond.push_back(r.quit[i] - r.save[i]);
  std::printf("%-22s quit: %5.1f ms (p90 %5.1f), of which the end and its save %5.1f ms; beyond it %5.1f ms (p90 %5.1f)\n",
              "", Median(r.quit), P90(r.quit), Median(r.save), Median(beyond), P90(beyond));
  // The ms columns of these lines are the medians and 90th percentiles of the runs.
  const std::string key = c.key;
  BenchLine("startup_" + key, std::string(c.name) + ": exec to the first frame", r.startRatio, Median(r.gameStart),
            P90(r.gameStart), Median(r.bareStart), P90(r.bareStart), c.cold ? "none (reference)" : "<=1.3",
            c.cold || r.startRatio <= kStartGoal);
  BenchLine("whole_" + key, std::string(c.name) + ": whole --frames 1 process", r.wholeRatio, Median(r.gameWhole),
            P90(r.gameWhole), Median(r.bareWhole), P90(r.bareWhole), c.cold ? "none (reference)" : "<=1.4",
            c.cold || r.wholeRatio <= kWholeGoal);
  std::printf("BENCH name=quit_%s what=\"%s: quit beyond the save (ms)\" ms_p50=%.1f ms_p99=%.1f goal=\"%s\" met=%d\n",
              key.c_str(), c.name, Median(beyond), P90(beyond), c.cold ? "none (reference)" : "<=20 ms",
              c.cold || Median(beyond) <= kQuitGoalMs ? 1 : 0);
  std::fflush(stdout);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = std::filesystem::canonical("/proc/self/exe").parent_path();
  const std::string game = argc > 1 ? argv[1] : (dir.parent_path() / "app" / "lunamere").string();
  const std::string bare = argc > 2 ? argv[2] : (dir / "bare_window").string();
  const std::string font = render::FindCjkFontFile(false);
  if (font.empty()) {
    std::fputs("startup_bench: no Noto Sans CJK font\n", stderr);
    return 2;
  }
  const char* display = std::getenv("DISPLAY");
  const std::string video = display && *display ? "x11" : "offscreen";
  std::printf("startup_bench: %s video, %d blocks of %d runs of each program\n", video.c_str(), kBlocks, kPerBlock);

  const std::string warmCache = TempDir("cache");
  const Case device{"sound device (dummy)", {{"SDL_VIDEODRIVER", video}, {"SDL_AUDIODRIVER", "dummy"}}, false, "device"};
  const Case noDevice{"machine's sound driver", {{"SDL_VIDEODRIVER", video}, {"SDL_AUDIODRIVER", ""}}, false,
                      "machine_audio"};
  const Case cold{"cold caches (dummy)", {{"SDL_VIDEODRIVER", video}, {"SDL_AUDIODRIVER", "dummy"}}, true, "cold"};
  // Fill the warm caches (and the OS's file cache) before anything is counted.
  for (int i = 0; i < 3; ++i) {
    Run({bare, font}, device.env);
    const std::string data = TempDir("data");
    std::map<std::string, std::string> env = device.env;
    env["XDG_CACHE_HOME"] = warmCache;
    env["MESA_SHADER_CACHE_DIR"] = warmCache + "/mesa";
    Run({game, "--frames", "1", "--seed", "1", "--data-dir", data}, env);
    std::filesystem::remove_all(data);
  }
  bool ok = true;
  for (const Case* c : {&device, &noDevice}) {
    const CaseResult r = Measure(*c, game, bare, font, warmCache);
    std::vector<double> beyond;
    for (std::size_t i = 0; i < r.quit.size(); ++i) beyond.push_back(r.quit[i] - r.save[i]);
    if (r.startRatio > kStartGoal) {
      std::printf("  MISSED: first frame ratio %.2f > %.2f\n", r.startRatio, kStartGoal);
      ok = false;
    }
    if (r.wholeRatio > kWholeGoal) {
      std::printf("  MISSED: whole-process ratio %.2f > %.2f\n", r.wholeRatio, kWholeGoal);
      ok = false;
    }
    if (Median(beyond) > kQuitGoalMs) {
      std::printf("  MISSED: quit beyond the save %.1f ms > %.0f ms\n", Median(beyond), kQuitGoalMs);
      ok = false;
    }
  }
  Measure(cold, game, bare, font, warmCache);  // reported, no goal: a new machine's first start
  std::filesystem::remove_all(warmCache);
  std::printf("%s\n", ok ? "all start-up and quit goals met" : "a start-up or quit goal was missed");
  return ok ? 0 : 1;
}
