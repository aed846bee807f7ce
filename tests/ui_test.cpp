// The interface pass alone, drawing the real game's run interface into an offscreen GL
// context (Mesa llvmpipe) over a plain clear colour, read back and checked where the canvas
// layout puts each widget.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Icons.hpp"
#include "content/Pictures.hpp"
#include "content/RunHud.hpp"
#include "platform/camera.hpp"
#include "platform/widgets.hpp"
#include "render/canvas.hpp"
#include "render/gl_window.hpp"
#include "render/renderer.hpp"
#include "render/sprites.hpp"
#include "render/text_engine.hpp"
#include "render/ui_pass.hpp"
#include "run/MainCamera.hpp"
#include "support/run_fixture.hpp"

// Heap allocations made through operator new while `g_counting` is set: the interface pass
// must make none in a steady frame.
namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

// Kept out of line, so the compiler never pairs the malloc and free it would see inside.
[[gnu::noinline]] void* operator new(std::size_t n) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// Every other form goes through the same malloc and free, so memory allocated by one form
// and released by another (as some libraries do) always pairs up.
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

constexpr int kW = 540, kH = 960;  // pixels: the portrait window
constexpr std::uint8_t kClear[3] = {20, 40, 70};

// RGBA rows as GL reads them: the bottom row first, so (x, y) is in the canvas's orientation.
struct Frame {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
  bool IsClear(int x, int y) const {
    const std::uint8_t* p = At(x, y);
    return p[0] == kClear[0] && p[1] == kClear[1] && p[2] == kClear[2];
  }
  bool Same(const Frame& o, int x, int y) const { return std::equal(At(x, y), At(x, y) + 3, o.At(x, y)); }
};

// A box of pixels, inclusive bounds.
struct Box {
  int x0, y0, x1, y1;
  bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

class UiTest : public RunFixture {
 protected:
  void SetUp() override {
    // A real GL context without a display; this must work here, so failing to get one fails.
    std::string error;
    window = render::OpenOffscreenWindow(kW, kH, error);
    ASSERT_NE(window, nullptr) << "no offscreen GL context: " << error;
    text = std::make_unique<render::TextEngine>();
    sprites = std::make_unique<render::Sprites>(*text);
    ui = std::make_unique<render::UiPass>(window->glslHeader(), *text, *sprites);

    Boot();
    LayOut(1);
    Frames(40);
    ASSERT_NE(run().UI_Camera, nullptr);
    ASSERT_TRUE(game.progressText->gameObject().activeInHierarchy()) << "the run's interface is not shown";
  }
  void TearDown() override {
    ui.reset();
    sprites.reset();
    text.reset();
    scene.reset();
    window.reset();
  }

