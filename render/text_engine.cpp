#include "render/text_engine.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/gl_util.hpp"
#include "render/text_fonts.hpp"

namespace render {

namespace {

// Colours are baked into the pixels, so the key holds the colour as it is rasterised.
std::uint32_t PackColor(rt::Vec4 c) {
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

// Everything about a text but its characters; compared and hashed alongside them.
struct Style {
  int size;
  std::uint32_t rgba;
  Face face;
  rt::Text::Face cut;
  rt::Text::Align align;
  int blur = 0;  // pixels; a soft shadow's, 0 for the text itself
  int wrap = 0;  // pixels a line may be wide, 0 for no limit
  bool operator==(const Style&) const = default;
};

struct Key {
  std::string text;
  Style style;
};
// What a lookup builds: a view of the caller's string, so a hit allocates nothing.
struct KeyView {
  std::string_view text;
  Style style;
};

std::size_t HashOf(std::string_view text, const Style& s) {
  std::size_t h = std::hash<std::string_view>{}(text);
  const std::size_t mix = static_cast<std::size_t>(s.size) * 0x9E3779B97F4A7C15ull ^ s.rgba ^
                          static_cast<std::size_t>(s.face) << 40 ^ static_cast<std::size_t>(s.align) << 44 ^
                          static_cast<std::size_t>(s.cut) << 48 ^ static_cast<std::size_t>(s.blur) << 52 ^
                          static_cast<std::size_t>(s.wrap) << 20;
  return h ^ (mix + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
}

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(const Key& k) const { return HashOf(k.text, k.style); }
  std::size_t operator()(const KeyView& k) const { return HashOf(k.text, k.style); }
};
struct KeyEq {
  using is_transparent = void;
  static bool Same(std::string_view a, const Style& sa, std::string_view b, const Style& sb) {
    return sa == sb && a == b;
  }
  bool operator()(const Key& a, const Key& b) const { return Same(a.text, a.style, b.text, b.style); }
  bool operator()(const KeyView& a, const Key& b) const { return Same(a.text, a.style, b.text, b.style); }
  bool operator()(const Key& a, const KeyView& b) const { return Same(a.text, a.style, b.text, b.style); }
};

struct Entry {
  TextImage image;
  std::uint64_t lastUse = 0;
};

// A size Provides asks the face at: glyph coverage does not depend on size.
constexpr int kProbeSize = 32;
// Pixel sizes outside this range are clamped: below it nothing is legible, above it one
// text would take tens of megabytes.
constexpr int kMinPixelSize = 4, kMaxPixelSize = 512;
// A shadow's blur, pixels: beyond this it is a smudge.
constexpr int kMaxBlur = 32;

// ---- Line breaking ----

// Chinese and Japanese characters, kana and full-width signs: a line may break between two of
// them. Hangul is written in words with spaces, and breaks only at its spaces.
bool BreaksAround(char32_t c) {
  if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF)) return false;
  return c >= 0x2E80;
}
// Signs that stay with the character before them, or with the one after them.
bool StaysAfter(char32_t c) {
  return std::u32string_view(U"、。，．）」』】〉》！？：；・ー〜～ぁぃぅぇぉっゃゅょァィゥェォッャュョ").find(c) !=
         std::u32string_view::npos;
}
bool StaysBefore(char32_t c) { return std::u32string_view(U"（「『【〈《").find(c) != std::u32string_view::npos; }

// The code point at `i` and its length in bytes (a stray byte counts as itself).
char32_t Decode(std::string_view s, std::size_t i, std::size_t& n) {
  const auto b = static_cast<unsigned char>(s[i]);
  n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
  if (i + n > s.size()) n = 1;
  if (n == 1) return b;
  char32_t c = b & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) c = c << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return c;
}

// The text with a line break put wherever a line would be wider than `width` pixels. A word
// wider than the whole width keeps a line of its own; the spaces at a break are dropped.
std::string WrapToWidth(TTF_Font* font, std::string_view text, int width) {
  auto wide = [&](const std::string& line) {
    int w = 0, h = 0;
    std::size_t end = line.find_last_not_of(' ');
    if (end == std::string::npos) return false;
    const std::string trimmed = line.substr(0, end + 1);
    return TTF_SizeUTF8(font, trimmed.c_str(), &w, &h) == 0 && w > width;
  };
  auto trimRight = [](std::string& s) { s.erase(s.find_last_not_of(' ') + 1); };
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t stop = std::min(text.find('\n', start), text.size());
    const std::string_view paragraph = text.substr(start, stop - start);
    // The paragraph in pieces that may start a line.
    std::vector<std::string> pieces;
    bool breakable = false;  // a line may break before the next character
    char32_t last = 0;
    for (std::size_t i = 0, n = 0; i < paragraph.size(); i += n) {
      const char32_t c = Decode(paragraph, i, n);
      const bool newPiece = pieces.empty() || (c != U' ' && !StaysAfter(c) && !StaysBefore(last) &&
                                                (breakable || BreaksAround(c)));
      if (newPiece) pieces.emplace_back();
      pieces.back().append(paragraph.substr(i, n));
      breakable = c == U' ' || (BreaksAround(c) && !StaysBefore(c));
      last = c;
    }
    std::string line;
    for (const std::string& piece : pieces) {
      if (!line.empty() && line.find_first_not_of(' ') != std::string::npos && wide(line + piece)) {
        trimRight(line);
        out += line;
        out += '\n';
        line.clear();
      }
      line += piece;
    }
    out += line;
    if (stop == text.size()) break;
    out += '\n';
    start = stop + 1;
  }
  return out;
}

}  // namespace

