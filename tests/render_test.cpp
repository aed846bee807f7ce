// The renderer drawing the real game scene into an offscreen GL context (Mesa llvmpipe), read
// back and checked at the pixels where the road camera's own projection puts things.
#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Effects.hpp"
#include "content/Pictures.hpp"
#include "content/RunHud.hpp"
#include "platform/camera.hpp"
#include "platform/particles.hpp"
#include "platform/widgets.hpp"
#include "render/gl_window.hpp"
#include "render/program_cache.hpp"
#include "render/renderer.hpp"
#include "render/resolution_control.hpp"
#include "render/road_cover.hpp"
#include "render/scene_camera.hpp"
#include "render/sprites.hpp"
#include "run/GameCar.hpp"
#include "run/MainCamera.hpp"
#include "support/road_render_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr int kW = 540, kH = 960;  // pixels: the portrait window

struct Rgb {
  int r, g, b;
};

struct Frame {
  std::vector<std::uint8_t> rgb;
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < kW && y < kH; }
  Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  bool Same(const Frame& o, int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 3;
    return std::equal(rgb.begin() + i, rgb.begin() + i + 3, o.rgb.begin() + i);
  }
};

// Whether `p` is `c` under some shading factor the sun and ambient light can give
// (0.45 in shadow .. 1.1 fully lit), within `tolerance` per channel.
bool ShadeOf(Rgb p, rt::Vec4 c, float tolerance = 22.0f) {
  const rt::Vec3 px(p.r, p.g, p.b), base = rt::Vec3(c) * 255.0f;
  const float k = glm::dot(px, base) / std::max(glm::dot(base, base), 1.0f);
  if (k < 0.45f || k > 1.1f) return false;
  const rt::Vec3 d = glm::abs(px - base * k);
  return std::max({d.x, d.y, d.z}) <= tolerance;
}

// Dark, colourless: lit asphalt.
bool RoadGrey(Rgb p) {
  const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
  return hi - lo <= 16 && hi >= 30 && hi <= 95;
}

class RenderTest : public RoadRenderFixture {
 protected:
  void SetUp() override { OpenWindow(kW, kH); }

  Frame Draw() {
    renderer->Draw(*scene, kW, kH);
    Frame f{render::ReadFrameRgb(kW, kH)};
    EXPECT_EQ(f.rgb.size(), static_cast<std::size_t>(kW) * kH * 3);
    return f;
  }

  glm::ivec2 Pixel(rt::Vec3 world) {
    const rt::Vec3 p = render::WorldToPixel(roadCamera(), world, kW, kH);
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
  }

  // Whether some pixel within `radius` of `at` shows colour `c` (shaded).
  static bool ShowsNear(const Frame& f, glm::ivec2 at, rt::Vec4 c, int radius = 6) {
    for (int y = at.y - radius; y <= at.y + radius; ++y)
      for (int x = at.x - radius; x <= at.x + radius; ++x)
        if (f.Inside(x, y) && ShadeOf(f.At(x, y), c)) return true;
    return false;
  }

  // The screen box of a car's model (its parts' centres, with a margin), clamped to the frame.
  glm::ivec4 ScreenBox(const GameCar& car, int margin) {
    glm::ivec4 box(kW, kH, -1, -1);
    for (const rt::GameObject* part : car.gameObject().children()) {
      const glm::ivec2 p = Pixel(part->position());
      box = {std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x), std::max(box.w, p.y)};
    }
    return {std::max(0, box.x - margin), std::max(0, box.y - margin), std::min(kW - 1, box.z + margin),
            std::min(kH - 1, box.w + margin)};
  }

  static rt::Vec4 BodyColour(const GameCar& car) {
    const rt::GameObject* roof = car.gameObject().FindChild("Roof");
    return roof->GetComponent<rt::MeshRenderer>()->material->color;
  }
};

class RoadFrameTest : public RenderTest, public ::testing::WithParamInterface<int> {};

