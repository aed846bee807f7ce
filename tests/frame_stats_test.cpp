// The window's busy time per drawn frame (--frame-stats): the histogram's figures, and the
// fields a window run adds to its summary line without changing how the run plays.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/frame_stats.hpp"
#include "app/options.hpp"
#include "platform/json.hpp"
#include "support/process.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(FrameStats, PercentilesMaximumAndSlowFramesOfKnownTimes) {
  struct Case {
    const char* what;
    std::vector<double> ms;
    double p50, p99, max;
    long long slow;
  };
  const Case cases[] = {
      // Figures are the upper edge of their 0.1 ms bin, never above the largest time.
      {"one frame", {12.34}, 12.34, 12.34, 12.34, 0},
      {"a steady run with two late frames", {}, 8.1, 30.1, 250.0, 2},
      {"exactly 25 ms is not over", {25.0, 25.0, 1.0}, 25.0, 25.0, 25.0, 0},
      {"nothing drawn", {}, 0.0, 0.0, 0.0, 0},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "a steady run with two late frames") {
      c.ms.assign(98, 8.05);
      c.ms.push_back(30.05);
      c.ms.push_back(250.0);  // past the histogram's last bin: the maximum is still exact
    }
    FrameStats s;
    for (double ms : c.ms) s.Add(ms);
    EXPECT_EQ(s.count(), static_cast<long long>(c.ms.size()));
    EXPECT_NEAR(s.Percentile(0.50), c.p50, 0.101);
    EXPECT_NEAR(s.Percentile(0.99), c.p99, 0.101);
    EXPECT_DOUBLE_EQ(s.max(), c.max);
    EXPECT_EQ(s.slowFrames(), c.slow);
  }
}

TEST(FrameStats, TheSummaryFieldsAreRoundedMillisecondsAndACount) {
  FrameStats s;
  for (int i = 0; i < 10; ++i) s.Add(4.0 + i);  // 4 .. 13 ms
  s.Add(40.04);
  rt::Json j;
  s.AddTo(j);
  EXPECT_NEAR(j["frame_ms_p50"].get<double>(), 9.0, 0.11);
  EXPECT_NEAR(j["frame_ms_p99"].get<double>(), 40.0, 0.11);
  EXPECT_DOUBLE_EQ(j["frame_ms_max"].get<double>(), 40.0);
  EXPECT_EQ(j["frames_over_25ms"].get<long long>(), 1);
}

TEST(FrameStats, TheOptionIsTheWindowsOnly) {
  std::string error;
  const auto window = ParseOptions({"--frame-stats"}, error);
  ASSERT_TRUE(window) << error;
  EXPECT_TRUE(window->frameStats);
  EXPECT_FALSE(ParseOptions({"--headless", "--frame-stats"}, error));
  EXPECT_NE(error.find("--frame-stats"), std::string::npos) << error;
}

rt::Json LastLine(const std::string& out) {
  const std::size_t end = out.find_last_not_of('\n');
  const std::size_t start = out.rfind('\n', end);
  return rt::Json::parse(out.substr(start == std::string::npos ? 0 : start + 1, end + 1), nullptr, false);
}

// A window run (offscreen) with and without the option: the same run, and only the
// option's run carries the busy times of its frames.
TEST(FrameStatsWindow, AWindowRunPrintsTheBusyTimesOfItsDrawnFrames) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const char* keys[] = {"frame_ms_p50", "frame_ms_p99", "frame_ms_max", "frames_over_25ms"};
  rt::Json runs[2];
  for (int withStats = 0; withStats < 2; ++withStats) {
    TempDir dir;
    std::vector<std::string> argv = {LUNAMERE_BIN, "--data-dir", dir.path(), "--level", "12", "--autoplay",
                                     "--frames", "80", "--seed", "1"};
    if (withStats) argv.push_back("--frame-stats");
    std::string out, err;
    ASSERT_EQ(RunToEnd(argv, &out, &err), 0) << err;
    runs[withStats] = LastLine(out);
    ASSERT_FALSE(runs[withStats].is_discarded()) << out;
  }
  for (const char* k : keys) EXPECT_FALSE(runs[0].contains(k)) << k;
  const rt::Json& s = runs[1];
  for (const char* k : keys) ASSERT_TRUE(s.contains(k)) << k;
  const double p50 = s["frame_ms_p50"].get<double>(), p99 = s["frame_ms_p99"].get<double>(),
               max = s["frame_ms_max"].get<double>();
  EXPECT_GT(p50, 0.0);
  EXPECT_LE(p50, p99);
  EXPECT_LE(p99, max);
  EXPECT_LT(max, 60000.0);
  const long long slow = s["frames_over_25ms"].get<long long>();
  EXPECT_GE(slow, 0);
  EXPECT_LE(slow, 80);
  // Timing the frames changes nothing of the run.
  for (const char* k : {"frames", "parkings", "crashes", "coins_earned", "cars_driven", "stored"})
    EXPECT_EQ(runs[0][k], runs[1][k]) << k;
}

}  // namespace