struct TextEngine::Impl {
  // The cache's bounds: textures kept, and their pixel bytes (RGBA8, 4 bytes a pixel).
  static constexpr std::size_t kMaxEntries = 512;
  static constexpr std::size_t kMaxBytes = 64u << 20;

  Impl() { cache.reserve(kMaxEntries + 1); }
  ~Impl() {
    for (auto& [key, entry] : cache)
      if (entry.image.texture) glDeleteTextures(1, &entry.image.texture);
  }

  void EvictIfOver() {
    while (cache.size() > kMaxEntries || bytes > kMaxBytes) {
      auto oldest = cache.begin();
      for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
      if (oldest->second.lastUse == uses) return;  // never the text just asked for
      Drop(oldest);
    }
  }
  void Drop(std::unordered_map<Key, Entry, KeyHash, KeyEq>::iterator it) {
    TextImage& img = it->second.image;
    bytes -= static_cast<std::size_t>(img.width) * img.height * 4;
    if (img.texture) glDeleteTextures(1, &img.texture);
    cache.erase(it);
  }

  FontFaces fonts;
  Face face = Face::Japanese;
  std::unordered_map<Key, Entry, KeyHash, KeyEq> cache;
  std::size_t bytes = 0;
  std::uint64_t uses = 0;
  long rasterised = 0;
};

TextEngine::TextEngine() : impl_(std::make_unique<Impl>()) {
  // Fails now, not mid-frame. The bold collection's file was found; it opens at its first
  // text, as opening it costs milliseconds a start-up need not pay.
  for (rt::Text::Face cut : {rt::Text::Face::Regular, rt::Text::Face::Icons})
    impl_->fonts.Get(cut, static_cast<int>(impl_->face), kProbeSize);
}

TextEngine::~TextEngine() = default;

void TextEngine::SetFace(Face face) { impl_->face = face; }
Face TextEngine::face() const { return impl_->face; }
const std::string& TextEngine::fontFile(rt::Text::Face cut) const { return impl_->fonts.file(cut); }
FontFaces& TextEngine::fonts() { return impl_->fonts; }
long TextEngine::rasterised() const { return impl_->rasterised; }

bool TextEngine::Provides(char32_t codepoint, rt::Text::Face cut) const {
  TTF_Font* font = impl_->fonts.Get(cut, static_cast<int>(impl_->face), kProbeSize);
  return TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) != 0;
}

const TextImage& TextEngine::Get(std::string_view utf8, int pixelSize, rt::Vec4 color, rt::Text::Align align,
                                 rt::Text::Face cut, int wrapWidth) {
  return Lookup(utf8, pixelSize, PackColor(color), align, cut, 0, wrapWidth);
}

const TextImage& TextEngine::GetShadow(std::string_view utf8, int pixelSize, rt::Text::Align align, rt::Text::Face cut,
                                       int blur, int wrapWidth) {
  // Black: the colour of the text does not matter to its shadow.
  return Lookup(utf8, pixelSize, PackColor({0.0f, 0.0f, 0.0f, 1.0f}), align, cut, std::clamp(blur, 1, kMaxBlur),
                wrapWidth);
}

const TextImage& TextEngine::Lookup(std::string_view utf8, int pixelSize, std::uint32_t rgba, rt::Text::Align align,
                                    rt::Text::Face cut, int blur, int wrapWidth) {
  static const TextImage kEmpty{};
  if (utf8.empty()) return kEmpty;
  Impl& m = *impl_;
  // The icon font has one face: a change of language keeps its pictures.
  const Face face = cut == rt::Text::Face::Icons ? Face::Japanese : m.face;
  const Style style{std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize), rgba, face, cut, align, blur,
                    std::max(0, wrapWidth)};
  ++m.uses;
  if (auto it = m.cache.find(KeyView{utf8, style}); it != m.cache.end()) {
    it->second.lastUse = m.uses;
    return it->second.image;
  }
  TTF_Font* font = m.fonts.Get(cut, static_cast<int>(style.face), style.size);
  const int alignIndex = align == rt::Text::Align::Left ? 0 : align == rt::Text::Align::Center ? 1 : 2;
  // Broken into lines once, when rasterised; the cache keys the text as given.
  const std::string wrapped = style.wrap > 0 ? WrapToWidth(font, utf8, style.wrap) : std::string();
  const std::string_view lines = style.wrap > 0 ? std::string_view(wrapped) : utf8;
  RgbaImage pixels = RenderLines(font, lines.data(), lines.size(), style.rgba & 0xFF, style.rgba >> 8 & 0xFF,
                                 style.rgba >> 16 & 0xFF, style.rgba >> 24, alignIndex);
  if (blur > 0) pixels = SoftShadow(pixels, blur);
  ++m.rasterised;
  Entry entry;
  entry.lastUse = m.uses;
  if (pixels.width > 0) {
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);  // the pixels are tightly packed
    entry.image = {MakeTexture(pixels.width, pixels.height, pixels.pixels.data()), pixels.width, pixels.height};
    m.bytes += pixels.pixels.size();
  }
  auto [it, added] = m.cache.emplace(Key{std::string(utf8), style}, entry);
  (void)added;
  m.EvictIfOver();
  return it->second.image;
}

}  // namespace render
