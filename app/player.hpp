#pragma once
// A player in front of the game's screens: it looks at what is shown and presses buttons
// (and the back key) through the scene's input, as a finger does. It touches the splash,
// steps the start menu's preview to its stage and presses go, puts the game-start panel away,
// takes a continue when one is offered and affordable, takes the coins (tripled when a video
// is offered), buys an item when it can afford one and holds fewer than 3, and goes again.
// On the road the bot (Autopilot) steers, or scripted taps do.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "content/GameScene.hpp"

namespace rt {
class Scene;
}
class Autopilot;

class Player {
 public:
  // `stage`: the stage it plays every time (the preview is stepped back to it before each go);
  // without one, the highest stage unlocked. `bot`: who steers on the road (none: the
  // scripted taps do). `lookSeconds`: how long it looks at a new screen before it presses
  // anything on it (game seconds; 0 presses at once).
  Player(rt::Scene& scene, const GameScene& game, std::optional<int> stage, Autopilot* bot, double lookSeconds = 0.0);

  // A bot's look at each screen: long enough to see it in the window and in a screenshot.
  static constexpr double kBotLookSeconds = 0.6;

  // Before each frame: one look at the screen and what a player does about it.
  void BeforeFrame();

  // The screen it saw last, for tests and reports.
  enum class Screen { Boot, Splash, Popup, Continue, Result, CoinPanel, StartMenu, ContinueView, GameStartPanel, Run };
  Screen screen() const { return screen_; }
  int itemsBought() const { return itemsBought_; }
  // Runs it has started with a go button (a continue's included).
  int goesPressed() const { return goes_; }
  int videosAsked() const { return videosAsked_; }

 private:
  Screen Look() const;
  bool Shown(const rt::GameObject* o) const;
  // Presses the shown button of that name (the topmost where several are), when a press at its
  // centre would land on it; false (nothing queued) otherwise.
  bool Press(std::string_view name);
  void AtStartMenu();
  void InRun();

  rt::Scene& scene_;
  GameScene game_;
  std::optional<int> stage_;
  Autopilot* bot_;
  Screen screen_ = Screen::Boot;
  double lookSeconds_;
  double screenSince_ = 0.0;  // game time the current screen was first seen

  // What was tried since the last run end, so a video that earned nothing, or a press that
  // changed nothing, is not repeated for ever.
  long long endSeen_ = -1;
  bool videoTried_ = false, tripleTried_ = false;
  // After asking for a video: frames left to wait for it to end, on the screen it was asked on.
  int videoWait_ = 0;
  Screen videoScreen_ = Screen::Boot;
  // Purchases tried on this visit of the start menu.
  bool shopTried_ = false;
  // A run was started and its first car may still use a slow-down.
  bool slowPending_ = false;

  int itemsBought_ = 0, videosAsked_ = 0, goes_ = 0;
};
