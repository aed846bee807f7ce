// The lunamere program run headless, as a player's machine or CI runs it.
#include <csignal>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <sys/wait.h>
#include <thread>

#include <gtest/gtest.h>

#include "platform/json.hpp"
#include "platform/preferences.hpp"
#include "support/process.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNewPlayerRecord =
    R"({"fishLevel":0,"fishCoin":100,"SpeedDown_Count":3,"LineBlank_Count":3,"ChampionCar_Count":0})";

TEST(Headless, AnEmptyDataDirEndsWithTheNewPlayersRecord) {
  TempDir dir;
  std::string out, err;
  const int rc = RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", dir.path(), "--frames", "20", "--seed", "4"}, &out, &err);
  ASSERT_EQ(rc, 0) << err;
  // One line of JSON with the profile.
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.find('\n'), out.size() - 1);
  const rt::Json summary = rt::Json::parse(out);
  EXPECT_EQ(summary["fishCoin"], 100);
  EXPECT_EQ(summary["fishLevel"], 0);
  EXPECT_EQ(summary["SpeedDown_Count"], 3);
  EXPECT_EQ(summary["LineBlank_Count"], 3);
  EXPECT_EQ(summary["MusicOn"], 1);
  EXPECT_EQ(summary["frames"], 20);
  EXPECT_EQ(summary["seed"], 4);

  rt::Preferences prefs(dir.path() + "/files/prefs.sqlite3");
  EXPECT_EQ(prefs.GetString("Tessaline"), kNewPlayerRecord);
  EXPECT_EQ(prefs.GetInt("SoundOn", -1), 1);
  EXPECT_TRUE(fs::is_directory(dir.path() + "/Tessaline"));
}

TEST(Headless, ACorruptRecordQuitsWithoutTouchingIt) {
  TempDir dir;
  fs::create_directories(dir.path() + "/files");
  const std::string corrupt = "{\"fishLevel\":1,\"fishCoin\":";
  rt::Preferences(dir.path() + "/files/prefs.sqlite3").SetString("Tessaline", corrupt);
  std::string out, err;
  const int rc = RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", dir.path(), "--frames", "20"}, &out, &err);
  EXPECT_NE(rc, 0);
  EXPECT_EQ(out, "");
  // One line naming the cause.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("save record"), std::string::npos) << err;
  rt::Preferences prefs(dir.path() + "/files/prefs.sqlite3");
  EXPECT_EQ(prefs.GetString("Tessaline"), corrupt);
  EXPECT_FALSE(prefs.HasKey("MusicOn"));
}

TEST(Headless, SigtermAndSigintQuitCleanlyAndSave) {
  for (int sig : {SIGTERM, SIGINT}) {
    TempDir dir;
    Child game({LUNAMERE_BIN, "--headless", "--data-dir", dir.path(), "--seed", "1"});
    // Until interrupted it runs in real time; wait for the boot to have made the picture folder.
    for (int i = 0; i < 200 && !fs::is_directory(dir.path() + "/Tessaline"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(game.pid(), sig);
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig;
    EXPECT_EQ(WEXITSTATUS(status), 0) << game.err();
    EXPECT_EQ(rt::Json::parse(game.out())["fishCoin"], 100);
    EXPECT_EQ(rt::Preferences(dir.path() + "/files/prefs.sqlite3").GetString("Tessaline"), kNewPlayerRecord);
  }
}

TEST(Headless, BadArgumentsAreRefusedWithUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"}, {"--seed", "x"}, {"--fps", "0"}, {"--bogus"}, {"--data-dir", ""}};
  for (const auto& args : cases) {
    std::vector<std::string> argv = {LUNAMERE_BIN, "--headless"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string err;
    EXPECT_EQ(RunToEnd(argv, nullptr, &err), 2) << args[0];
    EXPECT_NE(err.find("usage:"), std::string::npos);
  }
}

}  // namespace

namespace {

std::vector<std::string> AutoplayArgs(const std::string& dataDir) {
  return {LUNAMERE_BIN, "--headless", "--data-dir", dataDir, "--level", "20", "--autoplay", "--bot-noise-ms", "40",
          "--runs", "4", "--seed", "2024", "--frames", "60000"};
}

TEST(Headless, TheSameSeedPlaysTheSameRuns) {
  TempDir a, b;
  std::string outA, outB, err;
  ASSERT_EQ(RunToEnd(AutoplayArgs(a.path()), &outA, &err), 0) << err;
  ASSERT_EQ(RunToEnd(AutoplayArgs(b.path()), &outB, &err), 0) << err;
  EXPECT_EQ(outA, outB);
  const rt::Json s = rt::Json::parse(outA);
  EXPECT_EQ(s["level"], 20);
  EXPECT_EQ(s["runs"], 4);
  EXPECT_EQ(s["crashes"].get<int>() + s["stages_won"].get<int>(), 4);
  EXPECT_GE(s["cars_driven"].size(), 4u);
  EXPECT_EQ(s["cars_driven"][0], 20);  // every stage starts with its own car
}

// A seeded, scripted run whose summary is checked in: any change to the rules, the content
// or the physics that alters play shows up here. After an intended change, refresh the file
// with scripts/update-golden and review the difference.
TEST(Headless, GoldenRunMatchesTheCheckedInSummary) {
  TempDir dir;
  std::string out, err;
  ASSERT_EQ(RunToEnd(AutoplayArgs(dir.path()), &out, &err), 0) << err;
  std::ifstream golden(LUNAMERE_GOLDEN);
  ASSERT_TRUE(golden) << "missing " << LUNAMERE_GOLDEN;
  std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
  EXPECT_EQ(out, expected) << "the golden run changed; see scripts/update-golden";
}

TEST(Headless, ScriptedTapsSteerALaidOutStage) {
  TempDir dir;
  std::string out, err;
  ASSERT_EQ(RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", dir.path(), "--level", "3", "--taps", "30,400,800",
                      "--frames", "1200", "--seed", "1"},
                     &out, &err),
            0)
      << err;
  const rt::Json s = rt::Json::parse(out);
  EXPECT_EQ(s["level"], 3);
  // Three taps at arbitrary moments: each either parked or crashed the car.
  EXPECT_GE(s["parkings"].get<int>() + s["crashes"].get<int>(), 1);
}

}  // namespace
