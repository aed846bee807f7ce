#pragma once
// The font side of text drawing, shared by the text engine and the sprite painter: finding
// the Noto Sans CJK collection, keeping SDL2_ttf up while anything uses it, and opening
// each (face, pixel size) of the collection once.
#include <cstdint>
#include <string>
#include <vector>

struct _TTF_Font;

namespace render {

// The collection's file: fontconfig's match for "Noto Sans CJK JP" (bold or regular), else
// the Debian path. Throws std::runtime_error naming the font when neither exists.
std::string FindCjkFontFile(bool bold);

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
  explicit FontSet(std::string file);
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
  std::vector<Open> open_;
  std::uint64_t uses_ = 0;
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

}  // namespace render