  // Only the interface pass, over the clear colour, into the window (540 × 960) or into an
  // off-screen framebuffer of another size; read back before any swap.
  Frame Draw(int w = kW, int h = kH) {
    GLuint fbo = 0, colour = 0;
    if (w != kW || h != kH) {
      glGenFramebuffers(1, &fbo);
      glGenRenderbuffers(1, &colour);
      glBindRenderbuffer(GL_RENDERBUFFER, colour);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
      glBindFramebuffer(GL_FRAMEBUFFER, fbo);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
      EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }
    glViewport(0, 0, w, h);
    glClearColor(kClear[0] / 255.0f, kClear[1] / 255.0f, kClear[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g_allocations = 0;
    g_counting = true;
    ui->Draw(*scene, *run().UI_Camera, render::FitCanvas(w, h));
    g_counting = false;
    allocations = g_allocations;
    Frame f{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, f.rgba.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    if (fbo) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glDeleteFramebuffers(1, &fbo);
      glDeleteRenderbuffers(1, &colour);
    }
    return f;
  }

  // Where a widget's rectangle lands in the 540 × 960 frame, grown by `margin` canvas units.
  static Box PixelBox(const rt::GameObject& widget, float margin = 0.0f) {
    const rt::RectTransform* r = widget.GetComponent<rt::RectTransform>();
    const render::CanvasFit fit = render::FitCanvas(kW, kH);
    const rt::Vec2 lo = fit.ToPixels(r->Rect().lo - margin);
    const rt::Vec2 hi = fit.ToPixels(r->Rect().hi + margin);
    return {std::max(0, static_cast<int>(lo.x)), std::max(0, static_cast<int>(lo.y)),
            std::min(kW - 1, static_cast<int>(hi.x)), std::min(kH - 1, static_cast<int>(hi.y))};
  }
  // A point given relative to a widget's centre (canvas units), in pixels.
  static glm::ivec2 PixelAt(const rt::GameObject& widget, rt::Vec2 offset) {
    const rt::Vec2 p = render::FitCanvas(kW, kH).ToPixels(widget.GetComponent<rt::RectTransform>()->Rect().center() + offset);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }

  // A widget of its own on the interface layer, over everything the game shows (it is the
  // last root, so it draws last), centred at `center` on the canvas.
  rt::GameObject& TestWidget(const char* name, rt::Vec2 center, rt::Vec2 size, rt::GameObject* parent = nullptr) {
    rt::GameObject& o = scene->CreateObject(name, parent);
    o.layer = content::kUiLayer;
    auto& r = o.AddComponent<rt::RectTransform>();
    r.size = size;
    r.SetCanvasCenter(center);
    return o;
  }
  // Where a canvas point lands in the 540 × 960 frame (the pixel whose centre is nearest).
  static glm::ivec2 Pixel(rt::Vec2 canvas) {
    const rt::Vec2 p = render::FitCanvas(kW, kH).ToPixels(canvas);
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
  }
  // Writes the frame as a PNG into the folder LUNAMERE_UI_FRAMES names, when it is set: a
  // way to look at what a test draws.
  static void SaveIfAsked(const Frame& f, const std::string& name) {
    const char* dir = std::getenv("LUNAMERE_UI_FRAMES");
    if (!dir || !*dir) return;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(f.w) * f.h * 3);
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x)
        std::copy(f.At(x, f.h - 1 - y), f.At(x, f.h - 1 - y) + 3, &rgb[(static_cast<std::size_t>(y) * f.w + x) * 3]);
    EXPECT_TRUE(render::WritePng(std::string(dir) + "/" + name + ".png", f.w, f.h, rgb));
  }

  std::unique_ptr<render::GlWindow> window;
  std::unique_ptr<render::TextEngine> text;
  std::unique_ptr<render::Sprites> sprites;
  std::unique_ptr<render::UiPass> ui;
  long allocations = 0;  // operator new calls of the last Draw's interface pass
};

rt::Image& CoverOf(rt::Button& button) {
  rt::GameObject* cover = button.gameObject().FindChild("SpeedDownFrontImg");
  if (!cover) cover = button.gameObject().FindChild("LineBlankFrontImg");
  return *cover->GetComponent<rt::Image>();
}

TEST_F(UiTest, ChangingATextRedrawsOnlyThatWidget) {
  struct Case {
    const char* name;
    rt::Text* widget;
    const char* text;
  } cases[] = {{"progress", game.progressText, "888 / 888"},
               {"run total", game.coinTotalText, "123456"},
               {"slow-down count", game.speedDownButton->gameObject().FindChild("SpeedDown_Text")->GetComponent<rt::Text>(), "99"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.widget->gameObject().activeInHierarchy());
    const std::string before = c.widget->text;
    c.widget->text = "";
    const Frame without = Draw();
    c.widget->text = c.text;
    const Frame with = Draw();
    c.widget->text = before;

    // Ink inside the widget's rectangle; nothing changed away from it (a few units of
    // margin for glyphs standing over the rectangle's edge).
    const Box inside = PixelBox(c.widget->gameObject()), near = PixelBox(c.widget->gameObject(), 8.0f);
    int changedInside = 0, changedFar = 0, inkInside = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool changed = !with.Same(without, x, y);
        if (inside.Contains(x, y)) {
          changedInside += changed;
          inkInside += changed && !with.IsClear(x, y);
        } else if (!near.Contains(x, y)) {
          changedFar += changed;
        }
      }
    EXPECT_GT(changedInside, 60);
    EXPECT_GT(inkInside, 60);
    EXPECT_EQ(changedFar, 0);
  }
}

