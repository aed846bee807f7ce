#include "app/summary.hpp"

#include <chrono>

#include "app/run_driver.hpp"
#include "boot/Data.hpp"
#include "platform/json.hpp"

std::string SummaryLine(long long frames, std::uint64_t seed, const RunDriver& runs) {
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

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
