#pragma once
// An SDL window with an OpenGL context: the desktop game's, and the offscreen one tests and
// benchmarks draw into (SDL_VIDEODRIVER=offscreen gives a real context without a display).
#include <memory>
#include <string>

struct SDL_Window;

namespace render {

struct WindowOptions {
  std::string title = "Lunamere";
  int width = 540, height = 960;  // window size in screen coordinates (portrait 9:16)
  bool resizable = true;
  bool hidden = false;            // for tests: no window shown on a display
  bool vsync = true;
};

class GlWindow {
 public:
  // Creates the window and a GL 3.3 core context (falling back to GLES 3.0) and makes it
  // current. Returns nullptr and sets `error` when no context can be had.
  static std::unique_ptr<GlWindow> Create(const WindowOptions& options, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  // Size of the drawable in pixels (differs from the window size on high-DPI screens).
  void DrawableSize(int& w, int& h) const;
  void Swap();
  bool gles() const { return gles_; }
  bool vsync() const { return vsync_; }
  // "#version 330 core" or "#version 300 es" + precision lines, for shader sources.
  const std::string& glslHeader() const { return glslHeader_; }

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool vsync_ = false;
  std::string glslHeader_;
};

// A hidden window of exactly `width` × `height` pixels on SDL's offscreen driver: a real GL
// context with no display, for tests, benchmarks and screenshots. Must come before any other
// use of SDL video in the process.
std::unique_ptr<GlWindow> OpenOffscreenWindow(int width, int height, std::string& error);

}  // namespace render
