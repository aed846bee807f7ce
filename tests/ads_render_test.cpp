// The window's own rewarded video as the program draws it (offscreen GL): it covers the whole
// screen, shows its countdown ring and the game's name, and a car of the collection turns on
// its card.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "ads/AdMob.hpp"
#include "app/desktop.hpp"
#include "content/AdScreens.hpp"
#include "content/AdVideo_Screen.hpp"
#include "render/canvas.hpp"
#include "support/temp_dir.hpp"

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgb;
  render::CanvasFit fit;
  // The pixel at a canvas point (the PNG's rows run from the top).
  const std::uint8_t* At(rt::Vec2 canvas) const {
    const rt::Vec2 p = fit.ToPixels(canvas);
    const int x = static_cast<int>(p.x), y = h - 1 - static_cast<int>(p.y);
    return &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
  }
  // Pixels of the canvas box around `centre` (half sizes `half`) that pass `test`.
  template <class Test>
  int Count(rt::Vec2 centre, rt::Vec2 half, Test test) const {
    int n = 0;
    const rt::Vec2 lo = fit.ToPixels(centre - half), hi = fit.ToPixels(centre + half);
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
      for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
        n += test(&rgb[(static_cast<std::size_t>(h - 1 - y) * w + x) * 3]);
    return n;
  }
};

bool Gold(const std::uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[2] < 120; }
bool White(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
int Distance(const std::uint8_t* a, const std::uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST(AdVideoRender, TheVideoCoversTheScreenWithItsCountdownTitleAndATurningCar) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TempDir dir;
  const std::string shot = dir.path() + "/video.png";
  Options o;
  o.dataDir = dir.path() + "/data";
  o.seed = 5;
  o.frames = 100;  // the video asked for at frame 60 is 0.8 s in
  o.screenshot = shot;
  DesktopApp app;
  std::string error;
  ASSERT_TRUE(app.Open(o, error)) << error;
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(app.Step());
  ASSERT_EQ(app.game().adMob->RewardedVideo_Ready_Check(), 1) << "the window's primary video has loaded";
  app.game().adMob->RewardedVideo_Show(1);
  while (app.Step()) {
  }
  ASSERT_TRUE(content::AdVideoScreenOf(app.scene()).Video_Playing());
  app.Close();

  Picture pic;
  int n = 0;
  std::uint8_t* data = stbi_load(shot.c_str(), &pic.w, &pic.h, &n, 3);
  ASSERT_NE(data, nullptr) << "no screenshot";
  pic.rgb.assign(data, data + static_cast<std::size_t>(pic.w) * pic.h * 3);
  stbi_image_free(data);
  pic.fit = render::FitCanvas(pic.w, pic.h);

  // The backdrop's night blue in the corners, nothing of the road's sky.
  for (const rt::Vec2 corner : {rt::Vec2{8.0f, 8.0f}, rt::Vec2{712.0f, 8.0f}, rt::Vec2{8.0f, 1272.0f}}) {
    const std::uint8_t* p = pic.At(corner);
    EXPECT_LT(p[0], 40);
    EXPECT_LT(p[1], 40);
    EXPECT_GT(p[2], p[0]);
    EXPECT_LT(p[2], 70);
  }
  // The countdown: the gold ring (its top is the last to empty) round a white number.
  EXPECT_TRUE(Gold(pic.At({644.0f, 1204.0f + 47.0f})));
  EXPECT_GT(pic.Count({644.0f, 1204.0f}, {20.0f, 26.0f}, White), 40);
  // The close button's white cross at the top left.
  EXPECT_GT(pic.Count({76.0f, 1204.0f}, {30.0f, 30.0f}, White), 40);
  // The game's name in gold.
  EXPECT_GT(pic.Count({360.0f, 1035.0f}, {300.0f, 50.0f}, Gold), 2000);
  // A car on the card: the middle of the card is far from the card's own colour.
  const std::uint8_t* card = pic.At({70.0f, 840.0f});
  const int car = pic.Count({360.0f, 630.0f}, {200.0f, 90.0f}, [&](const std::uint8_t* p) { return Distance(p, card) > 60; });
  EXPECT_GT(car, 3000);
}

}  // namespace