TEST_F(UiTest, FillsUncoverTheirPictureInOrder) {
  rt::Image& cover = CoverOf(*game.speedDownButton);
  rt::Image& bar = *game.progressBar;
  const rt::GameObject& coverObject = cover.gameObject();
  const rt::GameObject& barObject = bar.gameObject();
  // Sample points relative to each widget's centre (canvas units): the radial cover's four
  // quadrants (its pie runs clockwise from the top), and the bar's left and right ends.
  const rt::Vec2 topRight{35, 35}, bottomRight{35, -35}, bottomLeft{-35, -35}, topLeft{-35, 35};
  const rt::Vec2 barLeft{-200, 0}, barRight{200, 0};
  struct Case {
    rt::Image* image;
    float amount;
    rt::Vec2 at;
    bool covered;
  } cases[] = {
      {&cover, 0.25f, topRight, true},     {&cover, 0.25f, bottomRight, false}, {&cover, 0.25f, topLeft, false},
      {&cover, 0.5f, bottomRight, true},   {&cover, 0.5f, bottomLeft, false},   {&cover, 0.75f, bottomLeft, true},
      {&cover, 0.75f, topLeft, false},     {&cover, 1.0f, topLeft, true},       {&bar, 0.5f, barLeft, true},
      {&bar, 0.5f, barRight, false},       {&bar, 1.0f, barRight, true},
  };
  cover.fillAmount = 0.0f;
  bar.fillAmount = 0.0f;
  const Frame empty = Draw();
  for (const Case& c : cases) {
    c.image->fillAmount = c.amount;
    const Frame f = Draw();
    c.image->fillAmount = 0.0f;
    const glm::ivec2 p = PixelAt(c.image == &cover ? coverObject : barObject, c.at);
    EXPECT_EQ(!f.Same(empty, p.x, p.y), c.covered)
        << (c.image == &cover ? "cover" : "bar") << " at " << c.amount << ", point " << c.at.x << "," << c.at.y;
  }

  // From nothing to all of the fill: the whole button lights up in full colour over its dimmed
  // picture, and nothing else changes.
  cover.fillAmount = 1.0f;
  const Frame full = Draw();
  const Box button = PixelBox(game.speedDownButton->gameObject());
  int brighter = 0, changedOutside = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (full.Same(empty, x, y)) continue;
      if (!button.Contains(x, y)) ++changedOutside;
      else if (full.At(x, y)[0] + full.At(x, y)[1] + full.At(x, y)[2] > empty.At(x, y)[0] + empty.At(x, y)[1] + empty.At(x, y)[2]) ++brighter;
    }
  EXPECT_EQ(changedOutside, 0);
  const int area = (button.x1 - button.x0) * (button.y1 - button.y0);
  EXPECT_GT(brighter, area * 7 / 10);  // the disc is π/4 of its square
}

