#include "render/sprites.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "content/Icons.hpp"
#include "render/gl_util.hpp"
#include "render/text_fonts.hpp"

namespace render {

namespace {

struct Rgba {
  float r, g, b, a;
};

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A small software painter: shapes as signed distances (pixels, negative inside), one pixel
// of anti-aliasing at their edge, composited "over" in premultiplied floats. Coordinates are
// pixels from the top-left corner.
class Painter {
 public:
  using Distance = std::function<float(float x, float y)>;
  using Shade = std::function<Rgba(float x, float y)>;

  Painter(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 4, 0.0f) {}
  int width() const { return w_; }
  int height() const { return h_; }

  void Fill(const Distance& d, const Shade& shade) {
    // Blocks of 8 × 8 pixels whose centre lies well outside the shape are skipped: the
    // distances change by at most about one pixel per pixel (twice that for the ellipses),
    // so a centre farther than twice the block's half-diagonal plus the soft edge cannot
    // have covered pixels. Most of a picture is empty, so this saves most of the work.
    constexpr int kBlock = 8;
    constexpr float kReach = 2.0f * kBlock * 0.7072f + 1.0f;
    for (int by = 0; by < h_; by += kBlock)
      for (int bx = 0; bx < w_; bx += kBlock) {
        const int ex = std::min(bx + kBlock, w_), ey = std::min(by + kBlock, h_);
        if (d((bx + ex) * 0.5f, (by + ey) * 0.5f) > kReach) continue;
        for (int y = by; y < ey; ++y)
          for (int x = bx; x < ex; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            const float cover = std::clamp(0.5f - d(fx, fy), 0.0f, 1.0f);
            if (cover > 0.0f) Over(x, y, shade(fx, fy), cover);
          }
      }
  }
  void Fill(const Distance& d, Rgba c) {
    Fill(d, [c](float, float) { return c; });
  }
  // A picture of straight-alpha RGBA bytes, tinted, with its top-left corner at (x0, y0).
  void Stamp(const RgbaImage& img, int x0, int y0, Rgba tint) {
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const int tx = x0 + x, ty = y0 + y;
        if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
        const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
        if (p[3] == 0) continue;
        Over(tx, ty, {p[0] / 255.0f * tint.r, p[1] / 255.0f * tint.g, p[2] / 255.0f * tint.b, tint.a}, p[3] / 255.0f);
      }
  }

  // Straight-alpha bytes; fully transparent pixels take their neighbours' colour so linear
  // filtering at an edge does not darken it.
  RgbaImage Finish() const {
    RgbaImage out;
    out.width = w_;
    out.height = h_;
    out.pixels.resize(px_.size());
    for (std::size_t i = 0; i < px_.size(); i += 4) {
      const float a = px_[i + 3];
      for (int k = 0; k < 3; ++k)
        out.pixels[i + k] = static_cast<std::uint8_t>(std::lround(std::clamp(a > 0 ? px_[i + k] / a : 0.0f, 0.0f, 1.0f) * 255));
      out.pixels[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
    std::vector<std::uint8_t> bled = out.pixels;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        std::uint8_t* p = &bled[(static_cast<std::size_t>(y) * w_ + x) * 4];
        if (p[3] != 0) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
            const std::uint8_t* q = &out.pixels[(static_cast<std::size_t>(ny) * w_ + nx) * 4];
            if (q[3] == 0) continue;
            for (int k = 0; k < 3; ++k) sum[k] += q[k];
            ++n;
          }
        if (n)
          for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(sum[k] / n);
      }
    out.pixels = std::move(bled);
    return out;
  }

