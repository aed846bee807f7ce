#pragma once
#include <memory>

#include "render/gl_window.hpp"
#include "render/renderer.hpp"
#include "support/run_fixture.hpp"

namespace rt {
class Camera;
}

// The real game drawn by the real renderer into an offscreen GL window, for tests that read
// the road's pixels.
class RoadRenderFixture : public RunFixture {
 protected:
  // A real GL context without a display (this must work here, so failing to get one fails)
  // of `width` × `height` pixels, and a renderer on it.
  void OpenWindow(int width, int height);
  // GL objects go before the scene that names them and the context they live in.
  void TearDown() override;
  // Boots the game and lays out `level`, with the interface camera switched off so only the
  // road camera's pass is on screen.
  void StartRoad(int level);
  const rt::Camera& roadCamera();

  std::unique_ptr<render::GlWindow> window;
  std::unique_ptr<render::Renderer> renderer;
};
