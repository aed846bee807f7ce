#pragma once
// The identifiers the game-services console assigns: configuration of the build
// (LUNAMERE_LEADERBOARD_ID), empty by default.
#include <string>

struct GPGSIds {
  // The leaderboard of the most cars parked in one run.
  static const std::string leaderboard_championship;
};
