#include "render/renderer.hpp"

#include <epoxy/gl.h>

#include <array>

#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "render/scene_pass.hpp"
#include "render/sprites.hpp"
#include "render/text_engine.hpp"
#include "render/ui_pass.hpp"

namespace render {

Renderer::Renderer(const std::string& glslHeader)
    : text_(std::make_unique<TextEngine>()),
      sprites_(std::make_unique<Sprites>(*text_)),
      scene_(std::make_unique<ScenePass>(glslHeader, *text_, *sprites_)),
      ui_(std::make_unique<UiPass>(glslHeader, *text_, *sprites_)) {}

Renderer::~Renderer() = default;

TextEngine& Renderer::text() { return *text_; }
Sprites& Renderer::sprites() { return *sprites_; }

void Renderer::Draw(rt::Scene& scene, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const CanvasFit fit = FitCanvas(width, height);
  glViewport(0, 0, width, height);

  // The shown cameras, in order of depth (ties keep scene order). A fixed array: the game
  // has two, and a frame must not allocate.
  constexpr std::size_t kMaxCameras = 8;
  std::array<const rt::Camera*, kMaxCameras> cameras{};
  std::size_t count = 0;
  for (const auto& obj : scene.objects()) {
    if (!obj->activeInHierarchy()) continue;
    for (const auto& c : obj->components()) {
      const auto* cam = dynamic_cast<const rt::Camera*>(c.get());
      if (!cam || count == kMaxCameras) continue;
      std::size_t i = count++;
      for (; i > 0 && cameras[i - 1]->depth > cam->depth; --i) cameras[i] = cameras[i - 1];
      cameras[i] = cam;
    }
  }

  // Nothing drawn yet clears to black, so a scene with only the interface camera shows no
  // leftovers of the last frame.
  if (count == 0 || cameras[0]->orthographic) {
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // The interface camera draws each screen's models after that screen's widgets, so a
  // screen opened over another is drawn over the other's models too.
  const UiPass::ModelHook models{[this](const rt::GameObject& root) { return scene_->HasWidgetModels(root); },
                                 [this, &fit](const rt::GameObject& root) { scene_->DrawWidgetModels(root, fit); }};
  bool interfaceDrawn = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (cameras[i]->orthographic) {
      if (!interfaceDrawn_) continue;
      if (!interfaceDrawn) scene_->GatherWidgetModels(scene, fit);
      ui_->Draw(scene, *cameras[i], fit, interfaceDrawn ? nullptr : &models);
      interfaceDrawn = true;
    } else {
      scene_->Draw(scene, *cameras[i], fit);
    }
  }
  if (!interfaceDrawn) scene_->DrawWidgetModels(scene, fit);
}

}  // namespace render
