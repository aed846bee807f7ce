#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/GameScene.hpp"
#include "platform/scene.hpp"
#include "support/temp_dir.hpp"

// The game's real scene on a fresh data dir, stepped at 50 frames per second.
class GameFixture : public ::testing::Test {
 protected:
  GameFixture();
  ~GameFixture() override;

  // Builds the scene; the boot runs on the first frame.
  void Build(std::uint64_t seed = 1);
  void Frames(int n);
  // The data dir's preference file, as the game keeps it.
  std::string prefsFile() const { return dir.path() + "/files/prefs.sqlite3"; }

  TempDir dir;
  std::unique_ptr<rt::Scene> scene;
  GameScene game;
};
