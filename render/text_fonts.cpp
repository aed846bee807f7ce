/*
 * Finds the text and icon font files on disk, opens their faces through SDL2_ttf, and turns text
 * into RGBA pictures and soft shadows. A file is looked up at its fixed path first and through
 * fontconfig second, and a failed lookup ends in an exception. FontFaces holds one FontSet per cut
 * and passes requests on to it. Every FontSet owns a TtfLibrary, so SDL2_ttf stays up through a
 * shared count for as long as a set exists. The font a set hands out is what RenderLines draws
 * with, and SoftShadow needs only the alpha of a finished picture.
 */
#include "render/text_fonts.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace render {

namespace {

constexpr const char* kFamily = "Noto Sans CJK JP";
constexpr const char* kRegularPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kBoldPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr const char* kIconFamily = "Material Icons";
constexpr const char* kIconPath = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

// An empty path counts as unreadable, so a lookup that found nothing can be passed straight in.
bool Readable(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

// fontconfig always answers with some font; only a Noto Sans CJK file of the wanted weight
// will do, since the face indices are the collection's.
std::string AskFontconfig(bool bold) {
  if (!FcInit()) return {};
  std::string file;
  // The argument list is variadic and ends at a null pointer, hence the cast that gives the
  // terminator pointer type.
  FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, reinterpret_cast<const FcChar8*>(kFamily),
                                      FC_WEIGHT, FcTypeInteger, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR,
                                      static_cast<char*>(nullptr));
  if (!pattern) return {};
  // FcFontMatch expects both substitutions to have been applied to the pattern first.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* path = nullptr;
    FcChar8* family = nullptr;
    int weight = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) {
      const std::string_view fam(reinterpret_cast<const char*>(family));
      // Regular accepts whatever is lighter than bold, so a medium cut passes, while bold accepts
      // bold and heavier.
      const bool weightOk = bold ? weight >= FC_WEIGHT_BOLD : weight < FC_WEIGHT_BOLD;
      // The test leaves out the language suffix, so a family reported as "Noto Sans CJK SC" is
      // accepted too. The path belongs to the match, so it is copied into the string before the
      // match is destroyed.
      if (fam.find("Noto Sans CJK") != std::string_view::npos && weightOk) file = reinterpret_cast<const char*>(path);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

// A file fontconfig lists for the icon family. The family is also installed as web fonts
// (WOFF), which SDL2_ttf cannot read, so only a TrueType or OpenType file will do; the first
// by path, so the choice does not depend on the listing's order.
}  // namespace

std::string IconFontFromFontconfig() {
  if (!FcInit()) return {};
  std::string file;
  FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, reinterpret_cast<const FcChar8*>(kIconFamily),
                                      static_cast<char*>(nullptr));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, static_cast<char*>(nullptr));
  // Either allocation may have failed. The list is skipped then, and the one that succeeded is
  // still freed below.
  if (pattern && objects) {
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
      for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) != FcResultMatch) continue;
        const std::string_view p(reinterpret_cast<const char*>(path));
        // The suffix test is case sensitive, and the length check keeps substr from starting
        // before the string.
        const bool readable = p.size() > 4 && (p.substr(p.size() - 4) == ".ttf" || p.substr(p.size() - 4) == ".otf");
        // The view points into the font set, so the assignment copies the text before the set is
        // destroyed. With "/b/x.ttf" and "/a/x.ttf" listed in either order, "/a/x.ttf" is kept.
        if (readable && (file.empty() || p < file)) file = p;
      }
      FcFontSetDestroy(fonts);
    }
  }
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  return file;
}

namespace {

// Number of live TtfLibrary objects across all font sets.
int g_ttfUsers = 0;

}  // namespace

std::string FindCjkFontFile(bool bold) {
  // The package's own path first: asking fontconfig costs its whole start-up (milliseconds
  // of cache reading) and only matters where the fonts live elsewhere.
  std::string file = bold ? kBoldPath : kRegularPath;
  if (Readable(file)) return file;
  file = AskFontconfig(bold);
  // Fontconfig's answer is checked as well, since it may be empty or name a file that cannot be
  // read.
  if (Readable(file)) return file;
  throw std::runtime_error(std::string("font not found: ") + kFamily + (bold ? " Bold" : " Regular") +
                           " (fontconfig has no match and " + file + " is missing; install fonts-noto-cjk)");
}

std::string FindIconFontFile() {
  std::string file = kIconPath;
  if (Readable(file)) return file;
  file = IconFontFromFontconfig();
  if (Readable(file)) return file;
  throw std::runtime_error(std::string("font not found: ") + kIconFamily + " (fontconfig has no match and " + kIconPath +
                           " is missing; install fonts-material-design-icons-iconfont)");
}

TtfLibrary::TtfLibrary() {
  // A failed start throws before the count goes up, so the next attempt calls TTF_Init again.
  if (g_ttfUsers == 0 && TTF_Init() != 0) throw std::runtime_error(std::string("SDL2_ttf: ") + TTF_GetError());
  ++g_ttfUsers;
}

