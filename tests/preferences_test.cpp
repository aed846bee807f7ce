// The preference store on a real SQLite file.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/preferences.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(Preferences, ValuesSurviveReopeningAndMissingKeysGiveTheFallback) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite3";
  {
    rt::Preferences p(file);
    EXPECT_FALSE(p.HasKey("MusicOn"));
    EXPECT_EQ(p.GetInt("MusicOn", 1), 1);
    EXPECT_EQ(p.GetString("Tessaline", "none"), "none");
    p.SetInt("MusicOn", 0);
    p.SetInt("Big", INT64_MIN);
    p.SetString("Tessaline", "{\"fishCoin\":5}");
    p.SetString("Unicode", "주차 \xE2\x9C\x93\n'quoted' \"double\"");
  }
  rt::Preferences p(file);
  EXPECT_TRUE(p.HasKey("MusicOn"));
  EXPECT_EQ(p.GetInt("MusicOn", 1), 0);
  EXPECT_EQ(p.GetInt("Big"), INT64_MIN);
  EXPECT_EQ(p.GetString("Tessaline"), "{\"fishCoin\":5}");
  EXPECT_EQ(p.GetString("Unicode"), "주차 \xE2\x9C\x93\n'quoted' \"double\"");
}

TEST(Preferences, AKeyHoldsOneKindOfValueAtATime) {
  TempDir dir;
  rt::Preferences p(dir.path() + "/prefs.sqlite3");
  p.SetInt("k", 3);
  EXPECT_EQ(p.GetString("k", "fallback"), "fallback");
  p.SetString("k", "three");
  EXPECT_EQ(p.GetInt("k", -1), -1);
  EXPECT_EQ(p.GetString("k"), "three");
  p.DeleteKey("k");
  EXPECT_FALSE(p.HasKey("k"));
}

TEST(Preferences, KeysAndValuesAreDataNotSql) {
  TempDir dir;
  rt::Preferences p(dir.path() + "/prefs.sqlite3");
  const std::string evil = "x'); DROP TABLE prefs; --";
  p.SetString(evil, evil);
  p.SetInt("safe", 1);
  EXPECT_EQ(p.GetString(evil), evil);
  EXPECT_EQ(p.GetInt("safe"), 1);
}

TEST(Preferences, AFileThatIsNotAStoreIsRefused) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite3";
  FILE* f = std::fopen(file.c_str(), "wb");
  std::fputs("this is not a database, just some text that is long enough to have a header", f);
  std::fclose(f);
  EXPECT_THROW(rt::Preferences{file}, std::runtime_error);
  EXPECT_THROW(rt::Preferences{dir.path() + "/missing-folder/prefs.sqlite3"}, std::runtime_error);
}

// A process killed the moment a save returns keeps the save.
TEST(Preferences, ASaveSurvivesSigkillRightAfterItReturns) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite3";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    rt::Preferences p(file);
    p.SetInt("SoundOn", 0);
    p.SetString("Tessaline", R"({"fishLevel":12,"fishCoin":777})");
    const char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(3);
    for (;;) pause();  // killed here, with the store still open
  }
  close(ready[1]);
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  rt::Preferences p(file);
  EXPECT_EQ(p.GetInt("SoundOn", 1), 0);
  EXPECT_EQ(p.GetString("Tessaline"), R"({"fishLevel":12,"fishCoin":777})");
}

}  // namespace
