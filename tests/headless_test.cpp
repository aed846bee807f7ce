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
#include "support/store_files.hpp"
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
      {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"}, {"--seed", "x"}, {"--fps", "0"}, {"--bogus"}, {"--data-dir", ""},
      {"--fps", "9"},  // too few physics steps per frame to steer
      {"--save-every", "0"}, {"--save-log", ""}};
  for (const auto& args : cases) {
    std::vector<std::string> argv = {LUNAMERE_BIN, "--headless"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string err;
    EXPECT_EQ(RunToEnd(argv, nullptr, &err), 2) << args[0];
    EXPECT_NE(err.find("usage:"), std::string::npos);
  }
  std::string err;
  RunToEnd({LUNAMERE_BIN, "--headless", "--fps", "5"}, nullptr, &err);
  EXPECT_NE(err.find("between 10 and 1000"), std::string::npos) << err;
}

// Waits until a game started on `dir` has booted (its picture folder exists).
void AwaitBoot(const TempDir& dir) {
  for (int i = 0; i < 500 && !fs::is_directory(dir.path() + "/Tessaline"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::is_directory(dir.path() + "/Tessaline"));
}

// Two games on one folder would each save over the other's progress.
TEST(Headless, OneGamePerDataFolderAndAKilledOneDoesNotBlockTheNext) {
  TempDir dir;
  Child first({LUNAMERE_BIN, "--headless", "--data-dir", dir.path(), "--seed", "1"});
  AwaitBoot(dir);
  std::string out, err;
  EXPECT_EQ(RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", dir.path(), "--frames", "5"}, &out, &err), 1);
  EXPECT_EQ(out, "");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("already running"), std::string::npos) << err;
  EXPECT_NE(err.find(dir.path()), std::string::npos) << err;
  kill(first.pid(), SIGKILL);
  first.Wait();
  EXPECT_EQ(RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", dir.path(), "--frames", "5"}, &out, &err), 0) << err;
}

// Before the boot the profile fields hold start-up defaults: the summary never shows them as
// the player's.
TEST(Headless, ASummaryBeforeTheBootSaysTheProfileWasNotLoaded) {
  TempDir dir;
  fs::create_directories(dir.path() + "/files");
  rt::Preferences(dir.path() + "/files/prefs.sqlite3").SetString("Tessaline", R"({"fishLevel":50,"fishCoin":7})");
  std::string out, err;
  ASSERT_EQ(RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", dir.path(), "--frames", "0"}, &out, &err), 0) << err;
  const rt::Json s = rt::Json::parse(out);
  EXPECT_EQ(s["loaded"], false);
  EXPECT_FALSE(s.contains("fishCoin"));
  EXPECT_FALSE(s.contains("fishLevel"));
  ASSERT_EQ(RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", dir.path(), "--frames", "1"}, &out, &err), 0) << err;
  EXPECT_EQ(rt::Json::parse(out)["loaded"], true);
  EXPECT_EQ(rt::Json::parse(out)["fishCoin"], 7);
}

// A store that is damaged (here cut short, as an interrupted copy leaves it) is a failed
// start: one line naming the file, status 1, and the file exactly as it was.
TEST(Headless, ADamagedStoreIsAFailedStartThatLeavesTheFileAlone) {
  TempDir dir;
  const std::string file = dir.path() + "/files/prefs.sqlite3";
  fs::create_directories(dir.path() + "/files");
  rt::Preferences(file).SetString("Tessaline", R"({"fishLevel":60,"fishCoin":4000})");
  std::string bytes = ReadBytes(file);
  bytes.resize(bytes.size() - 100);
  WriteBytes(file, bytes);
  std::string out, err;
  EXPECT_EQ(RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", dir.path(), "--frames", "20"}, &out, &err), 1);
  EXPECT_EQ(out, "");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find(file), std::string::npos) << err;
  EXPECT_EQ(ReadBytes(file), bytes);
}

// Another program holds the store's write lock: play goes on, and the quit, whose save
// cannot get through, says so in one line and exits 1 (not an abort).
TEST(Headless, AQuitWhoseSaveFailsSaysSoAndExitsOne) {
  TempDir dir;
  const std::string file = dir.path() + "/files/prefs.sqlite3";
  fs::create_directories(dir.path() + "/files");
  rt::Preferences(file).SetString("Tessaline", R"({"fishLevel":12,"fishCoin":345})");
  const WriteLockHolder other(file);
  Child game({LUNAMERE_BIN, "--headless", "--data-dir", dir.path(), "--seed", "1"});
  AwaitBoot(dir);
  kill(game.pid(), SIGTERM);
  const int status = game.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string& err = game.err();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find(file), std::string::npos) << err;
  EXPECT_EQ(rt::Json::parse(game.out())["fishCoin"], 345);  // the runs' summary is still there
}

// Save trials: with --save-every the profile changes and is saved every few frames, and
// --save-log records each write before it starts and once it has committed.
TEST(Headless, TheSaveLogRecordsEveryWriteAndTheStoreHoldsTheLastOne) {
  TempDir dir;
  const std::string log = dir.path() + "/saves.log";
  std::string out, err;
  ASSERT_EQ(RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", dir.path(), "--frames", "30", "--seed", "3",
                      "--save-every", "5", "--save-log", log},
                     &out, &err),
            0)
      << err;
  std::ifstream in(log);
  std::vector<rt::Json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(rt::Json::parse(line));
  // Six saves on the way and the quit's: a begin and a commit each.
  ASSERT_EQ(lines.size(), 14u);
  std::string lastRecord;
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    EXPECT_EQ(lines[i]["seq"], i / 2 + 1);
    EXPECT_EQ(lines[i + 1]["seq"], i / 2 + 1);
    EXPECT_EQ(lines[i + 1]["committed"], true);
    lastRecord = lines[i]["begin"]["Tessaline"];
  }
  EXPECT_NE(lines[0]["begin"]["Tessaline"], lines[2]["begin"]["Tessaline"]);  // the profile changed
  EXPECT_EQ(rt::Preferences(dir.path() + "/files/prefs.sqlite3").GetString("Tessaline"), lastRecord);
  const rt::Json summary = rt::Json::parse(out);
  EXPECT_NE(lastRecord.find("\"fishCoin\":" + std::to_string(summary["fishCoin"].get<long long>()) + ","), std::string::npos)
      << lastRecord;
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

std::string ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bot playing the whole game from a new profile through every screen's buttons: its
// summary and the interface at its last frame (the start menu after its fifth stage) are
// checked in beside the stage-20 run.
TEST(Headless, GoldenWholeGameMatchesTheCheckedInSummaryAndInterface) {
  TempDir dir;
  const std::string golden = fs::path(LUNAMERE_GOLDEN).parent_path().string();
  const std::string dump = dir.path() + "/ui.json";
  std::string out, err;
  ASSERT_EQ(RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", dir.path() + "/game", "--autoplay", "--bot-noise-ms", "40",
                      "--seed", "2026", "--frames", "6670", "--dump-ui", dump},
                     &out, &err),
            0)
      << err;
  EXPECT_EQ(out, ReadFile(golden + "/autoplay_game.json")) << "the golden run changed; see scripts/update-golden";
  EXPECT_EQ(ReadFile(dump), ReadFile(golden + "/autoplay_game_ui.json")) << "see scripts/update-golden";
  const rt::Json s = rt::Json::parse(out);
  EXPECT_EQ(s["menus"], rt::Json::parse(R"(["Game_Start_Menu"])"));
  EXPECT_GE(s["runs"].get<int>(), 3);
  EXPECT_GT(s["fishLevel"].get<int>(), 0);  // stages won on the way unlocked the next ones
  EXPECT_EQ(s["stored"]["fishLevel"], s["fishLevel"]);
}

