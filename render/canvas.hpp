#pragma once
// The interface is laid out on a reference canvas of 720 × 1280 units (origin bottom left)
// and scaled to fit the drawable, centred, letterboxed when the aspect differs.
#include "platform/math.hpp"

namespace render {

inline constexpr float kCanvasWidth = 720.0f;
inline constexpr float kCanvasHeight = 1280.0f;

struct CanvasFit {
  float scale = 1.0f;             // drawable pixels per canvas unit
  float left = 0.0f, bottom = 0.0f;  // drawable pixels from the bottom-left corner to the canvas
  int width = 0, height = 0;      // the drawable, pixels

  // Canvas point → drawable pixel (origin bottom left).
  rt::Vec2 ToPixels(rt::Vec2 canvas) const { return {left + canvas.x * scale, bottom + canvas.y * scale}; }
  // Drawable pixel (origin bottom left) → canvas point.
  rt::Vec2 ToCanvas(rt::Vec2 pixels) const { return {(pixels.x - left) / scale, (pixels.y - bottom) / scale}; }
};

inline CanvasFit FitCanvas(int width, int height) {
  CanvasFit f;
  f.width = width;
  f.height = height;
  const float sx = width / kCanvasWidth, sy = height / kCanvasHeight;
  f.scale = sx < sy ? sx : sy;
  f.left = (width - kCanvasWidth * f.scale) * 0.5f;
  f.bottom = (height - kCanvasHeight * f.scale) * 0.5f;
  return f;
}

}  // namespace render