// The road, the driving car and the parked cars appear where the camera's projection puts them.
TEST_P(RoadFrameTest, CarsAndRoadWhereTheCameraShowsThem) {
  StartRoad(GetParam());
  const Frame f = Draw();
  const GameCar& car = *run().GameCar;
  const rt::Vec3 at = car.gameObject().position();

  // Asphalt on both lanes just ahead of the car, between the centre dashes and the bays.
  for (float x : {-2.8f, 2.8f})
    for (float ahead : {8.0f, 20.0f}) {
      const glm::ivec2 p = Pixel({x, 0.0f, at.z + ahead});
      ASSERT_TRUE(f.Inside(p.x, p.y)) << x << " " << ahead;
      const Rgb c = f.At(p.x, p.y);
      EXPECT_TRUE(RoadGrey(c)) << "road at x " << x << ", " << ahead << " ahead: pixel (" << p.x << ", " << p.y
                               << ") is " << c.r << " " << c.g << " " << c.b;
    }
  // The bottom centre of the screen looks at the road just behind the car.
  EXPECT_TRUE(RoadGrey(f.At(kW / 2 + 60, kH - 40)));

  // The driving car's roof shows its body colour where it projects, and the road does not.
  const rt::Vec3 roof = car.gameObject().FindChild("Roof")->position();
  EXPECT_TRUE(ShowsNear(f, Pixel(roof), BodyColour(car))) << "driving car at " << Pixel(roof).x << ", " << Pixel(roof).y;
  EXPECT_FALSE(RoadGrey(f.At(Pixel(roof).x, Pixel(roof).y)));

  // Every parked car fully in view shows its body colour at its roof.
  int parkedSeen = 0;
  for (const auto& slot : run().LoadCarsActive_List)
    for (const GameCar* parked : slot) {
      if (!parked || !parked->gameObject().activeInHierarchy() || parked == &car) continue;
      const glm::ivec2 p = Pixel(parked->gameObject().FindChild("Roof")->position());
      if (p.x < 20 || p.y < 20 || p.x >= kW - 20 || p.y >= kH - 20) continue;
      EXPECT_TRUE(ShowsNear(f, p, BodyColour(*parked))) << "parked car at pixel " << p.x << ", " << p.y;
      ++parkedSeen;
    }
  EXPECT_GE(parkedSeen, 2);
}

INSTANTIATE_TEST_SUITE_P(Stages, RoadFrameTest, ::testing::Values(0, 40, 89));

// The road camera turned to look level shows sky above the horizon and ground below.
TEST_F(RenderTest, SkyAboveTheHorizon) {
  StartRoad(89);
  roadCamera().gameObject().SetRotation(rt::EulerDeg(0.0f, 0.0f, 0.0f));
  const Frame f = Draw();
  const Rgb sky = f.At(kW / 2, 10);
  EXPECT_GT(sky.b, sky.r + 60) << sky.r << " " << sky.g << " " << sky.b;
  EXPECT_GT(sky.b, 200);
  // The sky's colour goes with the height above the horizon, which hardly changes along a row.
  for (int x = 0; x < kW; ++x) {
    const Rgb p = f.At(x, 10);
    ASSERT_TRUE(std::abs(p.r - sky.r) <= 4 && std::abs(p.g - sky.g) <= 4 && std::abs(p.b - sky.b) <= 4)
        << "one sky colour along a row, column " << x;
  }
  const Rgb ground = f.At(kW / 2, kH - 10);
  EXPECT_LT(ground.b, 150);
}

// Frames change exactly where the scene changed: hiding the driving car changes only its
// screen box (to road), and recolouring its shared material recolours it.
TEST_F(RenderTest, ChangesShowWhereTheyHappen) {
  StartRoad(20);
  GameCar& car = *run().GameCar;
  const Frame before = Draw();
  const Frame again = Draw();
  EXPECT_EQ(before.rgb, again.rgb) << "one scene state must draw the same bytes";

  const glm::ivec4 box = ScreenBox(car, 40);
  car.gameObject().SetActive(false);
  const Frame hidden = Draw();
  car.gameObject().SetActive(true);
  int changed = 0, outside = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (before.Same(hidden, x, y)) continue;
      const bool in = x >= box.x && x <= box.z && y >= box.y && y <= box.w;
      in ? ++changed : ++outside;
    }
  EXPECT_GT(changed, 400) << "the car's pixels";
  EXPECT_EQ(outside, 0) << "pixels changed away from the car";
  const glm::ivec2 roof = Pixel(car.gameObject().FindChild("Roof")->position());
  EXPECT_TRUE(RoadGrey(hidden.At(roof.x, roof.y)) || !before.Same(hidden, roof.x, roof.y));

  const rt::Vec4 magenta{1.0f, 0.0f, 1.0f, 1.0f};
  car.gameObject().FindChild("Roof")->GetComponent<rt::MeshRenderer>()->material->color = magenta;
  const Frame recoloured = Draw();
  EXPECT_TRUE(ShowsNear(recoloured, roof, magenta));
  EXPECT_FALSE(ShowsNear(before, roof, magenta));
}

struct EmitterCase {
  rt::ParticleSystem::Kind kind;
  rt::Vec4 color;
  const char* look;
};