TtfLibrary::~TtfLibrary() {
  if (--g_ttfUsers == 0) TTF_Quit();
}

// Get evicts before it adds, so the list stays within this reservation and never reallocates.
FontSet::FontSet(std::string file, int style) : file_(std::move(file)), style_(style) { open_.reserve(kMaxOpen + 1); }

// The fonts are closed in the destructor body, before the library_ member goes and possibly shuts
// SDL2_ttf down.
FontSet::~FontSet() {
  for (const Open& o : open_) TTF_CloseFont(o.font);
}

// The set keeps ownership of the returned font. A later call for the same face at another size
// resizes that same font, and opening further faces may close it, so fetch it again before each
// use instead of storing it.
TTF_Font* FontSet::Get(int faceIndex, int pixelSize) {
  ++uses_;
  // One open font per face, resized on demand: opening the collection again for every size
  // costs milliseconds each, resizing an open one costs next to nothing.
  for (Open& o : open_)
    if (o.face == faceIndex) {
      o.lastUse = uses_;
      if (o.size != pixelSize) {
        if (TTF_SetFontSize(o.font, pixelSize) != 0)
          throw std::runtime_error("cannot size font " + file_ + " to " + std::to_string(pixelSize) + " px: " + TTF_GetError());
        o.size = pixelSize;
      }
      return o.font;
    }
  TTF_Font* font = TTF_OpenFontIndex(file_.c_str(), pixelSize, faceIndex);
  if (!font)
    throw std::runtime_error("cannot open font " + file_ + " face " + std::to_string(faceIndex) + " at " +
                             std::to_string(pixelSize) + " px: " + TTF_GetError());
  if (style_ != TTF_STYLE_NORMAL) TTF_SetFontStyle(font, style_);
  // Room is made only after the new font has opened, so a failed open leaves the cached fonts as
  // they were.
  if (open_.size() >= kMaxOpen) {
    // Each call stamps its entry with a fresh uses_ value, so the smallest stamp is the face left
    // unused longest.
    auto oldest = std::min_element(open_.begin(), open_.end(),
                                   [](const Open& a, const Open& b) { return a.lastUse < b.lastUse; });
    TTF_CloseFont(oldest->font);
    open_.erase(oldest);
  }
  open_.push_back({faceIndex, pixelSize, uses_, font});
  return font;
}

namespace {

// The bold collection when installed; else the regular one emboldened.
FontSet BoldSet(const std::string& regular, bool& synthetic) {
  std::string file;
  try {
    file = FindCjkFontFile(true);
    synthetic = false;
  } catch (const std::runtime_error&) {
    file = regular;
    synthetic = true;
  }
  // FontSet cannot be copied; returning it as a temporary builds it directly in the caller's
  // member.
  return FontSet(std::move(file), synthetic ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
}

}  // namespace

// Members are initialised in declaration order, which this relies on: syntheticBold_ gets its
// default first, so BoldSet's result is not overwritten, and regular_ exists before its file name
// is handed over as the fallback.
FontFaces::FontFaces()
    : regular_(FindCjkFontFile(false)),
      bold_(BoldSet(regular_.file(), syntheticBold_)),
      icons_(FindIconFontFile()) {}

TTF_Font* FontFaces::Get(rt::Text::Face cut, int languageFace, int pixelSize) {
  switch (cut) {
    case rt::Text::Face::Regular: return regular_.Get(languageFace, pixelSize);
    case rt::Text::Face::Bold: return bold_.Get(languageFace, pixelSize);
    case rt::Text::Face::Icons: return icons_.Get(0, pixelSize);
  }
  // Reached only for a value outside the three enumerators, which is treated as Regular.
  return regular_.Get(languageFace, pixelSize);
}

const std::string& FontFaces::file(rt::Text::Face cut) const {
  switch (cut) {
    case rt::Text::Face::Regular: return regular_.file();
    case rt::Text::Face::Bold: return bold_.file();
    case rt::Text::Face::Icons: return icons_.file();
  }
  return regular_.file();
}

RgbaImage SoftShadow(const RgbaImage& img, int radius) {
  RgbaImage out;
  if (img.width <= 0 || img.height <= 0) return out;
  radius = std::max(radius, 1);
  out.width = img.width + 2 * radius;
  out.height = img.height + 2 * radius;
  const int w = out.width, h = out.height;
  std::vector<float> a(static_cast<std::size_t>(w) * h, 0.0f), tmp(a.size());
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      a[static_cast<std::size_t>(y + radius) * w + x + radius] = img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4 + 3] / 255.0f;
  // Two box blurs each way, of half the radius: close to a Gaussian, in time independent of
  // the radius (running sums).
  const int box = std::max(1, radius / 2);
  const float norm = 1.0f / (2 * box + 1);
  // Blurs every row or column of src into dst. The two must be different buffers, because the
  // running sum still reads src pixels whose dst counterparts are already written.
  auto pass = [&](std::vector<float>& src, std::vector<float>& dst, bool across) {
    const int n = across ? w : h, lines = across ? h : w;
    for (int l = 0; l < lines; ++l) {
      auto at = [&](int i) -> float& {
        return across ? src[static_cast<std::size_t>(l) * w + i] : src[static_cast<std::size_t>(i) * w + l];
      };
      // Hides the outer picture of the same name inside the loop.
      auto out = [&](int i) -> float& {
        return across ? dst[static_cast<std::size_t>(l) * w + i] : dst[static_cast<std::size_t>(i) * w + l];
      };
      float sum = 0.0f;
      // Window for pixel 0; positions outside the line count as zero, so coverage fades towards
      // the edges.
      for (int i = -box; i <= box; ++i) sum += i >= 0 && i < n ? at(i) : 0.0f;
      for (int i = 0; i < n; ++i) {
        out(i) = sum * norm;
        // Slides the window by one. With box 2 at i = 3 the sum covers 1 to 5, so 6 is added and 1
        // dropped.
        const int add = i + box + 1, drop = i - box;
        if (add < n) sum += at(add);
        if (drop >= 0) sum -= at(drop);
      }
    }
  };
  // Each round goes across into tmp and back down into a, so the result ends in a.
  for (int k = 0; k < 2; ++k) {
    pass(a, tmp, true);
    pass(tmp, a, false);
  }
  out.pixels.assign(a.size() * 4, 0);
  // Only alpha is written, so the colour stays black. The clamp absorbs rounding error gathered by
  // the running sums before the value becomes a byte.
  for (std::size_t i = 0; i < a.size(); ++i)
    out.pixels[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a[i], 0.0f, 1.0f) * 255.0f));
  return out;
}

