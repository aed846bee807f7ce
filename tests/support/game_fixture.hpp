#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/GameScene.hpp"
#include "platform/scene.hpp"

namespace rt {
class GameObject;
}
#include "support/temp_dir.hpp"

// The game's real scene on a fresh data dir, stepped at 50 frames per second.
class GameFixture : public ::testing::Test {
 protected:
  GameFixture();
  ~GameFixture() override;

  // Builds the scene; the boot runs on the first frame.
  void Build(std::uint64_t seed = 1);
  virtual void Frames(int n);
  // The shown button object of this name that is on top at its centre (screens under another
  // share names), else any shown one, else nullptr.
  rt::GameObject* ShownButton(const std::string& name) const;
  // Whether the named button is shown and on top at its centre, where a finger would press.
  bool Pressable(const std::string& name) const;
  // A finger's tap at the centre of the named button, which must be the topmost widget
  // there; the tap is routed in the one frame stepped.
  void Press(const std::string& name);
  // The data dir's preference file, as the game keeps it.
  std::string prefsFile() const { return dir.path() + "/files/prefs.sqlite3"; }

  TempDir dir;
  std::unique_ptr<rt::Scene> scene;
  GameScene game;
};