// Each kind of emitter draws particles around its projected position, in its own look.
TEST_F(RenderTest, ParticleKindsLookDistinct) {
  StartRoad(20);
  using K = rt::ParticleSystem::Kind;
  const EmitterCase cases[] = {
      {K::Smoke, {0.92f, 0.92f, 0.94f, 0.8f}, "grey"},
      {K::Explosion, {1.0f, 0.55f, 0.15f, 1.0f}, "warm"},
      {K::Confetti, {1.0f, 1.0f, 1.0f, 1.0f}, "many colours"},
      {K::Fountain, {1.0f, 0.82f, 0.25f, 1.0f}, "warm"},
      {K::Stars, {1.0f, 0.95f, 0.45f, 1.0f}, "warm"},
  };
  for (const EmitterCase& c : cases) {
    SCOPED_TRACE(c.look);
    // On the left lane ahead of the car, which the camera follows.
    const rt::Vec3 origin{-3.0f, 1.0f, run().GameCar->gameObject().position().z + 14.0f};
    rt::GameObject& o = scene->CreateObject("TestEmitter");
    o.SetPose(origin, rt::EulerDeg(-90.0f, 0.0f, 0.0f));  // emitting upwards
    auto& ps = o.AddComponent<rt::ParticleSystem>();
    ps.kind = c.kind;
    ps.color = c.color;
    ps.duration = 1.0f;
    ps.lifetime = 1.5f;
    ps.size = 1.0f;
    ps.rate = 80.0f;
    ps.speed = 4.0f;
    ps.Play();
    run().GameCar->gameObject().SetActive(false);  // keep the car's own motion out of the way
    Frames(25);
    const Frame with = Draw();
    o.SetActive(false);
    const Frame without = Draw();
    run().GameCar->gameObject().SetActive(true);

    const glm::ivec2 at = Pixel(origin);
    int changed = 0, warm = 0, grey = 0;
    std::set<int> hues;
    std::array<int, 12> hueCount{};
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (with.Same(without, x, y)) continue;
        ++changed;
        EXPECT_LT(std::abs(x - at.x) + std::abs(y - at.y), 420) << "a particle far from its emitter";
        const Rgb p = with.At(x, y);
        const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
        warm += p.r > p.b + 40;
        grey += hi - lo < 30 && hi > 90;
        if (hi - lo > 80) {
          const float h = std::atan2(std::sqrt(3.0f) * (p.g - p.b), 2.0f * p.r - p.g - p.b);  // hue angle, radians
          ++hueCount[static_cast<int>((h + 3.14159f) / 6.28319f * 11.99f)];
        }
      }
    for (int i = 0; i < 12; ++i)
      if (hueCount[i] > 15) hues.insert(i);
    ASSERT_GT(changed, 300) << "particles drawn";
    const std::string look = c.look;
    if (look == "grey") {
      EXPECT_GT(grey, changed * 6 / 10);
    } else if (look == "warm") {
      EXPECT_GT(warm, changed * 7 / 10);
    } else {
      EXPECT_GE(hues.size(), 4u);
    }
  }
}

// Sprites and 3D texts are drawn as pictures in their object's plane, tinted, where they project.
TEST_F(RenderTest, SpritesAndTextsInTheWorld) {
  StartRoad(20);
  const rt::Vec4 red{1.0f, 0.1f, 0.1f, 1.0f};
  for (const bool text : {false, true}) {
    SCOPED_TRACE(text ? "text" : "sprite");
    const rt::Vec3 at{-3.0f, 2.0f, run().GameCar->gameObject().position().z + 14.0f};
    rt::GameObject& o = scene->CreateObject("TestPicture");
    o.SetPose(at, rt::EulerDeg(50.0f, 0.0f, 0.0f));  // facing the road camera
    if (text) {
      auto& t = o.AddComponent<rt::TextMesh>();
      t.text = "88";
      t.characterSize = 4.0f;
      t.color = red;
    } else {
      o.SetLocalScale(rt::Vec3(4.0f));
      auto& sr = o.AddComponent<rt::SpriteRenderer>();
      sr.sprite = std::make_shared<const rt::Sprite>(rt::Sprite{"digit_8", {1.0f, 1.0f, 1.0f, 1.0f}});
      sr.color = red;
    }
    const Frame with = Draw();
    o.SetActive(false);
    const Frame without = Draw();
    const glm::ivec2 p = Pixel(at);
    int changed = 0, reddish = 0, far = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (with.Same(without, x, y)) continue;
        ++changed;
        const Rgb c = with.At(x, y);
        reddish += c.r > c.g + 60 && c.r > c.b + 60;
        far += std::abs(x - p.x) > 120 || std::abs(y - p.y) > 120;
      }
    EXPECT_GT(changed, 150);
    EXPECT_GT(reddish, changed / 2);
    EXPECT_EQ(far, 0) << "drawn around pixel " << p.x << ", " << p.y;
  }
}

