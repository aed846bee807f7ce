#pragma once
// The interface camera's pass: every shown widget of the layers the camera draws, in
// hierarchy order, over the road: texts, images with sprite, colour and fill (horizontal
// and radial), buttons, scroll views with clipping, scale/alpha pops.
#include <functional>
#include <memory>
#include <string>

#include "render/canvas.hpp"

namespace rt {
class GameObject;
class Scene;
class Camera;
}  // namespace rt

namespace render {

class TextEngine;
class Sprites;

class UiPass {
 public:
  // Screens (root objects) with 3D models under their widgets: after a screen's widgets the
  // pass hands over to `draw` for the screens `has` names, so the screens after it are drawn
  // over its models.
  struct ModelHook {
    std::function<bool(const rt::GameObject& root)> has;
    std::function<void(const rt::GameObject& root)> draw;
  };

  UiPass(const std::string& glslHeader, TextEngine& text, Sprites& sprites);
  ~UiPass();
  void Draw(rt::Scene& scene, const rt::Camera& camera, const CanvasFit& fit, const ModelHook* models = nullptr);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace render