 private:
  void Over(int x, int y, Rgba c, float cover) {
    float* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    const float a = c.a * cover;
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
  }
  int w_, h_;
  std::vector<float> px_;  // premultiplied RGBA
};

// ---- distances (pixels; negative inside) ----
Painter::Distance Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
Painter::Distance Ring(float cx, float cy, float r, float halfWidth) {
  return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - halfWidth; };
}
Painter::Distance Ellipse(float cx, float cy, float rx, float ry) {
  // Scaled circle: close enough to a distance for soft edges on the small highlights.
  return [=](float x, float y) {
    const float k = std::min(rx, ry);
    return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * k;
  };
}
Painter::Distance RoundedBox(float cx, float cy, float halfW, float halfH, float radius) {
  return [=](float x, float y) {
    const float qx = std::fabs(x - cx) - halfW + radius, qy = std::fabs(y - cy) - halfH + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}
// A convex polygon (either winding); the distance is the largest of the edges' signed
// distances, exact along the edges, which is where the anti-aliasing shows.
Painter::Distance Convex(std::vector<float> xy) {
  const std::size_t n = xy.size() / 2;
  float area = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    area += xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1];
  }
  // With y down, a positive area is clockwise on screen, whose outward normal is (ey, -ex).
  const float side = area > 0.0f ? 1.0f : -1.0f;
  // Each edge as a point and its unit outward normal, worked out once.
  std::vector<float> edges;
  edges.reserve(n * 4);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const float ax = xy[2 * i], ay = xy[2 * i + 1];
    const float ex = xy[2 * j] - ax, ey = xy[2 * j + 1] - ay, len = std::hypot(ex, ey);
    edges.insert(edges.end(), {ax, ay, side * ey / len, -side * ex / len});
  }
  return [edges = std::move(edges)](float x, float y) {
    float d = -1e9f;
    for (std::size_t i = 0; i < edges.size(); i += 4)
      d = std::max(d, (x - edges[i]) * edges[i + 2] + (y - edges[i + 1]) * edges[i + 3]);
    return d;
  };
}
Painter::Shade Vertical(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](float, float y) { return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

constexpr Rgba kGoldLight{1.0f, 0.90f, 0.42f, 1.0f}, kGold{0.98f, 0.74f, 0.16f, 1.0f}, kGoldDark{0.72f, 0.45f, 0.06f, 1.0f};
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kInk{0.09f, 0.07f, 0.05f, 1.0f};

// One coin seen face-on, of radius r around (cx, cy).
void PaintCoin(Painter& p, float cx, float cy, float r) {
  p.Fill(Circle(cx, cy + r * 0.06f, r), Rgba{0.45f, 0.26f, 0.02f, 0.55f});  // shadow under the rim
  p.Fill(Circle(cx, cy, r), kGoldDark);
  p.Fill(Circle(cx, cy, r * 0.86f), Vertical(kGoldLight, kGold, cy - r, cy + r));
  p.Fill(Ring(cx, cy, r * 0.66f, r * 0.045f), Rgba{0.80f, 0.52f, 0.08f, 0.9f});
  p.Fill(Ellipse(cx - r * 0.32f, cy - r * 0.42f, r * 0.26f, r * 0.13f), Rgba{1, 1, 1, 0.55f});
}

// A picture at half the size: each pixel the mean of a 2 × 2 block, weighted by coverage so
// clear pixels lend no colour to the edge (no dark fringe when the picture is drawn small).
RgbaImage HalfSize(const RgbaImage& img) {
  RgbaImage out;
  out.width = std::max(1, img.width / 2);
  out.height = std::max(1, img.height / 2);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      float rgb[3] = {0, 0, 0}, alpha = 0.0f;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const int sx = std::min(2 * x + dx, img.width - 1), sy = std::min(2 * y + dy, img.height - 1);
          const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(sy) * img.width + sx) * 4];
          const float a = p[3] / 255.0f;
          for (int k = 0; k < 3; ++k) rgb[k] += p[k] * a;
          alpha += a;
        }
      std::uint8_t* q = &out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 4];
      for (int k = 0; k < 3; ++k) {
        // A clear block keeps the plain mean, so filtering next to it stays the picture's colour.
        float mean = 0.0f;
        if (alpha <= 0.0f)
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
              mean += img.pixels[(static_cast<std::size_t>(std::min(2 * y + dy, img.height - 1)) * img.width +
                                  std::min(2 * x + dx, img.width - 1)) * 4 + k] * 0.25f;
        q[k] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha > 0.0f ? rgb[k] / alpha : mean, 0.0f, 255.0f)));
      }
      q[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha * 0.25f * 255.0f, 0.0f, 255.0f)));
    }
  return out;
}

