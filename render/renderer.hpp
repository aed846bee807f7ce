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

class Renderer {
 public:
  // Needs the GL context current. Throws std::runtime_error if shaders or the font fail.
  explicit Renderer(const std::string& glslHeader);
  ~Renderer();
  // One frame into the current framebuffer of `width` × `height` pixels.
  void Draw(rt::Scene& scene, int width, int height);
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
  bool interfaceDrawn_ = true;
};

// The frame just drawn (read before the swap) as RGB rows, top row first.
std::vector<std::uint8_t> ReadFrameRgb(int width, int height);
// Encodes RGB rows (top first) as a PNG file; false when it cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace render
