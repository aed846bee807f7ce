// The preference store on a real SQLite file.
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/preferences.hpp"
#include "support/store_files.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr const char* kRecord =
    R"({"fishLevel":41,"fishCoin":123456,"SpeedDown_Count":2,"LineBlank_Count":5,"ChampionCar_Count":17})";

// A store as the game leaves it after a save: switches, record, closed cleanly.
std::string MakeStore(const TempDir& dir) {
  const std::string file = dir.path() + "/prefs.sqlite3";
  rt::Preferences p(file);
  EXPECT_TRUE(p.Write(rt::Preferences::Batch()
                          .SetInt("ReviewCheck", 1)
                          .SetInt("MusicOn", 0)
                          .SetInt("SoundOn", 1)
                          .SetString("Tessaline", kRecord)));
  return file;
}

void ExpectTheStoredProfile(const rt::Preferences& p) {
  EXPECT_EQ(p.GetInt("ReviewCheck", -1), 1);
  EXPECT_EQ(p.GetInt("MusicOn", -1), 0);
  EXPECT_EQ(p.GetInt("SoundOn", -1), 1);
  EXPECT_EQ(p.GetString("Tessaline"), kRecord);
}

// Writes fail as on a full disk while this lives: no file may grow past `bytes`.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing us
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit l = old_;
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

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
  EXPECT_THROW(rt::Preferences{file}, rt::StoreError);
  EXPECT_THROW(rt::Preferences{dir.path() + "/missing-folder/prefs.sqlite3"}, rt::StoreError);
}

// What an interrupted copy, a failing disk or a sync tool leaves: never read as an empty
// store or as other values, and never changed by the attempt to open it.
TEST(Preferences, ADamagedStoreIsRefusedAndLeftByteForByte) {
  using Damage = std::function<void(std::string&)>;
  constexpr std::size_t kPage = 4096;
  auto flipIn = [](std::string_view needle, int occurrence, std::size_t at) {
    return [=](std::string& b) {
      const auto found = FindAll(b, needle);
      ASSERT_GT(found.size(), static_cast<std::size_t>(occurrence)) << needle;
      b[found[occurrence] + at] ^= 0x04;
    };
  };
  const std::vector<std::pair<const char*, Damage>> cases = {
      {"cut inside its last page", [](std::string& b) { b.resize(b.size() - 100); }},
      {"cut at a page boundary", [&](std::string& b) { b.resize(b.size() - kPage); }},
      {"cut to nothing", [](std::string& b) { b.clear(); }},
      {"the key in the table changed", flipIn("Tessaline", 0, 3)},
      {"the key in the index changed", flipIn("Tessaline", 1, 3)},
      {"a digit of the record changed", flipIn("123456", 0, 2)},
      {"a page zeroed", [&](std::string& b) { std::fill(b.begin() + kPage, b.begin() + 2 * kPage, '\0'); }},
      {"a file format version from the future", [](std::string& b) { b[18] = 3; }},
      {"the schema's text broken across lines",  // quoted by SQLite's message: still one line
       [](std::string& b) {
         const auto text = FindAll(b, " TEXT PRIMARY KEY");
         const auto integer = FindAll(b, " INTEGER");
         ASSERT_FALSE(text.empty() || integer.empty());
         b[text[0]] = '"';  // an unclosed quote: SQLite's error then quotes the schema
         b[integer[0]] = '\n';
       }},
      {"a page copied over another",
       [&](std::string& b) { std::copy(b.begin() + kPage, b.begin() + 2 * kPage, b.begin() + 2 * kPage); }},
  };
  for (const auto& [what, damage] : cases) {
    TempDir dir;
    const std::string file = MakeStore(dir);
    std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 3 * kPage);
    damage(bytes);
    WriteBytes(file, bytes);
    try {
      rt::Preferences p(file);
      ADD_FAILURE() << what << ": opened";
    } catch (const rt::StoreError& e) {
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << what << ": " << e.what();
    }
    EXPECT_EQ(ReadBytes(file), bytes) << what;
  }
}