TEST_F(UiTest, LetterboxingKeepsTheCanvasCentred) {
  game.progressText->text = "3 / 10";
  game.progressBar->fillAmount = 0.3f;
  const Frame base = Draw();
  // Taller than 9:16 gives bands above and below; wider gives bands left and right; the
  // canvas itself is drawn at the same scale (0.75 pixel a unit), shifted by the band.
  struct Case {
    int w, h, dx, dy;
  } cases[] = {{540, 1200, 0, 120}, {800, 960, 130, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const render::CanvasFit fit = render::FitCanvas(c.w, c.h);
    ASSERT_FLOAT_EQ(fit.scale, 0.75f);
    ASSERT_FLOAT_EQ(fit.left, static_cast<float>(c.dx));
    ASSERT_FLOAT_EQ(fit.bottom, static_cast<float>(c.dy));
    const Frame f = Draw(c.w, c.h);
    int inkInBands = 0, differing = 0, maxDelta = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const int bx = x - c.dx, by = y - c.dy;
        if (bx < 0 || by < 0 || bx >= kW || by >= kH) {
          inkInBands += !f.IsClear(x, y);
          continue;
        }
        for (int k = 0; k < 3; ++k) {
          const int d = std::abs(f.At(x, y)[k] - base.At(bx, by)[k]);
          maxDelta = std::max(maxDelta, d);
          differing += d > 0;
        }
      }
    EXPECT_EQ(inkInBands, 0);
    // Shifted by whole pixels the picture is the same, bar rounding in the edges' coverage.
    EXPECT_LE(maxDelta, 8);
    EXPECT_LT(differing, kW * kH / 1000);
  }
}

TEST_F(UiTest, SteadyFramesRasteriseAndAllocateNothingAndAPopGrowsItsWidget) {
  Draw();
  const long settled = text->rasterised();
  EXPECT_GT(settled, 0);
  EXPECT_GT(allocations, 0);  // the first frame fills the caches: the counting works
  Draw();
  EXPECT_EQ(text->rasterised(), settled);
  EXPECT_EQ(allocations, 0);

  // The run total's pop: about half-way through, the number stands taller, and the pop
  // scales the quad rather than rasterising the text again.
  rt::GameObject& total = *game.coinTotalText->gameObject().parent();
  rt::Animation* pop = total.GetComponent<rt::Animation>();
  ASSERT_NE(pop, nullptr);
  const Box region = PixelBox(total, 30.0f);
  // The number's own ink: the pixels around it that its text changes (other widgets may
  // reach into the region; they look the same with or without the number).
  rt::Text& number = *game.coinTotalText;
  auto inkHeight = [&](const Frame& f) {
    const std::string shown = number.text;
    number.text = "";
    const Frame bare = Draw();
    number.text = shown;
    int lo = kH, hi = -1;
    for (int y = region.y0; y <= region.y1; ++y)
      for (int x = region.x0; x <= region.x1; ++x)
        if (!f.Same(bare, x, y)) {
          lo = std::min(lo, y);
          hi = std::max(hi, y);
        }
    return hi - lo;
  };
  const int still = inkHeight(Draw());
  ASSERT_GT(still, 10);
  pop->Play();
  Frames(8);
  ASSERT_TRUE(pop->isPlaying());
  const float p = pop->progress();
  ASSERT_GT(p, 0.3f);
  ASSERT_LT(p, 0.7f);
  const Frame poppedFrame = Draw();
  EXPECT_EQ(text->rasterised(), settled);
  EXPECT_EQ(allocations, 0);
  const int popped = inkHeight(poppedFrame);
  EXPECT_GT(popped, still * 1.12f);
  Frames(20);
  ASSERT_FALSE(pop->isPlaying());
  EXPECT_EQ(inkHeight(Draw()), still);
  EXPECT_EQ(text->rasterised(), settled);
}