// Models under widgets on layers 8 (lit) and 9 (unlit) are drawn in canvas space over everything.
TEST_F(RenderTest, WidgetModelsInCanvasSpace) {
  StartRoad(20);
  struct Case {
    int layer;
    bool exact;
  };
  for (const Case c : {Case{9, true}, Case{8, false}}) {
    SCOPED_TRACE(c.layer);
    rt::GameObject& widget = scene->CreateObject("TestWidget");
    widget.layer = content::kUiLayer;
    // A widget whose rectangle's centre is the canvas origin: a model under a widget is
    // placed from that centre, so here its local position is a canvas point.
    auto& rect = widget.AddComponent<rt::RectTransform>();
    rect.anchor = {0.0f, 0.0f};
    rect.size = {0.0f, 0.0f};
    rt::GameObject& model = scene->CreateObject("Model", &widget);
    model.layer = c.layer;
    model.SetLocalPosition({180.0f, 960.0f, 0.0f});  // canvas units: a quarter across, three quarters up
    model.SetLocalRotation(rt::EulerDeg(20.0f, 30.0f, 0.0f));
    model.SetLocalScale(rt::Vec3(100.0f));
    auto& r = model.AddComponent<rt::MeshRenderer>();
    r.material = std::make_shared<rt::Material>(rt::Material{{1.0f, 0.0f, 1.0f, 1.0f}, true});
    const Frame f = Draw();
    widget.SetActive(false);
    const Frame bare = Draw();
    // Canvas → pixels at 540 × 960: 0.75 pixels a unit, no letterbox; rows counted from the top.
    const Rgb centre = f.At(135, kH - 720);
    if (c.exact) {
      EXPECT_EQ(centre.r, 255);
      EXPECT_EQ(centre.g, 0);
      EXPECT_EQ(centre.b, 255);
    } else {
      EXPECT_TRUE(ShadeOf(centre, {1.0f, 0.0f, 1.0f, 1.0f})) << centre.r << " " << centre.g << " " << centre.b;
      EXPECT_FALSE(centre.r == 255 && centre.b == 255) << "lit, so shaded";
    }
    // Outside the cube's reach (half-diagonal 87 units = 65 pixels) nothing changed.
    for (int y = 0; y < kH; y += 4)
      for (int x = 0; x < kW; x += 4)
        if (std::hypot(x - 135.0f, y - (kH - 720.0f)) > 70.0f) {
          ASSERT_TRUE(f.Same(bare, x, y)) << x << ", " << y;
        }
  }
}

