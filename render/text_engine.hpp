#pragma once
// Text rasterising with SDL2_ttf, the Noto Sans CJK faces (regular and bold) and the
// Material icons font: UTF-8, '\n' line breaks, pixel sizes, alignment; each (text, size,
// colour, face, cut, alignment) is rasterised once and kept as a texture, so a frame that
// changes no text rasterises nothing.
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

class FontFaces;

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

  // `cut` picks regular, bold or icon glyphs; icons look the same in every language.
  // `wrapWidth` > 0 breaks lines wider than that many pixels (see rt::Text::wrap).
  const TextImage& Get(std::string_view utf8, int pixelSize, rt::Vec4 color,
                       rt::Text::Align align = rt::Text::Align::Center, rt::Text::Face cut = rt::Text::Face::Regular,
                       int wrapWidth = 0);
  // The text's soft shadow: black, blurred over `blur` pixels, `blur` pixels larger than the
  // text's own image on every side. Cached like the text.
  const TextImage& GetShadow(std::string_view utf8, int pixelSize, rt::Text::Align align, rt::Text::Face cut, int blur,
                             int wrapWidth = 0);
  // Whether the current face, in that cut, has a glyph for the code point.
  bool Provides(char32_t codepoint, rt::Text::Face cut = rt::Text::Face::Regular) const;
  // The font file of a cut (for messages).
  const std::string& fontFile(rt::Text::Face cut = rt::Text::Face::Regular) const;
  // The open fonts, shared with the sprite painter.
  FontFaces& fonts();
  // Texts rasterised since the engine was made (a cache miss each).
  long rasterised() const;

 private:
  const TextImage& Lookup(std::string_view utf8, int pixelSize, std::uint32_t rgba, rt::Text::Align align,
                          rt::Text::Face cut, int blur, int wrapWidth);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace render