// The smaller copies a picture is sampled from when drawn below its size (a coin in the purse,
// the item buttons), so its edges stay smooth instead of stepping: halved down to one pixel.
std::vector<RgbaImage> SmallerLevels(const RgbaImage& img) {
  std::vector<RgbaImage> levels;
  const RgbaImage* level = &img;
  while (level->width > 1 || level->height > 1) {
    levels.push_back(HalfSize(*level));
    level = &levels.back();
  }
  return levels;
}

void UploadSmallerLevels(GLuint texture, const std::vector<RgbaImage>& levels) {
  glBindTexture(GL_TEXTURE_2D, texture);
  int n = 0;
  for (const RgbaImage& level : levels)
    glTexImage2D(GL_TEXTURE_2D, ++n, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, n);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

void AddSmallerLevels(GLuint texture, const RgbaImage& img) { UploadSmallerLevels(texture, SmallerLevels(img)); }

// A picture with its smaller copies, painted but not yet a texture.
struct PaintedPicture {
  RgbaImage image;
  std::vector<RgbaImage> smaller;
};

// The pictures painted from shapes alone, which a worker can paint before there is a font or
// a GL context.
constexpr content::Picture kShapePictures[] = {content::Picture::White,         content::Picture::RewardRuby,
                                               content::Picture::RewardDiamond, content::Picture::Bar,
                                               content::Picture::RoundCover,    content::Picture::SpeedDownIcon};

// What PaintAhead's worker painted: the shape pictures whole, and the free-bay icon but for
// its letter, which needs the font.
struct PaintedAhead {
  std::array<std::optional<PaintedPicture>, content::kPictureCount> pictures;
  std::optional<Painter> lineBlankShapes;
};

std::future<PaintedAhead>& Ahead() {
  static std::future<PaintedAhead> ahead;
  return ahead;
}

}  // namespace

struct Sprites::Impl {
  // `t` may be null for a painter of shape pictures alone (PaintAhead's).
  explicit Impl(TextEngine* t) : text(t) {}
  ~Impl() {
    for (const TextImage& img : images)
      if (img.texture) glDeleteTextures(1, &img.texture);
    if (captured.texture) glDeleteTextures(1, &captured.texture);
  }