// Every picture is painted, each its own; a sprite finds its picture by number, else by name
// (its own or an older one), and a sprite that names none is the plain white square.
TEST_F(RenderTest, EveryPictureIsPaintedAndSpritesFindTheirs) {
  using content::Picture;
  StartRoad(20);
  render::Sprites& sprites = renderer->sprites();
  std::set<std::string> names;
  std::set<std::string> looks;  // each picture's pixels
  for (int i = 0; i < content::kPictureCount; ++i) {
    const auto p = static_cast<Picture>(i);
    const std::string name(content::PictureName(p));
    SCOPED_TRACE(name);
    EXPECT_TRUE(names.insert(name).second) << "two pictures share a name";
    EXPECT_EQ(content::PictureNamed(name), p);
    const std::shared_ptr<const rt::Sprite> sprite = content::PictureSprite(p);
    EXPECT_EQ(sprite, content::PictureSprite(p)) << "one shared sprite a picture";
    EXPECT_EQ(sprite->id, i);
    EXPECT_EQ(sprite->name, name);
    const render::TextImage img = sprites.Get(p);
    ASSERT_NE(img.texture, 0u);
    ASSERT_GT(img.width, 0);
    ASSERT_GT(img.height, 0);
    EXPECT_EQ(sprites.Get(*sprite).texture, img.texture);
    EXPECT_EQ(sprites.Get(rt::Sprite{name, rt::Vec4{1.0f}}).texture, img.texture) << "by name alone";
    if (window->gles()) continue;  // reading textures back needs desktop GL
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(img.width) * img.height * 4);
    glBindTexture(GL_TEXTURE_2D, img.texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    long cover = 0;
    for (std::size_t k = 3; k < rgba.size(); k += 4) cover += rgba[k];
    EXPECT_GT(cover, 255L * img.width * img.height / 20) << "a picture covers some of its square";
    EXPECT_TRUE(looks.insert(std::string(rgba.begin(), rgba.end())).second) << "looks like another picture";

    // Drawn small, a picture is sampled from halved copies down to one pixel, which keep its
    // coverage and take no dark colour from the clear pixels around it (a white glyph stays
    // white to its edge).
    int w = img.width;
    for (int level = 1; w > 1; ++level) {
      glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
      if (w == 0) break;  // no such level
    }
    int lw = 0, lh = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &lw);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_HEIGHT, &lh);
    ASSERT_EQ(lw, std::max(1, img.width / 4));
    ASSERT_EQ(lh, std::max(1, img.height / 4));
    EXPECT_EQ(w, 1) << "halved down to one pixel";
    std::vector<std::uint8_t> small(static_cast<std::size_t>(lw) * lh * 4);
    glGetTexImage(GL_TEXTURE_2D, 2, GL_RGBA, GL_UNSIGNED_BYTE, small.data());
    long smallCover = 0;
    int darkEdge = 0;
    const bool whiteGlyph = content::InfoOf(p).glyph.has_value() || p == Picture::White || p == Picture::Bar ||
                            p == Picture::RoundCover;
    for (std::size_t k = 0; k < small.size(); k += 4) {
      smallCover += small[k + 3];
      if (whiteGlyph && small[k + 3] > 0) darkEdge += std::min({small[k], small[k + 1], small[k + 2]}) < 250;
    }
    EXPECT_NEAR(static_cast<double>(smallCover) * 16 / cover, 1.0, 0.05);
    EXPECT_EQ(darkEdge, 0);
  }
  // The number wins over the name; older names still find their pictures.
  const GLuint white = sprites.Get(Picture::White).texture;
  struct Case {
    rt::Sprite sprite;
    Picture shows;
  } cases[] = {
      {{"digit_1", rt::Vec4{1.0f}, static_cast<int>(Picture::Digit2)}, Picture::Digit2},
      {{"CoinMany", rt::Vec4{1.0f}}, Picture::RewardCoins},
      {{"RubyMany", rt::Vec4{1.0f}}, Picture::RewardRuby},
      {{"DiamondMany", rt::Vec4{1.0f}}, Picture::RewardDiamond},
      {{"no such picture", rt::Vec4{1.0f}}, Picture::White},
      {{"", rt::Vec4{1.0f}, content::kPictureCount}, Picture::White},
  };
  for (const Case& c : cases) EXPECT_EQ(sprites.Get(c.sprite).texture, sprites.Get(c.shows).texture) << c.sprite.name;
  EXPECT_EQ(sprites.Get(rt::Sprite{"no such picture"}).texture, white);

  // The run's interface and the coins over the road show numbered pictures.
  const rt::Image* images[] = {game.progressBar, game.speedDownButton->gameObject().GetComponent<rt::Image>(),
                               game.lineBlankButton->gameObject().GetComponent<rt::Image>()};
  for (const rt::Image* img : images) {
    ASSERT_NE(img, nullptr);
    ASSERT_NE(img->sprite, nullptr);
    EXPECT_GE(img->sprite->id, 0) << img->gameObject().name();
  }
  for (int d = 0; d < 10; ++d) EXPECT_EQ(content::DigitSprites()[d]->id, static_cast<int>(content::DigitPicture(d)));
}

// Pictures painted ahead on a worker (before the window, at the game's start) are the
// pictures painted at first sight, every level of them.
TEST_F(RenderTest, PicturesPaintedAheadAreThosePaintedAtSight) {
  if (window->gles()) GTEST_SKIP() << "reading textures back needs desktop GL";
  using content::Picture;
  auto levels = [](render::Sprites& sprites, Picture p) {
    std::vector<std::vector<std::uint8_t>> out;
    glBindTexture(GL_TEXTURE_2D, sprites.Get(p).texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int level = 0;; ++level) {
      int w = 0, h = 0;
      glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
      if (w == 0 || h == 0) break;
      out.emplace_back(static_cast<std::size_t>(w) * h * 4);
      glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.back().data());
    }
    return out;
  };
  // The shape pictures, the free-bay icon (its letter added at sight) and one that is never
  // painted ahead.
  const Picture pictures[] = {Picture::SpeedDownIcon, Picture::LineBlankIcon, Picture::RewardRuby, Picture::Bar,
                              Picture::White, Picture::CoinIcon};
  std::vector<std::vector<std::vector<std::uint8_t>>> atSight;
  for (Picture p : pictures) atSight.push_back(levels(renderer->sprites(), p));
  EXPECT_EQ(renderer->sprites().paintedAtSight(), static_cast<int>(std::size(pictures)));

  render::Sprites::PaintAhead();
  renderer = std::make_unique<render::Renderer>(window->glslHeader());  // takes what was painted
  for (std::size_t i = 0; i < std::size(pictures); ++i) {
    SCOPED_TRACE(content::PictureName(pictures[i]));
    const auto ahead = levels(renderer->sprites(), pictures[i]);
    ASSERT_GT(ahead.size(), 1u);
    EXPECT_TRUE(ahead == atSight[i]);
  }
  EXPECT_EQ(renderer->sprites().paintedAtSight(), 1) << "only the coin, which has a letter, was not painted ahead";
}

