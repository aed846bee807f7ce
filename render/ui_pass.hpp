#pragma once
// The interface camera's pass: every shown widget of the layers the camera draws, in
// hierarchy order, over the road: texts, images with sprite, colour and fill (horizontal
// and radial), buttons, scroll views with clipping, scale/alpha pops.
#include <memory>
#include <string>

#include "render/canvas.hpp"

namespace rt {
class Scene;
class Camera;
}  // namespace rt

namespace render {

class TextEngine;
class Sprites;

class UiPass {
 public:
  UiPass(const std::string& glslHeader, TextEngine& text, Sprites& sprites);
  ~UiPass();
  void Draw(rt::Scene& scene, const rt::Camera& camera, const CanvasFit& fit);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace render
