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

// The program's options for the load: the bot on the championship, one run after another.
Options ChampionshipOptions(const std::string& dir, std::uint64_t seed) {
  Options o;
  o.dataDir = dir;
  o.seed = seed;
  o.level = 89;
  o.autoplay = true;
  o.runs = INT_MAX;
  return o;
}
}  // namespace

ChampionshipRun::ChampionshipRun(std::uint64_t seed)
    : dir_(MakeDir()), program_(std::make_unique<Program>(ChampionshipOptions(dir_, seed))) {}

ChampionshipRun::~ChampionshipRun() {
  program_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

IdleStartMenu::IdleStartMenu(std::uint64_t seed) : dir_(MakeDir()) {
  Options o;
  o.dataDir = dir_;
  o.seed = seed;
  program_ = std::make_unique<Program>(o);
  Frame();  // the boot
  rt::Vec2 splash{0.0f};
  if (!FindShownWidget(scene(), "SplashStartPanel_OnClick", true, splash)) std::abort();
  scene().input().QueueTap(splash);
  // The touch, then the menu's pop-in.
  for (int i = 0; i < 60; ++i) Frame();
  if (!game().startMenu->ActiveStateGet()) std::abort();
}

IdleStartMenu::~IdleStartMenu() {
  program_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}
