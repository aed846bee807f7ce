#include "app/headless.hpp"

#include "app/run_driver.hpp"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "boot/Data.hpp"
#include "content/GameScene.hpp"
#include "platform/json.hpp"
#include "platform/scene.hpp"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

void InstallSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// One line of JSON with the profile as it stands at exit, and what the runs made.
std::string Summary(long long frames, std::uint64_t seed, const RunDriver& runs) {
  rt::Json j;
  j["fishLevel"] = Data::fishLevel;
  j["fishCoin"] = Data::fishCoin;
  j["SpeedDown_Count"] = Data::SpeedDown_Count;
  j["LineBlank_Count"] = Data::LineBlank_Count;
  j["ChampionCar_Count"] = Data::ChampionCar_Count;
  j["ReviewCheck"] = Data::ReviewCheck;
  j["MusicOn"] = Data::MusicOn;
  j["SoundOn"] = Data::SoundOn;
  j["frames"] = frames;
  j["seed"] = seed;
  runs.AddTo(j);
  return j.dump();
}

}  // namespace

int RunHeadless(const Options& options) {
  InstallSignalHandlers();
  const std::uint64_t seed = options.seed ? *options.seed : ClockSeed();
  rt::Scene scene(rt::SceneConfig{options.dataDir, seed});
  const GameScene game = BuildGameScene(scene);
  RunDriver runs(scene, game, options);

  const float dt = 1.0f / static_cast<float>(options.fps);
  // A run without a frame limit is the game being played: it keeps to real time. A run
  // with a limit is a test or a benchmark and goes as fast as it can.
  const bool realTime = !options.frames.has_value() && !options.autoplay;
  const auto frameLength = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / options.fps));
  auto deadline = std::chrono::steady_clock::now();

  long long frames = 0;
  while (!g_stop && !scene.device().quitRequested() && !runs.done() &&
         (!options.frames || frames < *options.frames)) {
    runs.BeforeFrame(frames + 1);
    scene.Frame(dt);
    ++frames;
    runs.AfterFrame(frames);
    if (realTime) {
      deadline += frameLength;
      std::this_thread::sleep_until(deadline);
    }
  }

  scene.Quit();
  const rt::Device& device = scene.device();
  if (device.quitRequested() && device.exitStatus() != 0) {
    std::fprintf(stderr, "lunamere: %s\n", device.quitCause().c_str());
    return device.exitStatus();
  }
  std::printf("%s\n", Summary(frames, seed, runs).c_str());
  std::fflush(stdout);
  return 0;
}
