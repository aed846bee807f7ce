#include "support/game_fixture.hpp"

#include "boot/Data.hpp"
#include "run/MainCamera.hpp"

GameFixture::GameFixture() = default;

GameFixture::~GameFixture() = default;

void GameFixture::Build(std::uint64_t seed) {
  scene = std::make_unique<rt::Scene>(rt::SceneConfig{dir.path(), seed});
  game = BuildGameScene(*scene);
}

void GameFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) scene->Frame(0.02f);
}
