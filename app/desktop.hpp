#pragma once
// The game in a desktop window: SDL events in, the frame loop, drawing, sound.
#include <cstdint>
#include <memory>
#include <string>

#include "app/options.hpp"
#include "content/GameScene.hpp"
#include "platform/math.hpp"

namespace rt {
class Scene;
class SdlAudio;
class InstanceLock;
}  // namespace rt
namespace render {
class GlWindow;
class Renderer;
}  // namespace render
class RunDriver;
union SDL_Event;

class DesktopApp {
 public:
  DesktopApp();
  ~DesktopApp();

  // Opens the window, the renderer and the sound, and builds the scene. False, with a
  // one-line reason, when there is no display or no OpenGL.
  bool Open(const Options& options, std::string& error);
  // One frame: events, the scene's frame, drawing, pacing. False once the game should end.
  bool Step();
  // Quit hooks and the summary line; returns the exit status.
  int Close();

  // Open failed because another game holds the data folder.
  bool lockRefused() const { return lockRefused_; }
  rt::Scene& scene() { return *scene_; }
  const GameScene& game() const { return game_; }
  long long frames() const { return frames_; }
  // Window coordinates of a point of the interface canvas (for tests that click widgets).
  rt::Vec2 CanvasToWindow(rt::Vec2 canvas) const;

 private:
  void HandleEvent(const SDL_Event& e);
  void PointerDown(rt::Vec2 windowPoint);
  void PointerUp(rt::Vec2 windowPoint);
  rt::Vec2 WindowToCanvas(rt::Vec2 windowPoint) const;
  void SetPaused(bool paused);

  Options options_;
  std::unique_ptr<rt::InstanceLock> lock_;
  bool lockRefused_ = false;
  std::uint64_t seed_ = 0;
  std::unique_ptr<render::GlWindow> window_;
  std::unique_ptr<rt::Scene> scene_;
  rt::SdlAudio* sound_ = nullptr;  // the scene's back end when a device opened
  GameScene game_;
  std::unique_ptr<RunDriver> runs_;
  std::unique_ptr<render::Renderer> renderer_;
  long long frames_ = 0;
  bool quit_ = false;
  bool paused_ = false;
  bool fingerDown_ = false;      // the first touch is down; later fingers are ignored
  void* pressedButton_ = nullptr;  // the button under the press, clicked on release over it
  double lastFrame_ = 0.0;       // seconds, SDL's performance clock
  bool screenshotTaken_ = false;
};

// Runs the game in a window until it ends; returns the exit status.
int RunDesktop(const Options& options);
