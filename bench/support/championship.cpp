#include "support/championship.hpp"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "app/autopilot.hpp"
#include "boot/Data.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "run/MainCamera.hpp"

namespace {
std::string MakeDir() {
  std::string p = (std::filesystem::temp_directory_path() / "lunamere-bench-XXXXXX").string();
  if (!mkdtemp(p.data())) std::abort();
  return p;
}
}  // namespace

ChampionshipRun::ChampionshipRun(std::uint64_t seed) : dir_(MakeDir()), scene_(rt::SceneConfig{dir_, seed}) {
  game_ = BuildGameScene(scene_);
  scene_.Frame(kDt);  // the boot
  Data::GameOn = true;
  game_.mainCamera->Load_First_Set(89, false);
  bot_ = std::make_unique<Autopilot>(scene_, *game_.mainCamera, *game_.fishObject, 0.0f, seed);
}

ChampionshipRun::~ChampionshipRun() {
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void ChampionshipRun::Frame() {
  bot_->BeforeFrame();
  scene_.Frame(kDt);
  if (game_.continueMenu->gameObject().activeSelf()) {
    game_.continueMenu->gameObject().SetActive(false);
    game_.mainCamera->Load_First_Set(89, false);
  }
}