// A journal through the game services' screens: stage 12 won (the boast panel and the review
// offer), the options' switches, a cloud save and load through the sign-in prompt and the
// pickers, the leaderboard, the achievements, the coupon entry of a Korean device and the
// picture panel. Each click is checked to land on a shown button.
TEST(Headless, GoldenServicesTourMatchesTheCheckedInSummaryAndInterface) {
  TempDir dir;
  const fs::path tests = fs::path(LUNAMERE_GOLDEN).parent_path().parent_path();
  const std::string golden = (tests / "golden").string();
  const std::string data = dir.path() + "/tour";
  fs::create_directories(data + "/files");
  // What `lunamere-profile DIR '{"fishLevel":12,"fishCoin":0}' ReviewCheck=0` writes.
  ASSERT_TRUE(rt::Preferences(data + "/files/prefs.sqlite3")
                  .Write(rt::Preferences::Batch()
                             .SetString("Tessaline", R"({"fishLevel":12,"fishCoin":0})")
                             .SetInt("ReviewCheck", 0)));
  const std::string dump = dir.path() + "/ui.json";
  std::string out, err;
  ASSERT_EQ(RunToEnd({LUNAMERE_BIN, "--headless", "--data-dir", data, "--services", "local", "--services-dir",
                      dir.path() + "/tour-services", "--language", "ko", "--input",
                      (tests / "journals" / "services_tour.journal").string(), "--seed", "1", "--frames", "2400",
                      "--dump-ui", dump},
                     &out, &err),
            0)
      << err;
  // A screen that no longer opens shows up as a skipped click.
  EXPECT_EQ(err.find("not shown"), std::string::npos) << err;
  EXPECT_EQ(err.find("skipped"), std::string::npos) << err;
  EXPECT_EQ(out, ReadFile(golden + "/services_tour.json")) << "the golden run changed; see scripts/update-golden";
  EXPECT_EQ(ReadFile(dump), ReadFile(golden + "/services_tour_ui.json")) << "see scripts/update-golden";
  const rt::Json s = rt::Json::parse(out);
  EXPECT_EQ(s["menus"], rt::Json::parse(R"(["Game_Start_Menu"])"));
  EXPECT_EQ(s["stored"]["fishLevel"], 13);  // stage 12 won
  EXPECT_EQ(s["MusicOn"], 0);               // both switches pressed once
  EXPECT_EQ(s["SoundOn"], 0);
  // The picture panel's save button kept one picture in the game's folder.
  int pictures = 0;
  for (const auto& e : fs::directory_iterator(data + "/Tessaline"))
    if (e.path().extension() == ".png") ++pictures;
  EXPECT_EQ(pictures, 1);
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
