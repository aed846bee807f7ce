/*
 * Ends a session and reports it as one line of JSON on stdout. EndProgram quits the scene first,
 * then has SummaryLine gather the profile in memory, the run totals, the open screens and the
 * record read back from the store, so the quit has to come before the read for `stored` to show
 * the final save. Data::LoadedCheck decides how much is reported, and the device's quit state
 * decides the exit status.
 */
#include "app/summary.hpp"

#include <chrono>
#include <cstdio>
#include <utility>

#include "app/frame_stats.hpp"
#include "app/run_driver.hpp"
#include "boot/Data.hpp"
#include "menus/DisplayTextPanel.hpp"
#include "menus/Finish_Menu.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "menus/Game_Result_Menu.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "menus/GetCoinPanel.hpp"
#include "menus/Reward_Menu.hpp"
#include "menus/UI_Control.hpp"
#include "online/Coupon_Menu.hpp"
#include "platform/game_object.hpp"
#include "platform/json.hpp"
#include "platform/preferences.hpp"
#include "platform/scene.hpp"
#include "run/MainCamera.hpp"
#include "social/Boast_Menu.hpp"
#include "social/Picture_Menu.hpp"
#include "text/Option_Menu.hpp"

namespace {

// The first five keys are spelled as in the save record, so they can be compared with `stored`;
// the last three are preferences kept outside that record.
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

// The screens open now, by name: the hub's splash and game-start panels and every menu whose
// object is shown, in the order a player meets them.
rt::Json OpenMenus(const GameScene& g) {
  rt::Json names = rt::Json::array();
  auto add = [&](const char* name, const rt::GameObject* o) {
    if (o && o->activeInHierarchy()) names.push_back(name);
  };
  // A menu the scene lacks becomes a null object, which `add` skips, so gameObject() is not called
  // through a null pointer.
  auto menu = [&](const char* name, const rt::Component* c) { add(name, c ? &c->gameObject() : nullptr); };
  if (g.uiControl) add("SplashStartPanel", g.uiControl->SplashStartPanel);
  menu("Game_Start_Menu", g.startMenu);
  if (g.uiControl) add("GameStartPanel", g.uiControl->GameStartPanel);
  menu("Game_Continue_Menu", g.continueMenu);
  menu("Game_Result_Menu", g.resultMenu);
  menu("GetCoinPanel", g.coinPanel);
  menu("Boast_Menu", g.boastMenu);
  menu("Reward_Menu", g.rewardMenu);
  menu("Option_Menu", g.optionMenu);
  menu("Coupon_Menu", g.couponMenu);
  menu("Finish_Menu", g.finishMenu);
  menu("Picture_Menu", g.pictureMenu);
  menu("DisplayTextPanel", g.textPanel);
  return names;
}

// The save record as the store file holds it, opened afresh after the quit's save: what the
// next start will load. Null when it cannot be read.
rt::Json StoredRecord(rt::Scene& scene) {
  try {
    const rt::Preferences stored(scene.prefs().file());
    // With exceptions turned off, malformed text gives a discarded value instead of a throw; it is
    // turned into null because a discarded value does not dump as valid JSON.
    const rt::Json record = rt::Json::parse(stored.GetString("Tessaline"), nullptr, false);
    return record.is_discarded() ? rt::Json() : record;
  } catch (const rt::StoreError&) {
    return rt::Json();
  }
}

}  // namespace

std::string SummaryLine(rt::Scene& scene, const GameScene& game, long long frames, std::uint64_t seed,
                        const RunDriver& runs, const FrameStats* frameStats) {
  rt::Json j;
  j["loaded"] = Data::LoadedCheck;
  // Before the load there is no profile to report, so its keys are left out and `loaded` is false.
  if (Data::LoadedCheck) AddProfile(j);
  j["frames"] = frames;
  j["seed"] = seed;
  runs.AddTo(j);
  if (frameStats) frameStats->AddTo(j);
  if (Data::LoadedCheck) {
    j["menus"] = OpenMenus(game);
    j["game_Level"] = MainCamera::game_Level;
    j["stored"] = StoredRecord(scene);
  }
  return j.dump();
}

int EndProgram(rt::Scene& scene, const GameScene& game, long long frames, std::uint64_t seed, const RunDriver& runs,
               const FrameStats* frameStats) {
  scene.Quit();
  const rt::Device& device = scene.device();
  // Taken after Quit, so a failure recorded while quitting counts too. With exit status 3, a
  // loaded game prints its summary and the cause and returns 3; one that never loaded prints the
  // cause alone.
  const bool failed = device.quitRequested() && device.exitStatus() != 0;
  // A failed boot ran nothing worth a summary; a failed last save still played its runs.
  if (!failed || Data::LoadedCheck) {
    std::printf("%s\n", SummaryLine(scene, game, frames, seed, runs, frameStats).c_str());
    std::fflush(stdout);
  }
  if (!failed) return 0;
  std::fprintf(stderr, "lunamere: %s\n", device.quitCause().c_str());
  return device.exitStatus();
}

// Counts clock ticks, whose length depends on the platform. The summary prints the seed used, so a
// run seeded here can be given the same seed again.
std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