// A panel, its corners rounded or square. Every pixel of the frame is checked against the
// panel's geometry: inside the rounded box by more than a pixel it is the panel's colour,
// outside by more than a pixel it is what was there before, and the edge is anti-aliased.
TEST_F(UiTest, RoundedCornersCutTheirRectangleAndSquareOnesFillIt) {
  const rt::Vec2 center{360.0f, 640.0f}, size{320.0f, 200.0f};  // canvas units
  rt::GameObject& panel = TestWidget("RoundedPanel", center, size);
  rt::Image& image = panel.AddComponent<rt::Image>();
  image.color = {0.9f, 0.3f, 0.2f, 1.0f};
  const std::uint8_t face[3] = {230, 77, 51};
  panel.SetActive(false);
  const Frame base = Draw();
  panel.SetActive(true);

  const render::CanvasFit fit = render::FitCanvas(kW, kH);
  const rt::Vec2 plo = fit.ToPixels(center - size * 0.5f), phi = fit.ToPixels(center + size * 0.5f);
  const rt::Vec2 pc = (plo + phi) * 0.5f, half = (phi - plo) * 0.5f;
  struct Case {
    const char* what;
    float radius;        // canvas units, as set
    float pixelRadius;   // as drawn: scaled, at most half the shorter side
    float fill;          // horizontal fill amount, 1 for a plain image
  } cases[] = {
      {"square", 0.0f, 0.0f, 1.0f},
      {"rounded", 40.0f, 30.0f, 1.0f},
      {"pill", 500.0f, half.y, 1.0f},
      {"rounded bar half full", 40.0f, 30.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    image.cornerRadius = c.radius;
    image.fill = c.fill < 1.0f ? rt::Image::Fill::Horizontal : rt::Image::Fill::None;
    image.fillAmount = c.fill;
    const Frame f = Draw();
    SaveIfAsked(f, std::string("rounded_") + c.what);
    const float right = plo.x + (phi.x - plo.x) * c.fill;  // where the fill ends
    int wrongInside = 0, wrongOutside = 0, edge = 0, inside = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // The pixel centre's signed distance from the rounded box (pixels, negative inside),
        // cut at the fill's end.
        const float qx = std::fabs(x + 0.5f - pc.x) - half.x + c.pixelRadius;
        const float qy = std::fabs(y + 0.5f - pc.y) - half.y + c.pixelRadius;
        float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - c.pixelRadius;
        d = std::max(d, x + 0.5f - right);
        const std::uint8_t* p = f.At(x, y);
        const bool isFace = p[0] == face[0] && p[1] == face[1] && p[2] == face[2];
        if (d < -1.0f) {
          ++inside;
          wrongInside += !isFace;
        } else if (d > 1.0f) {
          wrongOutside += !f.Same(base, x, y);
        } else if (!isFace && !f.Same(base, x, y)) {
          ++edge;  // partly covered
        }
      }
    EXPECT_GT(inside, 10000);
    EXPECT_EQ(wrongInside, 0);
    EXPECT_EQ(wrongOutside, 0);
    if (c.pixelRadius > 0.0f) {
      // A quarter arc is about 1.6 radii long, a pixel of soft edge along all of it; the
      // half-full bar has only its two left corners.
      EXPECT_GT(edge, (c.fill < 1.0f ? 2 : 4) * c.pixelRadius) << "the arcs are anti-aliased";
      // The very corner is cut: what was there before shows through.
      EXPECT_TRUE(f.Same(base, static_cast<int>(plo.x) + 1, static_cast<int>(plo.y) + 1));
      EXPECT_TRUE(f.Same(base, static_cast<int>(plo.x) + 1, static_cast<int>(phi.y) - 2));
    } else {
      const std::uint8_t* corner = f.At(static_cast<int>(std::ceil(plo.x)), static_cast<int>(std::ceil(plo.y)));
      EXPECT_TRUE(std::equal(corner, corner + 3, face)) << "square corners are filled to the corner";
    }
  }
}

// A small screen of the game's look: a rounded panel with a bold title casting a shadow, a
// line in the regular face, round icon buttons drawn with the icon font, and pictures drawn
// from icon glyphs.
struct Showcase {
  rt::GameObject* panel = nullptr;
  rt::Text* title = nullptr;
  rt::Text* line = nullptr;
  std::vector<rt::Text*> icons;
  std::vector<rt::Image*> pictures;
};

