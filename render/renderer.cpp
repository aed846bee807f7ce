#include "render/renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "render/frame_target.hpp"
#include "render/resolution_control.hpp"
#include "render/road_cover.hpp"
#include "render/scene_pass.hpp"
#include "render/sprites.hpp"
#include "render/text_engine.hpp"
#include "render/ui_pass.hpp"
#include "render/upscale_pass.hpp"

namespace render {

namespace {
// Behind a full-canvas dim that lets at most this share of the road's light through (a
// modal menu's backdrop lets 0.38 through) its edges are not smoothed. Drawing it at a lower
// resolution there was measured slower on llvmpipe: the flat-shaded road costs less to fill
// than the full-window scale-up pass.
constexpr float kCoveredShowing = 0.5f;
constexpr float kMinScale = 0.25f;
}  // namespace

Renderer::Renderer(const std::string& glslHeader)
    : text_(std::make_unique<TextEngine>()),
      sprites_(std::make_unique<Sprites>(*text_)),
      scene_(std::make_unique<ScenePass>(glslHeader, *text_, *sprites_)),
      ui_(std::make_unique<UiPass>(glslHeader, *text_, *sprites_)),
      target_(std::make_unique<FrameTarget>()),
      upscale_(std::make_unique<UpscalePass>(glslHeader)),
      control_(std::make_unique<ResolutionControl>()) {}

Renderer::~Renderer() = default;

TextEngine& Renderer::text() { return *text_; }
Sprites& Renderer::sprites() { return *sprites_; }

void Renderer::FrameBusy(double ms, double cpuMs) {
  control_->FrameBusy(ms, cpuMs);
  roadScale_ = control_->scale();
  smooth_ = control_->smooth();
}

void Renderer::SetRoadScale(float scale, bool smooth) {
  roadScale_ = std::clamp(scale, kMinScale, 1.0f);
  smooth_ = smooth;
}

void Renderer::Draw(rt::Scene& scene, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const CanvasFit fit = FitCanvas(width, height);

  // The shown cameras, in order of depth (ties keep scene order). A fixed array: the game
  // has two, and a frame must not allocate.
  constexpr std::size_t kMaxCameras = 8;
  std::array<const rt::Camera*, kMaxCameras> cameras{};
  std::size_t count = 0;
  const rt::Camera* interface = nullptr;
  for (const auto& obj : scene.objects()) {
    if (!obj->activeInHierarchy()) continue;
    for (const auto& c : obj->components()) {
      const auto* cam = dynamic_cast<const rt::Camera*>(c.get());
      if (!cam || count == kMaxCameras) continue;
      if (cam->orthographic && !interface) interface = cam;
      std::size_t i = count++;
      for (; i > 0 && cameras[i - 1]->depth > cam->depth; --i) cameras[i] = cameras[i - 1];
      cameras[i] = cam;
    }
  }

  // The road cameras come first (the interface camera draws last, over them): they draw
  // offscreen, scaled up onto the window in one pass that writes every pixel. Behind an
  // opaque full-screen picture the road is not drawn at all (the scene still runs).
  std::size_t roads = 0;
  while (roads < count && !cameras[roads]->orthographic) ++roads;
  float scale = roadScale_;
  bool smooth = smooth_;
  bool roadShown = roads > 0;
  const bool canvasFillsWindow = fit.left < 0.5f && fit.bottom < 0.5f;
  if (roadShown && interface && interfaceDrawn_ && canvasFillsWindow) {
    const float showing = RoadShowing(scene, interface->cullingMask);
    if (showing <= 0.0f) roadShown = false;
    else if (showing <= kCoveredShowing) {
      // Behind the dim the edges' smoothing does not show.
      smooth = false;
    }
  }
  const bool offscreen = roadShown && (scale < 1.0f || smooth);
  if (offscreen) {
    const int rw = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int rh = std::max(1, static_cast<int>(std::lround(height * scale)));
    target_->Bind(width, height);
    const rt::ScreenRect& r = cameras[0]->rect;
    if (r.x > 0.0f || r.y > 0.0f || r.x + r.width < 1.0f || r.y + r.height < 1.0f) {
      // The first camera leaves part of the frame undrawn: black there, as without a road.
      glViewport(0, 0, rw, rh);
      glDisable(GL_SCISSOR_TEST);
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    const CanvasFit roadFit = FitCanvas(rw, rh);
    for (std::size_t i = 0; i < roads; ++i) scene_->Draw(scene, *cameras[i], roadFit, smooth);
    upscale_->Draw(*target_, rw, rh, width, height, smooth);
  } else if (roadShown) {
    // Whole and unsmoothed: straight onto the window, which the road's pass clears itself.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    const rt::ScreenRect& r = cameras[0]->rect;
    if (r.x > 0.0f || r.y > 0.0f || r.x + r.width < 1.0f || r.y + r.height < 1.0f) {
      glDisable(GL_SCISSOR_TEST);
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    for (std::size_t i = 0; i < roads; ++i) scene_->Draw(scene, *cameras[i], fit);
  } else {
    // Nothing drawn yet clears to black, so a scene with only the interface camera shows no
    // leftovers of the last frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glViewport(0, 0, width, height);

  // The interface camera draws each screen's models after that screen's widgets, so a
  // screen opened over another is drawn over the other's models too.
  const UiPass::ModelHook models{[this](const rt::GameObject& root) { return scene_->HasWidgetModels(root); },
                                 [this, &fit](const rt::GameObject& root) { scene_->DrawWidgetModels(root, fit); }};
  bool interfaceDrawn = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!cameras[i]->orthographic) {
      // A road camera after the interface's (a deeper one) draws straight onto the window.
      if (i >= roads) scene_->Draw(scene, *cameras[i], fit);
      continue;
    }
    if (!interfaceDrawn_) continue;
    if (!interfaceDrawn) scene_->GatherWidgetModels(scene, fit);
    ui_->Draw(scene, *cameras[i], fit, interfaceDrawn ? nullptr : &models);
    interfaceDrawn = true;
  }
  if (!interfaceDrawn) scene_->DrawWidgetModels(scene, fit);
}

}  // namespace render
