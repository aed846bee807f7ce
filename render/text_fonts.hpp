#pragma once
// The font side of text drawing, shared by the text engine and the sprite painter: finding
// the Noto Sans CJK collection (regular and bold) and the Material icons font, keeping
// SDL2_ttf up while anything uses it, and opening each (face, pixel size) of a file once.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/widgets.hpp"

struct _TTF_Font;

namespace render {

// The collection's file: fontconfig's match for "Noto Sans CJK JP" (bold or regular), else
// the Debian path. Throws std::runtime_error naming the font when neither exists.
std::string FindCjkFontFile(bool bold);

// The icon font's file: the Debian path of MaterialIcons-Regular.ttf, else fontconfig's
// match for "Material Icons". Throws std::runtime_error naming the package when neither exists.
std::string FindIconFontFile();
// fontconfig's TrueType or OpenType file of the "Material Icons" family alone; empty when it
// knows none.
std::string IconFontFromFontconfig();

// SDL2_ttf initialised while at least one of these lives.
class TtfLibrary {
 public:
  TtfLibrary();  // throws std::runtime_error when SDL2_ttf cannot start
  ~TtfLibrary();
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;
};

// The open fonts of one collection file. A TTF font is tied to one pixel size, so each
// (face index, size) pair is opened on first use and kept; the least recently used is
// closed when more than kMaxOpen are open.
class FontSet {
 public:
  // `style` is an SDL2_ttf style (TTF_STYLE_BOLD draws a regular file emboldened).
  explicit FontSet(std::string file, int style = 0);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // Throws std::runtime_error naming the file when it cannot be opened.
  _TTF_Font* Get(int faceIndex, int pixelSize);
  const std::string& file() const { return file_; }

 private:
  static constexpr std::size_t kMaxOpen = 24;
  struct Open {
    int face, size;
    std::uint64_t lastUse;
    _TTF_Font* font;
  };
  TtfLibrary library_;
  std::string file_;
  int style_ = 0;
  std::vector<Open> open_;
  std::uint64_t uses_ = 0;
};

// The three cuts a Text can ask for. Regular and Bold take the language's face of the CJK
// collection (Bold from the bold collection, or the regular one emboldened when that is not
// installed); Icons is the icon font's only face, whatever the language. Files are found
// when this is made, fonts opened on first use.
class FontFaces {
 public:
  FontFaces();  // throws std::runtime_error when the regular collection or the icon font is missing
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  _TTF_Font* Get(rt::Text::Face cut, int languageFace, int pixelSize);
  const std::string& file(rt::Text::Face cut) const;
  // Whether Bold is the regular collection emboldened (no bold file installed).
  bool syntheticBold() const { return syntheticBold_; }

 private:
  bool syntheticBold_ = false;
  FontSet regular_, bold_, icons_;
};

// Straight-alpha RGBA pixels, top row first, tightly packed.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
};

// Lays out UTF-8 text with '\n' breaks: each line rendered with TTF_RenderUTF8_Blended,
// lines one line-skip apart, aligned left (0), centre (1) or right (2) within the widest.
// Transparent pixels carry the text's colour so filtering leaves no dark fringe. An empty
// text gives an empty image.
RgbaImage RenderLines(_TTF_Font* font, const char* utf8, std::size_t length, std::uint8_t r, std::uint8_t g,
                      std::uint8_t b, std::uint8_t a, int align);

// The soft shadow of a picture: black, its coverage blurred over about `radius` pixels, in
// a picture `radius` larger on every side.
RgbaImage SoftShadow(const RgbaImage& img, int radius);

}  // namespace render
