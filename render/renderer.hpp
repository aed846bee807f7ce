#pragma once
// Draws the game's frame: the road camera's pass, then the interface camera's, which draws
// the models under a screen's widgets right after that screen. Also reads the drawn frame
// back for screenshots.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/canvas.hpp"

namespace rt {
class Scene;
}

namespace render {

class TextEngine;
class Sprites;
class ScenePass;
class UiPass;
class FrameTarget;
class UpscalePass;
class ResolutionControl;

class Renderer {
 public:
  // Needs the GL context current. Throws std::runtime_error if shaders or the font fail.
  explicit Renderer(const std::string& glslHeader);
  ~Renderer();
  // One frame into the window's framebuffer of `width` × `height` pixels. The road camera's
  // pass is drawn offscreen at roadScale() of the window's width and height, then scaled up
  // with or without edge smoothing; at the window's resolution without smoothing (as behind
  // a menu's dimmed backdrop) it is drawn straight onto the window, and behind an opaque one
  // not at all. The interface is drawn over it at the window's resolution.
  void Draw(rt::Scene& scene, int width, int height);
  // The busy time of the frame just shown and the processor time it used, ms (negative:
  // unknown): drops the road's edge smoothing when frames run late or heavy and brings it
  // back when they have long been quick and light (see ResolutionControl). Runs that never call it (scripted
  // runs, tests, benchmarks) keep the road at the window's resolution, so they draw the same
  // pixels every time.
  void FrameBusy(double ms, double cpuMs = -1.0);
  // The road's internal resolution, a scale of the window's width and height, and whether
  // its edges are smoothed (both on at the start).
  float roadScale() const { return roadScale_; }
  bool edgesSmoothed() const { return smooth_; }
  // Sets them by hand (the scale 0.25..1), until the next FrameBusy.
  void SetRoadScale(float scale, bool smooth = true);
  // Whether Draw draws the interface camera's pass (on by default). Benchmarks turn it off
  // to time the road alone while the game, its interface included, plays on unchanged.
  void SetInterfaceDrawn(bool drawn) { interfaceDrawn_ = drawn; }
  TextEngine& text();
  Sprites& sprites();

 private:
  std::unique_ptr<TextEngine> text_;
  std::unique_ptr<Sprites> sprites_;
  std::unique_ptr<ScenePass> scene_;
  std::unique_ptr<UiPass> ui_;
  std::unique_ptr<FrameTarget> target_;
  std::unique_ptr<UpscalePass> upscale_;
  std::unique_ptr<ResolutionControl> control_;
  float roadScale_ = 1.0f;
  bool smooth_ = true;
  bool interfaceDrawn_ = true;
};

// The frame just drawn (read before the swap) as RGB rows, top row first.
std::vector<std::uint8_t> ReadFrameRgb(int width, int height);
// Encodes RGB rows (top first) as a PNG file; false when it cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace render
