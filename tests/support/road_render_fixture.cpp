/*
 * Joins the booted game to an offscreen window and a renderer built with that window's GLSL
 * header. OpenWindow and StartRoad are separate steps, and a failed assertion in either leaves the
 * rest of that step undone.
 */
#include "support/road_render_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "run/MainCamera.hpp"

void RoadRenderFixture::OpenWindow(int width, int height) {
  std::string error;
  window = render::OpenOffscreenWindow(width, height, error);
  ASSERT_NE(window, nullptr) << "no offscreen GL context: " << error;
  renderer = std::make_unique<render::Renderer>(window->glslHeader());
}

void RoadRenderFixture::TearDown() {
  renderer.reset();
  scene.reset();
  window.reset();
}

void RoadRenderFixture::StartRoad(int level) {
  Boot();
  LayOut(level);
  // At 50 fps this is 0.8 s of play, after which the driving car must exist.
  Frames(40);
  ASSERT_NE(run().GameCar, nullptr);
  scene->Find("UI Camera")->SetActive(false);
}

const rt::Camera& RoadRenderFixture::roadCamera() { return *run().mainCamera; }
