/*
 * Multiplies together the light each plain full-canvas picture lets through, so their order does
 * not matter and a picture failing any test changes nothing.
 */
#include "render/road_cover.hpp"

#include "platform/scene.hpp"
#include "platform/widgets.hpp"

namespace render {

float RoadShowing(const rt::Scene& scene, int cullingMask) {
  // A picture popping (and anything under it) is being scaled and faded: not a cover.
  struct Walk {
    bool popping = false;
  };
  float showing = 1.0f;
  rt::VisitWidgets(scene, cullingMask, Walk{}, [&showing](const rt::WidgetParts& w, Walk& st) {
    if (w.animation && w.animation->isPlaying()) st.popping = true;
    if (st.popping || !w.rect || !w.image || w.clipped) return;
    const rt::Image& img = *w.image;
    if (img.sprite || img.fill != rt::Image::Fill::None || img.cornerRadius > 0.0f) return;
    // Each picture must span the canvas alone: two halves side by side count for nothing.
    if (w.canvas.lo.x > 0.0f || w.canvas.lo.y > 0.0f || w.canvas.hi.x < rt::kCanvasSize.x ||
        w.canvas.hi.y < rt::kCanvasSize.y)
      return;
    // The clamp keeps the factor below within 0 to 1; two alphas of 0.5 leave 0.25 showing.
    const float alpha = img.color.a < 0.0f ? 0.0f : (img.color.a > 1.0f ? 1.0f : img.color.a);
    showing *= 1.0f - alpha;
  });
  return showing;
}

}  // namespace render
