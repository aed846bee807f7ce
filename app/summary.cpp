#include "app/summary.hpp"

#include <chrono>
#include <cstdio>

#include "app/run_driver.hpp"
#include "boot/Data.hpp"
#include "platform/json.hpp"
#include "platform/scene.hpp"

namespace {

void AddProfile(rt::Json& j) {
  j["fishLevel"] = Data::fishLevel;
  j["fishCoin"] = Data::fishCoin;
  j["SpeedDown_Count"] = Data::SpeedDown_Count;
  j["LineBlank_Count"] = Data::LineBlank_Count;
  j["ChampionCar_Count"] = Data::ChampionCar_Count;
  j["ReviewCheck"] = Data::ReviewCheck;
  j["MusicOn"] = Data::MusicOn;
  j["SoundOn"] = Data::SoundOn;
}

}  // namespace

std::string SummaryLine(long long frames, std::uint64_t seed, const RunDriver& runs) {
  rt::Json j;
  j["loaded"] = Data::LoadedCheck;
  if (Data::LoadedCheck) AddProfile(j);
  j["frames"] = frames;
  j["seed"] = seed;
  runs.AddTo(j);
  return j.dump();
}

int EndProgram(rt::Scene& scene, long long frames, std::uint64_t seed, const RunDriver& runs) {
  scene.Quit();
  const rt::Device& device = scene.device();
  const bool failed = device.quitRequested() && device.exitStatus() != 0;
  // A failed boot ran nothing worth a summary; a failed last save still played its runs.
  if (!failed || Data::LoadedCheck) {
    std::printf("%s\n", SummaryLine(frames, seed, runs).c_str());
    std::fflush(stdout);
  }
  if (!failed) return 0;
  std::fprintf(stderr, "lunamere: %s\n", device.quitCause().c_str());
  return device.exitStatus();
}

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