RgbaImage RenderLines(TTF_Font* font, const char* utf8, std::size_t length, std::uint8_t r, std::uint8_t g,
                      std::uint8_t b, std::uint8_t a, int align) {
  RgbaImage out;
  // Each line as its own picture (converted to R, G, B, A bytes), then stacked.
  struct Line {
    SDL_Surface* surface;  // nullptr for an empty line
  };
  std::vector<Line> lines;
  const SDL_Color color{r, g, b, a};
  std::string line;
  std::size_t start = 0;
  int widest = 0;
  // The comparison includes length so that a trailing break yields a last empty line: "a\n" gives
  // "a" and then an empty one. Empty text gives a single empty line and so no picture.
  while (start <= length) {
    std::size_t end = start;
    while (end < length && utf8[end] != '\n') ++end;
    line.assign(utf8 + start, end - start);
    SDL_Surface* rgba = nullptr;
    if (!line.empty()) {
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), color)) {
        // This format is R, G, B, A in memory on either byte order, which puts alpha at offset 3
        // for the copy below.
        rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
      }
      if (rgba) widest = std::max(widest, rgba->w);
    }
    // An empty line, or one that failed to render, is still recorded, so the lines after it keep
    // their vertical place.
    lines.push_back({rgba});
    start = end + 1;
  }
  const int skip = TTF_FontLineSkip(font), lineHeight = TTF_FontHeight(font);
  if (widest > 0) {
    out.width = widest;
    // Three lines with a skip of 30 and a font height of 32 make 2 * 30 + 32 = 92 rows.
    out.height = static_cast<int>(lines.size() - 1) * skip + lineHeight;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
      out.pixels[i] = r;
      out.pixels[i + 1] = g;
      out.pixels[i + 2] = b;
      out.pixels[i + 3] = 0;
    }
    for (std::size_t li = 0; li < lines.size(); ++li) {
      SDL_Surface* s = lines[li].surface;
      if (!s) continue;
      // With a widest line of 100 and this one 60, the left edge is 0, 20 or 40 for left, centre
      // and right.
      const int x0 = align == 0 ? 0 : align == 1 ? (widest - s->w) / 2 : widest - s->w;
      const int y0 = static_cast<int>(li) * skip;
      SDL_LockSurface(s);
      // A rendered line can be taller than the rows left for it, so the copy stops at the
      // picture's bottom.
      for (int y = 0; y < s->h && y0 + y < out.height; ++y) {
        // Source rows are pitch bytes apart, which may be more than four bytes a pixel, while the
        // output is tightly packed.
        const auto* src = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
        std::uint8_t* dst = out.pixels.data() + (static_cast<std::size_t>(y0 + y) * out.width + x0) * 4;
        // Lines may overlap by a few rows (tall glyphs): keep the stronger coverage.
        for (int x = 0; x < s->w; ++x) dst[x * 4 + 3] = std::max(dst[x * 4 + 3], src[x * 4 + 3]);
      }
      SDL_UnlockSurface(s);
    }
  }
  for (const Line& l : lines)
    if (l.surface) SDL_FreeSurface(l.surface);
  return out;
}

}  // namespace render
