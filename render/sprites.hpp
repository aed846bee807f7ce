#pragma once
// The pixels of content's pictures: each painted the first time it is shown (digits with
// the font, icons from simple shapes or glyphs of the icon font), so no image files are needed.
#include <memory>
#include <string>

#include "content/Pictures.hpp"
#include "platform/widgets.hpp"
#include "render/text_engine.hpp"

namespace render {

class Sprites {
 public:
  explicit Sprites(TextEngine& text);
  ~Sprites();
  // Starts painting, on a worker thread, the pictures drawn from shapes alone (and the
  // free-bay icon but for its letter), so the first frames that show them need not: call it
  // before the window opens (a GL context and the fonts take far longer). The next Sprites
  // made takes them, pixel for pixel what it would have painted. Once per process.
  static void PaintAhead();
  // Pictures this one painted whole when first shown (not taken from PaintAhead).
  int paintedAtSight() const;
  const TextImage& Get(content::Picture picture);
  // The picture of a sprite, by its number, else its name; a sprite that names no picture
  // gives the plain white square.
  // A sprite made from a captured screen shows its pixels.
  const TextImage& Get(const rt::Sprite& sprite);

 private:
  const TextImage& Captured(const std::shared_ptr<const rt::CapturedImage>& capture);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace render
