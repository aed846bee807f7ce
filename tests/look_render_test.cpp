// The road's world on screen at every window shape: a soft shadow under every car, and sky
// and ground out to the horizon, so neither the end of the laid road nor the clear colour
// shows at any window shape or camera pose.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/blob_shadow.hpp"
#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "render/gl_window.hpp"
#include "render/renderer.hpp"
#include "render/scene_camera.hpp"
#include "run/GameCar.hpp"
#include "run/MainCamera.hpp"
#include "support/road_render_fixture.hpp"

namespace {

constexpr int kSide = 960;  // the offscreen window, pixels; each frame is drawn into a part of it

struct Shape {
  int w, h;
  const char* name;
};
// Portrait (the window's own), landscape and a wide full screen.
constexpr Shape kShapes[] = {{540, 960, "portrait 9:16"}, {960, 540, "landscape 16:9"}, {960, 412, "wide 21:9"}};

struct Rgb {
  int r, g, b;
  int Sum() const { return r + g + b; }
};

struct Frame {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgb;
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

int MaxStep(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// The colour the road camera clears to before drawing (a flat midday blue).
constexpr Rgb kClear{140, 199, 242};

class LookTest : public RoadRenderFixture {
 protected:
  void SetUp() override { OpenWindow(kSide, kSide); }

  Frame Draw(const Shape& s) {
    renderer->Draw(*scene, s.w, s.h);
    return Frame{s.w, s.h, render::ReadFrameRgb(s.w, s.h)};
  }

  glm::ivec2 Pixel(rt::Vec3 world, const Shape& s) {
    const rt::Vec3 p = render::WorldToPixel(roadCamera(), world, s.w, s.h);
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
  }

  // The cars shown on the road: the driving one and the parked ones.
  std::vector<const GameCar*> ShownCars() {
    std::vector<const GameCar*> cars{run().GameCar};
    for (const auto& slot : run().LoadCarsActive_List)
      for (const GameCar* c : slot)
        if (c && c != run().GameCar && c->gameObject().activeInHierarchy()) cars.push_back(c);
    return cars;
  }

  void SetShadowOpacity(float opacity) {
    for (const auto& o : scene->objects())
      if (auto* s = o->GetComponent<rt::BlobShadow>()) s->opacity = opacity;
  }
};

// Each car in view has a soft darker patch on the road round it, where its shadow's ellipse
// projects and nowhere else; the shadows only ever darken.
TEST_F(LookTest, EveryCarHasADarkerPatchUnderIt) {
  StartRoad(20);
  // The shadows' own pixels: edge smoothing would carry a change of shade a pixel or two
  // across the cars' outlines.
  renderer->SetRoadScale(1.0f, false);
  for (const Shape& s : {kShapes[0], kShapes[1]}) {
    SCOPED_TRACE(s.name);
    const float opacity = run().GameCar->gameObject().GetComponent<rt::BlobShadow>()->opacity;
    const Frame with = Draw(s);
    SetShadowOpacity(0.0f);
    const Frame without = Draw(s);
    SetShadowOpacity(opacity);
    // The screen box of each car's shadow (its ellipse's corners, projected, and a margin).
    struct Patch {
      glm::ivec4 box;
      glm::ivec2 centre;
      int darker = 0;
      float darkest = 1.0f;  // the lowest ratio of a pixel's brightness with the shadow to without
    };
    std::vector<Patch> patches;
    for (const GameCar* car : ShownCars()) {
      const auto* shadow = car->gameObject().GetComponent<rt::BlobShadow>();
      ASSERT_NE(shadow, nullptr) << car->gameObject().name();
      rt::BlobFootprint f;
      ASSERT_TRUE(shadow->Footprint(f));
      glm::ivec4 box(s.w, s.h, -1, -1);
      for (float a : {-1.0f, 1.0f})
        for (float b : {-1.0f, 1.0f}) {
          const rt::Vec2 xz = rt::Vec2(f.centre.x, f.centre.z) + a * f.across + b * f.along;
          const glm::ivec2 p = Pixel({xz.x, f.centre.y, xz.y}, s);
          box = {std::min(box.x, p.x - 3), std::min(box.y, p.y - 3), std::max(box.z, p.x + 3),
                 std::max(box.w, p.y + 3)};
        }
      patches.push_back({box, Pixel(f.centre, s)});
    }
    int elsewhere = 0, lighter = 0;
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x) {
        const Rgb a = with.At(x, y), b = without.At(x, y);
        if (MaxStep(a, b) == 0) continue;
        lighter += a.r > b.r || a.g > b.g || a.b > b.b;
        bool inPatch = false;
        for (Patch& p : patches)
          if (x >= p.box.x && x <= p.box.z && y >= p.box.y && y <= p.box.w) {
            inPatch = true;
            ++p.darker;
            p.darkest = std::min(p.darkest, static_cast<float>(a.Sum()) / std::max(b.Sum(), 1));
          }
        elsewhere += !inPatch;
      }
    EXPECT_EQ(lighter, 0) << "a shadow lightened a pixel";
    EXPECT_EQ(elsewhere, 0) << "pixels darkened away from every car's shadow";
    int inView = 0;
    for (const Patch& p : patches) {
      const glm::ivec4& b = p.box;
      if (b.x < 0 || b.y < 0 || b.z >= s.w || b.w >= s.h) continue;  // partly out of view
      ++inView;
      SCOPED_TRACE("the car at pixel " + std::to_string(p.centre.x) + ", " + std::to_string(p.centre.y));
      // A patch round the car, clearly darker at its darkest (the road just beside the body)
      // yet never black: the body hides the darkest middle.
      EXPECT_GT(p.darker, 40);
      EXPECT_LT(p.darkest, 0.7f);
      EXPECT_GT(p.darkest, 0.35f);
    }
    EXPECT_GE(inView, 4);
  }
}

// Whatever the window's shape and wherever the camera looks, nothing shows the clear colour
// (no edge of the world), and looking level the sky fades smoothly into the ground at the
// horizon, with the sky bluer above.
TEST_F(LookTest, SkyAndGroundReachTheHorizonAtEveryShape) {
  StartRoad(40);
  rt::GameObject& cam = roadCamera().gameObject();
  const rt::Vec3 car = run().GameCar->gameObject().position();
  struct Pose {
    rt::Vec3 at;
    rt::Quat look;
    bool level;
    const char* name;
  };
  const Pose poses[] = {
      {cam.position(), cam.rotation(), false, "driving"},
      {{0.7f, 5.9f, car.z - 8.0f}, rt::EulerDeg(15.0f, 35.0f, 0.0f), false, "parked, looking along the row"},
      {{0.0f, 5.9f, car.z - 8.0f}, rt::EulerDeg(0.0f, 0.0f, 0.0f), true, "low, level along the road"},
      {{0.0f, 35.0f, car.z - 12.0f}, rt::EulerDeg(0.0f, 90.0f, 0.0f), true, "high, level across the road"},
  };
  for (const Pose& pose : poses) {
    cam.SetPose(pose.at, pose.look);
    for (const Shape& s : kShapes) {
      SCOPED_TRACE(std::string(pose.name) + ", " + s.name);
      const Frame f = Draw(s);
      int clear = 0;
      for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) clear += MaxStep(f.At(x, y), kClear) <= 3;
      EXPECT_EQ(clear, 0) << "pixels of the clear colour";
      if (&pose == &poses[0]) {
        // Beside the driving car the verge reaches under the camera: its faces that run
        // behind the eye still show grass, never black, in the window's lower corners.
        for (int x : {3, s.w - 4}) {
          const Rgb corner = f.At(x, s.h - 4);
          EXPECT_GT(corner.Sum(), 120) << "the lower corner at column " << x << " is dark";
        }
      }
      if (!pose.level) continue;
      // The horizon's row: a point far along the view, at the eye's height.
      const int horizon = Pixel(pose.at + (pose.look * rt::Vec3(0.0f, 0.0f, 1.0f)) * 10000.0f, s).y;
      ASSERT_GT(horizon, 20);
      ASSERT_LT(horizon, s.h - 40);
      const Rgb top = f.At(s.w / 2, 2), low = f.At(s.w / 2, horizon - 4);
      EXPECT_GT(top.b, top.r + 60) << "a blue sky overhead";
      EXPECT_LT(low.b - low.r, top.b - top.r) << "paler towards the horizon";
      // Down the sides and the middle, from the top through the horizon into the distant
      // ground, each row steps only a little from the one above: no seam.
      const int bottom = pose.at.y > 20.0f ? horizon + 30 : horizon + 3;
      for (int x : {2, s.w / 2, s.w - 3})
        for (int y = 1; y <= bottom; ++y)
          ASSERT_LE(MaxStep(f.At(x, y), f.At(x, y - 1)), 4) << "column " << x << ", row " << y;
    }
  }
}

}  // namespace