TEST_F(UiTest, BoldIconAndShadowedTextsAndARoundedPanelDrawSteadily) {
  Showcase sc;
  const rt::Vec2 c{360.0f, 640.0f};
  rt::GameObject& panel = TestWidget("Showcase_Panel", c, {560.0f, 560.0f});
  auto& back = panel.AddComponent<rt::Image>();
  back.color = {0.11f, 0.13f, 0.22f, 0.97f};
  back.cornerRadius = 36.0f;
  sc.panel = &panel;
  auto addText = [&](const char* name, rt::Vec2 at, rt::Vec2 size, std::string s, int px, rt::Text::Face face) {
    rt::Text& t = TestWidget(name, at, size, &panel).AddComponent<rt::Text>();
    t.text = std::move(s);
    t.fontSize = px;
    t.face = face;
    return &t;
  };
  sc.title = addText("Title", c + rt::Vec2{0, 190}, {500, 100}, "Lunamere 88", 72, rt::Text::Face::Bold);
  sc.line = addText("Line", c + rt::Vec2{0, 100}, {500, 60}, "Lunamere 88", 72, rt::Text::Face::Regular);
  const content::Icon icons[] = {content::Icon::PlayArrow, content::Icon::Settings, content::Icon::Share};
  for (int i = 0; i < 3; ++i) {
    const rt::Vec2 at = c + rt::Vec2{(i - 1) * 160.0f, -40.0f};
    rt::GameObject& button = TestWidget("IconButton", at, {128, 128}, &panel);
    auto& img = button.AddComponent<rt::Image>();
    img.color = {0.98f, 0.74f, 0.16f, 1.0f};
    img.cornerRadius = 64.0f;  // a disc
    button.AddComponent<rt::Button>();
    rt::Text& glyph = TestWidget("Icon", at, {128, 128}, &button).AddComponent<rt::Text>();
    glyph.text = content::IconText(icons[i]);
    glyph.fontSize = 80;
    glyph.face = rt::Text::Face::Icons;
    glyph.color = {0.09f, 0.07f, 0.05f, 1.0f};
    sc.icons.push_back(&glyph);
  }
  const content::Picture pictures[] = {content::Picture::LockIcon, content::Picture::TrophyIcon,
                                       content::Picture::StarIcon, content::Picture::CoinIcon};
  for (int i = 0; i < 4; ++i) {
    auto& img = TestWidget("Picture", c + rt::Vec2{(i - 1.5f) * 120.0f, -190.0f}, {96, 96}, &panel).AddComponent<rt::Image>();
    img.sprite = content::PictureSprite(pictures[i]);
    img.color = i == 3 ? rt::Vec4{1.0f} : rt::Vec4{1.0f, 0.84f, 0.25f, 1.0f};
    sc.pictures.push_back(&img);
  }

  // Ink of a text: the pixels that change when it is drawn, and how far from white they are.
  auto ink = [&](rt::Text& t) {
    const std::string s = t.text;
    t.text = "";
    const Frame without = Draw();
    t.text = s;
    const Frame with = Draw();
    const Box box = PixelBox(t.gameObject(), 12.0f);
    long changed = 0, darker = 0;
    for (int y = box.y0; y <= box.y1; ++y)
      for (int x = box.x0; x <= box.x1; ++x) {
        if (with.Same(without, x, y)) continue;
        ++changed;
        const std::uint8_t* a = with.At(x, y);
        const std::uint8_t* b = without.At(x, y);
        darker += a[0] + a[1] + a[2] < b[0] + b[1] + b[2];
      }
    return std::pair<long, long>{changed, darker};
  };
  sc.title->color = sc.line->color = {1.0f, 1.0f, 1.0f, 1.0f};
  sc.line->gameObject().SetActive(false);
  const long bold = ink(*sc.title).first;
  sc.line->gameObject().SetActive(true);
  sc.title->gameObject().SetActive(false);
  const long regular = ink(*sc.line).first;
  sc.title->gameObject().SetActive(true);
  EXPECT_GT(bold, regular * 6 / 5) << "the bold cut covers more";

  // White text casts no dark pixels on the dark panel until it has a shadow.
  EXPECT_EQ(ink(*sc.title).second, 0);
  sc.title->shadow = true;
  const auto shadowed = ink(*sc.title);
  EXPECT_GT(shadowed.second, bold / 4);
  EXPECT_GT(shadowed.first, bold);

  // An icon is its glyph: drawn in the icon font it inks a good part of its em square (80
  // units, 60 pixels), and the same text in the text face (which has no such glyph) looks
  // different.
  for (rt::Text* t : sc.icons) {
    const Box box = PixelBox(t->gameObject());
    EXPECT_GT(ink(*t).first, 60 * 60 / 10);
    const Frame asIcon = Draw();
    t->face = rt::Text::Face::Regular;
    const Frame asText = Draw();
    t->face = rt::Text::Face::Icons;
    int differing = 0;
    for (int y = box.y0; y <= box.y1; ++y)
      for (int x = box.x0; x <= box.x1; ++x) differing += !asIcon.Same(asText, x, y);
    EXPECT_GT(differing, 500);
  }

  // A steady frame of all of it rasterises and allocates nothing, like the rest of the interface.
  const Frame first = Draw();
  SaveIfAsked(first, "showcase");
  const long settled = text->rasterised();
  const Frame again = Draw();
  EXPECT_EQ(text->rasterised(), settled);
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(first.rgba, again.rgba);

  // The glyph pictures show their glyph, tinted: ink inside the picture's square, none at
  // its corners (the glyph is clear around it).
  for (rt::Image* img : sc.pictures) {
    SCOPED_TRACE(std::string(content::PictureName(*content::PictureOf(*img->sprite))));
    const Box box = PixelBox(img->gameObject());
    img->gameObject().SetActive(false);
    const Frame without = Draw();
    img->gameObject().SetActive(true);
    int changed = 0;
    for (int y = box.y0; y <= box.y1; ++y)
      for (int x = box.x0; x <= box.x1; ++x) changed += !first.Same(without, x, y);
    EXPECT_GT(changed, (box.x1 - box.x0) * (box.y1 - box.y0) / 5);
    EXPECT_TRUE(first.Same(without, box.x0, box.y0));
  }
}

}  // namespace

