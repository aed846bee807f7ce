#pragma once
// Text rasterising with SDL2_ttf and the Noto Sans CJK faces (found through fontconfig):
// UTF-8, '\n' line breaks, pixel sizes, alignment; each (text, size, colour, face,
// alignment) is rasterised once and kept as a texture, so a frame that changes no text
// rasterises nothing.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math.hpp"
#include "platform/widgets.hpp"

namespace render {

// The faces of the Noto Sans CJK collection, one per script family.
enum class Face { Japanese = 0, Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };

struct TextImage {
  GLuint texture = 0;  // 0 for an empty text
  int width = 0, height = 0;  // pixels
};

class TextEngine {
 public:
  // Throws std::runtime_error when the font cannot be found or opened.
  TextEngine();
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // The face every text is drawn with until changed (the language's face).
  void SetFace(Face face);
  Face face() const;

  const TextImage& Get(std::string_view utf8, int pixelSize, rt::Vec4 color,
                       rt::Text::Align align = rt::Text::Align::Center);
  // Whether the current face has a glyph for the code point.
  bool Provides(char32_t codepoint) const;
  // The font file in use (for messages).
  const std::string& fontFile() const;
  // Texts rasterised since the engine was made (a cache miss each).
  long rasterised() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace render