  // The bold cut of the collection (emboldened regular when the bold one is not installed).
  RgbaImage Glyphs(std::string_view s, int px, rt::Text::Face cut = rt::Text::Face::Bold) {
    return RenderLines(text->fonts().Get(cut, static_cast<int>(Face::Japanese), px), s.data(), s.size(), 255, 255, 255,
                       255, 1);
  }
  // The glyphs' coverage grown by `radius` pixels (a round pen), with a soft edge, in a
  // picture `radius` larger on every side: the outline drawn under the face.
  static RgbaImage Dilate(const RgbaImage& img, int radius) {
    RgbaImage out;
    out.width = img.width + 2 * radius;
    out.height = img.height + 2 * radius;
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 255);
    // The pen's weights once; then every covered source pixel stamps the pen (the glyphs
    // cover a small part of the picture, so this is far cheaper than gathering per pixel).
    const int span = 2 * radius + 1;
    std::vector<float> pen(static_cast<std::size_t>(span) * span);
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx)
        pen[static_cast<std::size_t>(dy + radius) * span + dx + radius] =
            std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
    std::vector<float> alpha(static_cast<std::size_t>(out.width) * out.height, 0.0f);
    for (int sy = 0; sy < img.height; ++sy)
      for (int sx = 0; sx < img.width; ++sx) {
        const float a = img.pixels[(static_cast<std::size_t>(sy) * img.width + sx) * 4 + 3] / 255.0f;
        if (a <= 0.0f) continue;
        // Source (sx, sy) sits at (sx + radius, sy + radius) in the output.
        for (int py = 0; py < span; ++py) {
          float* row = &alpha[static_cast<std::size_t>(sy + py) * out.width + sx];
          const float* w = &pen[static_cast<std::size_t>(py) * span];
          for (int px = 0; px < span; ++px) row[px] = std::max(row[px], a * w[px]);
        }
      }
    for (std::size_t i = 0; i < alpha.size(); ++i) out.pixels[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(alpha[i] * 255));
    return out;
  }
  // Bold text centred at (cx, cy), optionally ringed by a dark outline `outline` px wide.
  void StampText(Painter& p, std::string_view s, int px, float cx, float cy, Rgba color, int outline = 0,
                 Rgba outlineColor = kInk) {
    const RgbaImage face = Glyphs(s, px);
    const int x0 = static_cast<int>(std::lround(cx - face.width * 0.5f));
    const int y0 = static_cast<int>(std::lround(cy - face.height * 0.5f));
    if (outline > 0) p.Stamp(Dilate(face, outline), x0 - outline, y0 - outline, outlineColor);
    p.Stamp(face, x0, y0, color);
  }

  RgbaImage PaintDigit(int digit) {
    // White so the renderer's tint colours it; the outline keeps it readable over the road.
    Painter p(128, 128);
    const char s[2] = {static_cast<char>('0' + digit), '\0'};
    StampText(p, std::string_view(s, 1), 104, 64.0f, 64.0f, kWhite, 6, kInk);
    return p.Finish();
  }

  // An icon glyph, white on clear, filling most of a square picture; its widget tints it.
  RgbaImage PaintGlyph(content::Icon icon) {
    Painter p(128, 128);
    const RgbaImage glyph = Glyphs(content::IconText(icon), 112, rt::Text::Face::Icons);
    p.Stamp(glyph, static_cast<int>(std::lround(64.0f - glyph.width * 0.5f)),
            static_cast<int>(std::lround(64.0f - glyph.height * 0.5f)), kWhite);
    return p.Finish();
  }

  // The free-bay item: a green disc with a parking sign, in two steps, as the letter needs
  // the font.
  static Painter LineBlankShapes() {
    Painter p(256, 256);
    p.Fill(Circle(128, 132, 124), Rgba{0, 0, 0, 0.3f});
    p.Fill(Circle(128, 128, 124), kWhite);
    p.Fill(Circle(128, 128, 112), Vertical({0.45f, 0.85f, 0.40f, 1}, {0.15f, 0.58f, 0.22f, 1}, 16, 240));
    p.Fill(RoundedBox(128, 128, 62, 62, 16), kWhite);
    p.Fill(RoundedBox(128, 128, 54, 54, 11), Rgba{0.12f, 0.36f, 0.85f, 1});
    return p;
  }
  void LineBlankLetter(Painter& p) { StampText(p, "P", 110, 128, 126, kWhite); }

  RgbaImage Paint(content::Picture picture) {
    using content::Picture;
    switch (picture) {
      case Picture::White: {
        // A plain white square, tinted by its widget.
        Painter p(8, 8);
        p.Fill([](float, float) { return -1.0f; }, kWhite);
        return p.Finish();
      }
      case Picture::Digit0:
      case Picture::Digit1:
      case Picture::Digit2:
      case Picture::Digit3:
      case Picture::Digit4:
      case Picture::Digit5:
      case Picture::Digit6:
      case Picture::Digit7:
      case Picture::Digit8:
      case Picture::Digit9:
        return PaintDigit(static_cast<int>(picture) - static_cast<int>(Picture::Digit0));
      case Picture::CoinIcon: {
        Painter p(128, 128);
        PaintCoin(p, 64, 64, 58);
        StampText(p, "$", 64, 64, 66, Rgba{0.78f, 0.50f, 0.06f, 1.0f});
        return p.Finish();
      }
      case Picture::RewardCoins: {
        // A small pile: two coins behind, one in front.
        Painter p(256, 256);
        PaintCoin(p, 84, 110, 62);
        PaintCoin(p, 172, 110, 62);
        PaintCoin(p, 128, 160, 74);
        StampText(p, "$", 80, 128, 162, Rgba{0.78f, 0.50f, 0.06f, 1.0f});
        return p.Finish();
      }
      case Picture::RewardRuby: {
        // A cut gem: an octagon outline, a lighter table on top, darker lower facets.
        Painter p(256, 256);
        const float c = 128;
        p.Fill(Convex({c - 60, 24, c + 60, 24, c + 112, 84, c + 112, 150, c + 54, 232, c - 54, 232, c - 112, 150, c - 112, 84}),
               Vertical({0.95f, 0.25f, 0.35f, 1}, {0.55f, 0.02f, 0.10f, 1}, 24, 232));
        p.Fill(Convex({c - 44, 44, c + 44, 44, c + 78, 96, c - 78, 96}), Rgba{1.0f, 0.50f, 0.58f, 1});
        p.Fill(Convex({c - 78, 96, c + 78, 96, c + 40, 206, c - 40, 206}), Rgba{0.80f, 0.08f, 0.20f, 1});
        p.Fill(Convex({c - 36, 52, c - 8, 52, c - 30, 88, c - 56, 88}), Rgba{1, 1, 1, 0.6f});
        return p.Finish();
      }
      case Picture::RewardDiamond: {
        // The classic brilliant: a crown of three facets over a pointed pavilion.
        Painter p(256, 256);
        const float c = 128;
        p.Fill(Convex({c - 64, 40, c + 64, 40, c + 116, 96, c, 236, c - 116, 96}),
               Vertical({0.80f, 0.96f, 1.0f, 1}, {0.25f, 0.60f, 0.95f, 1}, 40, 236));
        p.Fill(Convex({c - 64, 40, c - 20, 40, c - 40, 96, c - 116, 96}), Rgba{0.92f, 0.99f, 1.0f, 1});
        p.Fill(Convex({c + 20, 40, c + 64, 40, c + 116, 96, c + 40, 96}), Rgba{0.55f, 0.82f, 1.0f, 1});
        p.Fill(Convex({c - 40, 96, c + 40, 96, c, 236}), Rgba{0.45f, 0.75f, 1.0f, 1});
        p.Fill(Convex({c + 40, 96, c + 116, 96, c, 236}), Rgba{0.20f, 0.50f, 0.90f, 1});
        return p.Finish();
      }
      case Picture::Bar: {
        // A pill; the widget stretches it to the bar's length.
        Painter p(256, 32);
        p.Fill(RoundedBox(128, 16, 127, 15, 15), kWhite);
        return p.Finish();
      }
      case Picture::RoundCover: {
        Painter p(256, 256);
        p.Fill(Circle(128, 128, 126), kWhite);
        return p.Finish();
      }
      case Picture::SpeedDownIcon: {
        // A blue disc with two chevrons pointing down: slower.
        Painter p(256, 256);
        p.Fill(Circle(128, 132, 124), Rgba{0, 0, 0, 0.3f});
        p.Fill(Circle(128, 128, 124), kWhite);
        p.Fill(Circle(128, 128, 112), Vertical({0.35f, 0.68f, 1.0f, 1}, {0.10f, 0.36f, 0.85f, 1}, 16, 240));
        for (float top : {70.0f, 124.0f}) {
          // Each chevron as two parallelograms meeting at the point.
          p.Fill(Convex({68, top, 92, top, 128, top + 40, 128, top + 64}), kWhite);
          p.Fill(Convex({164, top, 188, top, 128, top + 64, 128, top + 40}), kWhite);
        }
        return p.Finish();
      }
      case Picture::LineBlankIcon: {
        Painter p = LineBlankShapes();
        LineBlankLetter(p);
        return p.Finish();
      }
      case Picture::LockIcon:
      case Picture::StarIcon:
      case Picture::TrophyIcon:
      case Picture::CarIcon:
      case Picture::VideoIcon:
      case Picture::CheckIcon:
      case Picture::CloseIcon:
      case Picture::SettingsIcon:
      case Picture::MusicOnIcon:
      case Picture::MusicOffIcon:
      case Picture::SoundOnIcon:
      case Picture::SoundOffIcon:
        break;  // glyphs of the icon font, below
    }
    return PaintGlyph(content::InfoOf(picture).glyph.value_or(content::Icon::Info));
  }

  TextEngine* text;
  std::array<TextImage, content::kPictureCount> images{};  // texture 0: not painted yet
  // The texture of the captured screen shown last, and the capture it was made from: one
  // capture is shown at a time, so a new one replaces it.
  TextImage captured{};
  std::shared_ptr<const rt::CapturedImage> capturedSource;
  // PaintAhead's pictures, taken at the first Get (waiting for the worker if it is still on).
  std::optional<PaintedAhead> ahead;
  bool aheadTaken = false;
  int paintedAtSight = 0;
};