namespace {

TEST_F(UiTest, AnOutlinedTextIsRimmedDarkAllRoundOverALightGround) {
  // White text on a white ground: only a rim can show it.
  rt::GameObject& ground = TestWidget("LightGround", {360.0f, 640.0f}, {500.0f, 220.0f});
  ground.AddComponent<rt::Image>().color = {1.0f, 1.0f, 1.0f, 1.0f};
  rt::GameObject& label = TestWidget("RimmedText", {360.0f, 640.0f}, {500.0f, 220.0f}, &ground);
  auto& t = label.AddComponent<rt::Text>();
  t.text = "888";
  t.fontSize = 44;  // a HUD count's size
  t.face = rt::Text::Face::Bold;
  Box box = PixelBox(label);
  box = {box.x0 + 2, box.y0 + 2, box.x1 - 2, box.y1 - 2};  // inside the ground's edge pixels
  // Dark pixels in each half of the box: left, right, bottom, top.
  auto dark = [&](const Frame& f) {
    std::array<int, 4> halves{};
    const int cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    for (int y = box.y0; y <= box.y1; ++y)
      for (int x = box.x0; x <= box.x1; ++x) {
        const std::uint8_t* p = f.At(x, y);
        if (p[0] + p[1] + p[2] > 3 * 160) continue;
        ++halves[x < cx ? 0 : 1];
        ++halves[y < cy ? 2 : 3];
      }
    return halves;
  };
  const std::array<int, 4> plain = dark(Draw());
  t.outline = true;
  const Frame rimmed = Draw();
  SaveIfAsked(rimmed, "rimmed_text");
  const std::array<int, 4> rim = dark(rimmed);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(plain[i], 0) << "half " << i;
    EXPECT_GT(rim[i], 80) << "half " << i;
  }
}

