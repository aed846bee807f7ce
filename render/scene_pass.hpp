#pragma once
// The road camera's pass: shown mesh renderers (lit, flat-shaded, batched by shape and
// material, fading into the sky with distance), the sky and the ground plane to the horizon
// behind them, blob shadows, particle emitters as camera-facing quads, 3D texts and sprites;
// and the 3D models parented under widgets (lit on layer 8, unlit on layer 9), drawn over the
// interface.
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

class ScenePass {
 public:
  ScenePass(const std::string& glslHeader, TextEngine& text, Sprites& sprites);
  ~ScenePass();
  // Clears to the sky colour and draws what `camera` sees into the whole drawable. With
  // `markSoft`, blended quads and particles take their alpha off the frame's alpha, which
  // the edge smoothing reads (see the upscale pass).
  void Draw(rt::Scene& scene, const rt::Camera& camera, const CanvasFit& fit, bool markSoft = false);
  // The models under widgets on layers 8 and 9, in canvas space, at their widgets and
  // clipped like them: gathered once a frame, then drawn screen by screen (root object by
  // root object) as the interface pass reaches the end of each screen.
  void GatherWidgetModels(rt::Scene& scene, const CanvasFit& fit);
  bool HasWidgetModels(const rt::GameObject& root) const;
  void DrawWidgetModels(const rt::GameObject& root, const CanvasFit& fit);
  // All of them at once (gathered and drawn), over everything drawn so far.
  void DrawWidgetModels(rt::Scene& scene, const CanvasFit& fit);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace render