// Linked programs are kept in the cache folder and taken at the next start; a file that is
// damaged, cut short or another program's is passed over: the shaders are compiled again, the
// frame is the same, and the file is written anew.
TEST_F(RenderTest, ProgramBinariesAreCachedAndADamagedCacheFallsBackToCompiling) {
  TempDir cacheHome;
  setenv("XDG_CACHE_HOME", cacheHome.path().c_str(), 1);
  const std::string dir = render::CacheDir();
  EXPECT_EQ(dir, cacheHome.path() + "/lunamere");
  const render::ProgramCache cache(dir);
  if (!cache.enabled()) GTEST_SKIP() << "this driver hands out no program binaries";

  StartRoad(20);
  scene->Find("UI Camera")->SetActive(true);  // every pass, so every program draws
  renderer = std::make_unique<render::Renderer>(window->glslHeader());  // compiles, stores
  const Frame compiled = Draw();
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  // One file a program: road meshes (plain and fogged), particles, world quads, shadows, the
  // sky and ground, the interface, and whatever the frame's passes add.
  ASSERT_GE(files.size(), 4u) << "one file a program";
  auto keyOf = [](const std::string& path) {
    const std::string name = std::filesystem::path(path).stem().string();  // program-KEY
    return name.substr(name.find('-') + 1);
  };
  for (const std::string& f : files) {
    const GLuint p = cache.Load(keyOf(f));
    EXPECT_NE(p, 0u) << f << " loads";
    glDeleteProgram(p);
  }
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  auto write = [](const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  };
  std::vector<std::string> good;
  for (const std::string& f : files) good.push_back(read(f));

  struct Damage {
    const char* what;
    std::function<std::string(const std::string& own, const std::string& other)> make;
  } damages[] = {
      {"loaded intact", [](const std::string& own, const std::string&) { return own; }},
      {"cut short", [](const std::string& own, const std::string&) { return own.substr(0, own.size() / 2); }},
      {"a byte of the binary flipped",
       [](const std::string& own, const std::string&) {
         std::string d = own;
         d[d.size() - 7] ^= 0x20;
         return d;
       }},
      {"another program's file", [](const std::string&, const std::string& other) { return other; }},
      {"empty", [](const std::string&, const std::string&) { return std::string(); }},
      {"not a cache file", [](const std::string& own, const std::string&) { return std::string(own.size(), 'x'); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    for (std::size_t i = 0; i < files.size(); ++i) write(files[i], d.make(good[i], good[(i + 1) % files.size()]));
    renderer = std::make_unique<render::Renderer>(window->glslHeader());
    const Frame f = Draw();
    EXPECT_TRUE(f.rgb == compiled.rgb) << "the same frame";
    for (std::size_t i = 0; i < files.size(); ++i) {
      const GLuint p = cache.Load(keyOf(files[i]));
      EXPECT_NE(p, 0u) << files[i] << " is whole again";
      glDeleteProgram(p);
    }
  }
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << "no temporary file left: " << e.path();
}

// A program's key is its sources' and the driver's: any change to either source gives
// another key, so an edited shader never loads an old binary.
TEST_F(RenderTest, AProgramsKeyChangesWithItsSources) {
  const render::ProgramCache cache("unused");
  const std::string vs = "void main() { gl_Position = vec4(0.0); }\n", fs = "out vec4 c; void main() { c = vec4(1.0); }\n";
  const std::string key = cache.Key(vs, fs);
  EXPECT_EQ(key.size(), 16u);
  EXPECT_EQ(cache.Key(vs, fs), key) << "the same sources, the same key";
  const std::pair<std::string, std::string> changed[] = {
      {vs + " ", fs}, {vs, fs + " "}, {vs.substr(0, vs.size() - 2) + "0.5); }\n", fs}, {vs + fs, ""}, {"", vs + fs}, {fs, vs}};
  std::set<std::string> keys{key};
  for (const auto& [v, f] : changed) EXPECT_TRUE(keys.insert(cache.Key(v, f)).second) << v << " | " << f;
}

// A frame written as PNG reads back as the same pixels.
TEST_F(RenderTest, PngRoundTrip) {
  StartRoad(89);
  const Frame f = Draw();
  const std::string path = dir.path() + "/frame.png";
  ASSERT_TRUE(render::WritePng(path, kW, kH, f.rgb));
  int w = 0, h = 0, n = 0;
  std::uint8_t* back = stbi_load(path.c_str(), &w, &h, &n, 3);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(w, kW);
  EXPECT_EQ(h, kH);
  EXPECT_TRUE(std::equal(f.rgb.begin(), f.rgb.end(), back));
  stbi_image_free(back);
  EXPECT_FALSE(render::WritePng(dir.path() + "/no/such/dir/frame.png", kW, kH, f.rgb));
}

// A lower internal resolution of the road still fills the whole window (scaled up, not drawn
// into a corner), while the interface over it is drawn at the window's own resolution: a
// widget's edges fall on exact pixels, with the road around them untouched by it.
TEST_F(RenderTest, ALowerRoadResolutionFillsTheWindowUnderASharpInterface) {
  StartRoad(20);
  scene->Find("UI Camera")->SetActive(true);
  // An opaque green square over the road: canvas 100..300 x 400..600, which at 0.75 pixels
  // a unit is pixels 75..225 across and rows 510..660 from the top.
  rt::GameObject& widget = scene->CreateObject("TestSquare");
  widget.layer = content::kUiLayer;
  auto& rect = widget.AddComponent<rt::RectTransform>();
  rect.anchor = {0.0f, 0.0f};
  rect.offset = {200.0f, 500.0f};
  rect.size = {200.0f, 200.0f};
  widget.AddComponent<rt::Image>().color = {0.0f, 1.0f, 0.0f, 1.0f};
  const int x0 = 75, x1 = 225, y0 = 510, y1 = 660;
  auto insideSquare = [&](int x, int y) { return x >= x0 - 1 && x <= x1 && y >= y0 - 1 && y <= y1; };

  ASSERT_FLOAT_EQ(renderer->roadScale(), 1.0f) << "nothing timed: the window's resolution";
  const Frame whole = Draw();
  renderer->SetRoadScale(0.5f);
  const Frame half = Draw();
  widget.SetActive(false);
  const Frame halfBare = Draw();
  renderer->SetRoadScale(1.0f);

  // The square, exact at full and at half resolution, and the road next to each edge as it
  // is without the square.
  for (const Frame* f : {&whole, &half}) {
    for (int y = y0; y < y1; y += 7)
      for (int x = x0; x < x1; x += 7) {
        const Rgb p = f->At(x, y);
        ASSERT_TRUE(p.r == 0 && p.g == 255 && p.b == 0) << x << ", " << y;
      }
  }
  for (int y = y0; y < y1; ++y) {
    EXPECT_TRUE(half.Same(halfBare, x0 - 1, y) && half.Same(halfBare, x1, y)) << "row " << y;
    EXPECT_EQ(half.At(x0, y).g, 255);
    EXPECT_EQ(half.At(x1 - 1, y).g, 255);
  }
  for (int x = x0; x < x1; ++x) EXPECT_TRUE(half.Same(halfBare, x, y0 - 1) && half.Same(halfBare, x, y1)) << "column " << x;

  // Away from the square, every 30-pixel block of the half-resolution frame averages close to
  // the same block at full resolution: the whole window shows the road, in its place.
  int differing = 0;
  for (int by = 0; by < kH; by += 30)
    for (int bx = 0; bx < kW; bx += 30) {
      double sum[2][3] = {};
      int n = 0;
      for (int y = by; y < by + 30; ++y)
        for (int x = bx; x < bx + 30; ++x) {
          if (insideSquare(x, y)) continue;
          const Rgb a = whole.At(x, y), b = half.At(x, y);
          sum[0][0] += a.r, sum[0][1] += a.g, sum[0][2] += a.b;
          sum[1][0] += b.r, sum[1][1] += b.g, sum[1][2] += b.b;
          differing += !whole.Same(half, x, y);
          ++n;
        }
      if (n == 0) continue;
      for (int c = 0; c < 3; ++c)
        ASSERT_LT(std::abs(sum[0][c] - sum[1][c]) / n, 14.0) << "block at " << bx << ", " << by << " channel " << c;
    }
  EXPECT_GT(differing, 5000) << "the road was drawn at half resolution";
}

// Full-canvas plain pictures let only part of the road's light through: a menu's dimmed
// backdrop most of it hides, an opaque one all; the start menu's panels leave it all.
TEST_F(RenderTest, TheRoadShowsThroughAsMuchAsTheFullScreenPicturesLeave) {
  StartRoad(20);
  const int mask = 1 << content::kUiLayer;
  EXPECT_FLOAT_EQ(render::RoadShowing(*scene, mask), 1.0f) << "the run's interface covers nothing";
  rt::GameObject& back = scene->CreateObject("TestBackdrop");
  back.layer = content::kUiLayer;
  back.AddComponent<rt::RectTransform>().size = rt::kCanvasSize;
  rt::Image& image = back.AddComponent<rt::Image>();
  struct Case {
    float alpha, radius;
    float showing;
  };
  for (const Case c : {Case{0.62f, 0.0f, 0.38f}, Case{1.0f, 0.0f, 0.0f}, Case{0.0f, 0.0f, 1.0f}, Case{1.0f, 40.0f, 1.0f}}) {
    SCOPED_TRACE(c.alpha);
    image.color = {0.0f, 0.0f, 0.0f, c.alpha};
    image.cornerRadius = c.radius;  // rounded corners let the road show there
    EXPECT_NEAR(render::RoadShowing(*scene, mask), c.showing, 1e-5f);
  }
  image.cornerRadius = 0.0f;
  image.color = {0.0f, 0.0f, 0.0f, 1.0f};
  // Behind an opaque one the road is not drawn at all: the frame is the picture's black.
  const Frame f = Draw();
  scene->Find("UI Camera")->SetActive(true);
  const Frame covered = Draw();
  for (int y = 0; y < kH; y += 16)
    for (int x = 0; x < kW; x += 16) {
      const Rgb p = covered.At(x, y);
      ASSERT_TRUE(p.r == 0 && p.g == 0 && p.b == 0) << x << ", " << y;
    }
  EXPECT_FALSE(f.Same(covered, kW / 2, kH / 2)) << "without the interface the road shows";
}

// The window's quality ladder: two late frames in a block of 25 take a step down (the
// smoothing goes; never below the window's resolution, which was measured the cheaper on a
// software rasteriser); one stray late frame does not; a step up comes only after a long run
// of quick blocks.
TEST(ResolutionControl, StepsDownOnLateBlocksAndUpOnlyAfterLongQuickRuns) {
  using C = render::ResolutionControl;
  C c;
  auto block = [&c](double ms, int late = 0, double lateMs = 0.0) {
    for (int i = 0; i < C::kBlockFrames; ++i) c.FrameBusy(i < late ? lateMs : ms);
  };
  EXPECT_EQ(c.step(), 0);
  EXPECT_TRUE(c.smooth());
  block(8.0, 1, 40.0);  // one stray frame
  EXPECT_EQ(c.step(), 0);
  block(8.0, 2, 30.0);
  EXPECT_EQ(c.step(), 1);
  EXPECT_FALSE(c.smooth()) << "the smoothing goes first";
  EXPECT_FLOAT_EQ(c.scale(), 1.0f);
  for (int i = 0; i < 10; ++i) block(30.0);
  EXPECT_EQ(c.step(), static_cast<int>(C::kSteps.size()) - 1) << "no lower than the last step";
  EXPECT_FLOAT_EQ(c.scale(), 1.0f);
  // Quick, but not for long enough; then a middling block restarts the count.
  for (int i = 0; i < C::kQuickBlocks - 1; ++i) block(5.0);
  block(13.0);
  for (int i = 0; i < C::kQuickBlocks - 1; ++i) block(5.0);
  EXPECT_EQ(c.step(), static_cast<int>(C::kSteps.size()) - 1);
  block(5.0);
  EXPECT_EQ(c.step(), static_cast<int>(C::kSteps.size()) - 2);
  for (int i = 0; i < 100; ++i) block(5.0);
  EXPECT_EQ(c.step(), 0);
  EXPECT_TRUE(c.smooth());

  // Quick frames that keep more than 1.2 cores busy step down too, and a step up needs room
  // for the smoothing's processor time.
  auto cpuBlock = [&c](double cpuMs) {
    for (int i = 0; i < C::kBlockFrames; ++i) c.FrameBusy(6.0, cpuMs);
  };
  cpuBlock(30.0);
  EXPECT_EQ(c.step(), 1);
  for (int i = 0; i < 4 * C::kQuickBlocks; ++i) cpuBlock(20.0);
  EXPECT_EQ(c.step(), 1) << "light enough to stay, not to smooth again";
  for (int i = 0; i < C::kQuickBlocks; ++i) cpuBlock(10.0);
  EXPECT_EQ(c.step(), 0);
}

}  // namespace
