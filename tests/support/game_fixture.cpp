/*
 * Builds a scene over the fixture's temporary folder, steps it, and turns a button's name into a
 * tap at its centre. Build must run first, since the other methods dereference the scene. Press
 * finds its target through ShownButton and Pressable, then steps through the virtual Frames, so a
 * derived fixture's frame length applies.
 */
#include "support/game_fixture.hpp"

#include "boot/Data.hpp"
#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/widgets.hpp"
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

rt::GameObject* GameFixture::ShownButton(const std::string& name) const {
  rt::GameObject* found = nullptr;
  for (const auto& o : scene->objects()) {
    if (o->name() != name || !o->activeInHierarchy() || !o->GetComponent<rt::Button>()) continue;
    const rt::Vec2 at = o->GetComponent<rt::RectTransform>()->Rect().center();
    if (rt::HitTestWidgets(*scene, scene->interfaceCamera()->cullingMask, at).button == o->GetComponent<rt::Button>())
      return o.get();
    // Shown but not on top: kept as a fallback, so Press can tell a covered button from one that
    // is not shown.
    found = o.get();
  }
  return found;
}

bool GameFixture::Pressable(const std::string& name) const {
  rt::GameObject* o = ShownButton(name);
  if (!o) return false;
  const rt::Vec2 at = o->GetComponent<rt::RectTransform>()->Rect().center();
  return rt::HitTestWidgets(*scene, scene->interfaceCamera()->cullingMask, at).button == o->GetComponent<rt::Button>();
}

void GameFixture::Press(const std::string& name) {
  // A failed assertion returns from Press alone, before a tap is queued; the calling test runs on.
  ASSERT_NE(ShownButton(name), nullptr) << name << " is not shown";
  ASSERT_TRUE(Pressable(name)) << name << " is covered at its centre";
  scene->input().QueueTap(ShownButton(name)->GetComponent<rt::RectTransform>()->Rect().center());
  Frames(1);
}