TEST_F(UiTest, InALandscapeWindowTheHudIsDrawnAtTheWindowsCorners) {
  // 960 × 540 pixels: the canvas's 1280 units fill the height, and the root reaches past the
  // 720-wide canvas on both sides, as the window sets it each frame.
  constexpr int w = 960, h = 540;
  const render::CanvasFit fit = render::FitCanvas(w, h);
  scene->device().SetWindowArea(fit.ToCanvas({0.0f, 0.0f}), fit.ToCanvas({float(w), float(h)}));
  const Frame f = Draw(w, h);
  SaveIfAsked(f, "landscape_hud");
  // The slow-down button's picture is drawn where its rectangle is, at the bottom-left corner
  // of the window (the centred canvas's own corner is far to the right of it).
  const rt::CanvasRect r = game.speedDownButton->gameObject().GetComponent<rt::RectTransform>()->Rect();
  const rt::Vec2 p = fit.ToPixels(r.center());
  EXPECT_LT(p.x, 60.0f);
  EXPECT_FALSE(f.IsClear(static_cast<int>(p.x), static_cast<int>(p.y)));
  // Where the button was on the 720-wide canvas nothing of it is drawn now.
  const rt::Vec2 old = fit.ToPixels({110.0f, 130.0f});
  EXPECT_TRUE(f.IsClear(static_cast<int>(old.x), static_cast<int>(old.y)));
  scene->device().SetWindowArea({0.0f, 0.0f}, rt::kCanvasSize);
}

}  // namespace

// A widget wholly under an opaque one drawn after it costs no pixels (the fragments the GL
// rasterises, counted by an occlusion query), and one beside it is drawn as before.
TEST_F(UiTest, AWidgetUnderAnOpaqueOneIsNotDrawnAndOneBesideItIs) {
  rt::GameObject& under = TestWidget("Under", {360.0f, 640.0f}, {120.0f, 80.0f});
  rt::Image& underImage = under.AddComponent<rt::Image>();
  underImage.color = {0.1f, 0.8f, 0.2f, 0.6f};  // translucent, so it hides nothing itself
  underImage.cornerRadius = 12.0f;
  rt::GameObject& cover = TestWidget("Cover", {360.0f, 640.0f}, {300.0f, 240.0f});
  cover.AddComponent<rt::Image>().color = {0.9f, 0.3f, 0.2f, 1.0f};
  GLuint query = 0;
  glGenQueries(1, &query);
  auto fragments = [&](Frame* into = nullptr) {
    glBeginQuery(GL_SAMPLES_PASSED, query);
    Frame f = Draw();
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint n = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &n);
    if (into) *into = std::move(f);
    return static_cast<long>(n);
  };
  const glm::ivec2 beside = Pixel({360.0f, 200.0f});  // canvas point well clear of the cover

  under.SetActive(false);
  const long coverAlone = fragments();
  under.SetActive(true);
  Frame covered;
  EXPECT_EQ(fragments(&covered), coverAlone) << "the covered widget was drawn";
  const std::uint8_t* p = covered.At(Pixel({360.0f, 640.0f}).x, Pixel({360.0f, 640.0f}).y);
  EXPECT_EQ(p[0], 230);
  EXPECT_EQ(p[1], 77);
  EXPECT_EQ(p[2], 51);

  // Beside the cover, and again with the cover gone: the widget adds its own pixels.
  under.GetComponent<rt::RectTransform>()->SetCanvasCenter({360.0f, 200.0f});
  Frame shown;
  const long withBeside = fragments(&shown);
  cover.SetActive(false);
  const long besideAlone = fragments();
  under.SetActive(false);
  const long neither = fragments();
  glDeleteQueries(1, &query);
  EXPECT_GT(besideAlone, neither);
  EXPECT_EQ(withBeside - coverAlone, besideAlone - neither) << "the widget beside the cover was not drawn in full";
  const std::uint8_t* q = shown.At(beside.x, beside.y);
  EXPECT_GT(q[1], q[0]) << "the widget beside the cover does not show its green";
}