TEST(Preferences, AValueChangedBehindTheStoresBackIsRefused) {
  TempDir dir;
  const std::string file = MakeStore(dir);
  ExecSql(file, "UPDATE prefs SET str_value = '{\"fishLevel\":89,\"fishCoin\":99999999}' WHERE key = 'Tessaline'");
  try {
    rt::Preferences p(file);
    FAIL() << "opened";
  } catch (const rt::StoreError& e) {
    // One sentence naming the file and what to do.
    const std::string msg = e.what();
    EXPECT_NE(msg.find(file), std::string::npos) << msg;
    EXPECT_NE(msg.find("damaged"), std::string::npos) << msg;
    EXPECT_NE(msg.find("backup"), std::string::npos) << msg;
    EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
  }
}

// Stores from before the check value, and stores in the rollback-journal mode, still load,
// and opening them writes nothing: only the first write brings the check value and WAL.
TEST(Preferences, AnOlderStoreLoadsUntouchedAndIsUpgradedByItsFirstWrite) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite3";
  ExecSql(file,
          "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT);"
          "INSERT INTO prefs VALUES('MusicOn', 0, NULL), ('Tessaline', NULL, '{\"fishLevel\":3}');");
  const std::string before = ReadBytes(file);
  ASSERT_EQ(before[18], 1);  // rollback journal
  {
    rt::Preferences p(file);
    EXPECT_EQ(p.GetInt("MusicOn", 1), 0);
    EXPECT_EQ(p.GetString("Tessaline"), R"({"fishLevel":3})");
  }
  EXPECT_EQ(ReadBytes(file), before);
  {
    rt::Preferences p(file);
    ASSERT_TRUE(p.SetInt("SoundOn", 0));
  }
  EXPECT_EQ(ReadBytes(file)[18], 2);  // WAL
  rt::Preferences p(file);
  EXPECT_EQ(p.GetInt("SoundOn", 1), 0);
  EXPECT_EQ(p.GetString("Tessaline"), R"({"fishLevel":3})");
}

TEST(Preferences, ValuesKeepEveryByteAndTheFullIntegerWidth) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite3";
  const std::string withNul("{\"fishLevel\":7}\0garbage", 23);
  {
    rt::Preferences p(file);
    ASSERT_TRUE(p.SetString("Tessaline", withNul));
    ASSERT_TRUE(p.SetInt("MusicOn", 4294967297LL));
  }
  rt::Preferences p(file);
  EXPECT_EQ(p.GetString("Tessaline"), withNul);
  EXPECT_EQ(p.GetInt("MusicOn"), 4294967297LL);
}

// A write that fails is a value, not an exception; it leaves none of its changes behind, and
// the next write tries again.
TEST(Preferences, AFailedWriteChangesNothingAndTheNextOneSucceeds) {
  TempDir dir;
  const std::string file = MakeStore(dir);
  rt::Preferences p(file);
  const auto batch = rt::Preferences::Batch()
                         .SetInt("ReviewCheck", 0)
                         .SetInt("MusicOn", 1)
                         .SetInt("SoundOn", 0)
                         .SetString("Tessaline", R"({"fishLevel":42})");
  {
    const FileSizeLimit diskFull(1024);
    const rt::WriteStatus status = p.Write(batch);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error.find(file), std::string::npos) << status.error;
  }
  ExpectTheStoredProfile(p);                 // what this connection reads
  ExpectTheStoredProfile(rt::Preferences(file));  // what is on disk
  {
    // Another program holds the write lock for longer than the 2 s the store waits.
    const WriteLockHolder other(file);
    EXPECT_FALSE(p.Write(batch).ok());
  }
  ExpectTheStoredProfile(rt::Preferences(file));
  ASSERT_TRUE(p.Write(batch));
  rt::Preferences reopened(file);
  EXPECT_EQ(reopened.GetInt("SoundOn", -1), 0);
  EXPECT_EQ(reopened.GetString("Tessaline"), R"({"fishLevel":42})");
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