void Sprites::PaintAhead() {
  if (Ahead().valid()) return;
  Ahead() = std::async(std::launch::async, [] {
    PaintedAhead out;
    Impl painter(nullptr);
    for (const content::Picture p : kShapePictures) {
      PaintedPicture& done = out.pictures[static_cast<int>(p)].emplace();
      done.image = painter.Paint(p);
      done.smaller = SmallerLevels(done.image);
    }
    out.lineBlankShapes.emplace(Impl::LineBlankShapes());
    return out;
  });
}

// Every picture is painted the first time it is shown (a few milliseconds each, so even the
// digits of the first parking cost no visible frame), unless PaintAhead's worker has.
Sprites::Sprites(TextEngine& text) : impl_(std::make_unique<Impl>(&text)) {}

Sprites::~Sprites() = default;

const TextImage& Sprites::Get(content::Picture picture) {
  const int i = static_cast<int>(picture);
  if (i < 0 || i >= content::kPictureCount) return Get(content::Picture::White);
  Impl& m = *impl_;
  TextImage& t = m.images[i];
  if (!t.texture) {
    if (!m.aheadTaken) {
      m.aheadTaken = true;
      if (Ahead().valid()) m.ahead = Ahead().get();
    }
    PaintedPicture painted;
    if (m.ahead && m.ahead->pictures[i]) {
      painted = std::move(*m.ahead->pictures[i]);
      m.ahead->pictures[i].reset();
    } else {
      if (m.ahead && m.ahead->lineBlankShapes && picture == content::Picture::LineBlankIcon) {
        Painter p = std::move(*m.ahead->lineBlankShapes);
        m.ahead->lineBlankShapes.reset();
        m.LineBlankLetter(p);
        painted.image = p.Finish();
      } else {
        painted.image = m.Paint(picture);
        ++m.paintedAtSight;
      }
      painted.smaller = SmallerLevels(painted.image);
    }
    const RgbaImage& img = painted.image;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    t = {MakeTexture(img.width, img.height, img.pixels.data()), img.width, img.height};
    UploadSmallerLevels(t.texture, painted.smaller);
  }
  return t;
}

