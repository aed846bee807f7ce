#pragma once
// The game in a desktop window: SDL events in as queued input, the program's frame, drawing,
// sound.
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "app/frame_stats.hpp"
#include "app/options.hpp"
#include "content/GameScene.hpp"
#include "platform/math.hpp"

namespace rt {
class Scene;
class SdlAudio;
class InstanceLock;
}  // namespace rt
class Program;
namespace render {
class GlWindow;
class Renderer;
}  // namespace render
union SDL_Event;

class DesktopApp {
 public:
  DesktopApp();
  ~DesktopApp();

  // Opens the window, the renderer and the sound, and builds the scene. False, with a
  // one-line reason, when there is no display or no OpenGL.
  bool Open(const Options& options, std::string& error);
  // One frame: events, the program's frame (see Program::Frame), drawing, pacing. False once
  // the game should end.
  bool Step();
  // Quit hooks and the summary line; returns the exit status.
  int Close();
  // For the program's own quit, after Close: closes the scene and its store, frees the data
  // folder and ends the process with `status`, leaving the rest to the operating system.
  [[noreturn]] void ExitProcess(int status);

  // Open failed because another game holds the data folder.
  bool lockRefused() const { return lockRefused_; }
  // Open failed because the program cannot start (its input journal).
  bool startRefused() const { return startRefused_; }
  rt::Scene& scene();
  const GameScene& game() const;
  long long frames() const;
  // Window coordinates of a point of the interface canvas (for tests that click widgets).
  rt::Vec2 CanvasToWindow(rt::Vec2 canvas) const;

 private:
  void HandleEvent(const SDL_Event& e);
  rt::Vec2 WindowToCanvas(rt::Vec2 windowPoint) const;
  void SetPaused(bool paused);

  Options options_;
  std::unique_ptr<rt::InstanceLock> lock_;
  bool lockRefused_ = false;
  bool startRefused_ = false;
  std::unique_ptr<render::GlWindow> window_;
  std::unique_ptr<Program> program_;
  rt::SdlAudio* sound_ = nullptr;  // the scene's back end when a device opened
  std::unique_ptr<render::Renderer> renderer_;
  bool quit_ = false;
  bool paused_ = false;
  bool fingerDown_ = false;  // the first touch is down; later fingers are ignored
  double lastFrame_ = 0.0;   // seconds, SDL's performance clock
  bool screenshotTaken_ = false;
  FrameStats frameStats_;  // --frame-stats: the busy time of each drawn frame
  std::clock_t lastCpu_ = -1;  // the process's processor time at the last frame's end
};

// Runs the game in a window until it ends, then ends the process with its exit status
// (DesktopApp::ExitProcess); returns the status only when the game cannot start.
int RunDesktop(const Options& options);
