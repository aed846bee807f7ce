#include "support/championship.hpp"

#include <climits>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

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
