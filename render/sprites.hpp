#pragma once
// Pictures for sprite names: the game's sprites are drawn at start-up (digits with the
// font, icons from simple shapes), so no image files are needed.
#include <memory>
#include <string>

#include "platform/widgets.hpp"
#include "render/text_engine.hpp"

namespace render {

class Sprites {
 public:
  explicit Sprites(TextEngine& text);
  ~Sprites();
  // The picture of a sprite; an unknown name gives a plain white square.
  const TextImage& Get(const rt::Sprite& sprite);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace render
