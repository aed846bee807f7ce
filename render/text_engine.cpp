#include "render/text_engine.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <unordered_map>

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
                          static_cast<std::size_t>(s.cut) << 48 ^ static_cast<std::size_t>(s.blur) << 52;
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
                                 rt::Text::Face cut) {
  return Lookup(utf8, pixelSize, PackColor(color), align, cut, 0);
}

const TextImage& TextEngine::GetShadow(std::string_view utf8, int pixelSize, rt::Text::Align align, rt::Text::Face cut,
                                       int blur) {
  // Black: the colour of the text does not matter to its shadow.
  return Lookup(utf8, pixelSize, PackColor({0.0f, 0.0f, 0.0f, 1.0f}), align, cut, std::clamp(blur, 1, kMaxBlur));
}

const TextImage& TextEngine::Lookup(std::string_view utf8, int pixelSize, std::uint32_t rgba, rt::Text::Align align,
                                    rt::Text::Face cut, int blur) {
  static const TextImage kEmpty{};
  if (utf8.empty()) return kEmpty;
  Impl& m = *impl_;
  // The icon font has one face: a change of language keeps its pictures.
  const Face face = cut == rt::Text::Face::Icons ? Face::Japanese : m.face;
  const Style style{std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize), rgba, face, cut, align, blur};
  ++m.uses;
  if (auto it = m.cache.find(KeyView{utf8, style}); it != m.cache.end()) {
    it->second.lastUse = m.uses;
    return it->second.image;
  }
  TTF_Font* font = m.fonts.Get(cut, static_cast<int>(style.face), style.size);
  const int alignIndex = align == rt::Text::Align::Left ? 0 : align == rt::Text::Align::Center ? 1 : 2;
  RgbaImage pixels = RenderLines(font, utf8.data(), utf8.size(), style.rgba & 0xFF, style.rgba >> 8 & 0xFF,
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
