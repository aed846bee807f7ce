/*
 * Sets up the program in a temporary folder for each load: a derived constructor fills the options
 * and calls Start, which must come before any Frame.
 */
#include "support/championship.hpp"

#include <climits>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "app/interface_query.hpp"
#include "menus/Game_Start_Menu.hpp"

namespace {
std::string MakeDir() {
  std::string p = (std::filesystem::temp_directory_path() / "lunamere-bench-XXXXXX").string();
  if (!mkdtemp(p.data())) std::abort();
  return p;
}

}  // namespace

BenchProgram::BenchProgram() : dir_(MakeDir()) {}

BenchProgram::~BenchProgram() {
  // Members would be destroyed only after this body, so the program is ended here, before its
  // folder is removed.
  program_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void BenchProgram::Start(Options options) {
  options.dataDir = dir_;
  program_ = std::make_unique<Program>(options);
}

ChampionshipRun::ChampionshipRun(std::uint64_t seed, float botNoiseMs) {
  // The bot on the championship, one run after another.
  Options o;
  o.seed = seed;
  o.botNoiseMs = botNoiseMs;
  o.level = 89;
  o.autoplay = true;
  o.runs = INT_MAX;
  Start(o);
}

IdleStartMenu::IdleStartMenu(std::uint64_t seed) {
  Options o;
  o.seed = seed;
  Start(o);
  Frame();  // the boot
  rt::Vec2 splash{0.0f};
  if (!FindShownWidget(scene(), "SplashStartPanel_OnClick", true, splash)) std::abort();
  // The tap is only queued; the frames below play it out: 60 at 0.02 s give the menu 1.2 s.
  scene().input().QueueTap(splash);
  // The touch, then the menu's pop-in.
  for (int i = 0; i < 60; ++i) Frame();
  if (!game().startMenu->ActiveStateGet()) std::abort();
}