int Sprites::paintedAtSight() const { return impl_->paintedAtSight; }

const TextImage& Sprites::Get(const rt::Sprite& sprite) {
  if (sprite.pixels && sprite.pixels->width > 0 && sprite.pixels->height > 0) return Captured(sprite.pixels);
  return Get(content::PictureOf(sprite).value_or(content::Picture::White));
}

const TextImage& Sprites::Captured(const std::shared_ptr<const rt::CapturedImage>& capture) {
  Impl& m = *impl_;
  if (m.capturedSource == capture && m.captured.texture) return m.captured;
  if (m.captured.texture) glDeleteTextures(1, &m.captured.texture);
  RgbaImage img;
  img.width = capture->width;
  img.height = capture->height;
  const std::size_t n = static_cast<std::size_t>(img.width) * img.height;
  img.pixels.resize(n * 4);
  for (std::size_t i = 0; i < n && i * 3 + 2 < capture->rgb.size(); ++i) {
    img.pixels[i * 4 + 0] = capture->rgb[i * 3 + 0];
    img.pixels[i * 4 + 1] = capture->rgb[i * 3 + 1];
    img.pixels[i * 4 + 2] = capture->rgb[i * 3 + 2];
    img.pixels[i * 4 + 3] = 255;
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  m.captured = {MakeTexture(img.width, img.height, img.pixels.data()), img.width, img.height};
  AddSmallerLevels(m.captured.texture, img);  // shown much smaller than it was taken
  m.capturedSource = capture;
  return m.captured;
}

}  // namespace render
