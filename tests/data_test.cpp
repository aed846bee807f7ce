// The player profile, its local save and the boot sequence, through the real scene on a
// real preference file.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "boot/Data.hpp"
#include "platform/audio.hpp"
#include "platform/camera.hpp"
#include "platform/preferences.hpp"
#include "run/MainCamera.hpp"
#include "run/Sound_Control.hpp"
#include "support/game_fixture.hpp"
#include "support/store_files.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNewPlayerRecord =
    R"({"fishLevel":0,"fishCoin":100,"SpeedDown_Count":3,"LineBlank_Count":3,"ChampionCar_Count":0})";

class DataTest : public GameFixture {
 protected:
  // Puts values in the store before the game starts, as a previous session left them.
  rt::Preferences Store() {
    fs::create_directories(dir.path() + "/files");
    return rt::Preferences(prefsFile());
  }
  // Builds the scene and runs the boot.
  void Boot() {
    Build();
    Frames(1);
  }
};

TEST_F(DataTest, NewPlayerStartsWithCoinsItemsAndMusic) {
  Boot();
  EXPECT_EQ(Data::fishCoin, 100);
  EXPECT_EQ(Data::fishLevel, 0);
  EXPECT_EQ(Data::SpeedDown_Count, 3);
  EXPECT_EQ(Data::LineBlank_Count, 3);
  EXPECT_EQ(Data::ChampionCar_Count, 0);
  EXPECT_EQ(Data::ReviewCheck, 0);
  EXPECT_EQ(Data::MusicOn, 1);
  EXPECT_EQ(Data::SoundOn, 1);
  EXPECT_TRUE(game.sound->Music_Audio->isPlaying());
  EXPECT_TRUE(Data::LoadedCheck);
  EXPECT_FALSE(scene->device().quitRequested());

  // Nothing is written until a save; the quit hook then writes the new player's record.
  EXPECT_FALSE(rt::Preferences(prefsFile()).HasKey("Tessaline"));
  scene->Quit();
  rt::Preferences prefs(prefsFile());
  EXPECT_EQ(prefs.GetString("Tessaline"), kNewPlayerRecord);
  EXPECT_EQ(prefs.GetInt("MusicOn", -1), 1);
  EXPECT_EQ(prefs.GetInt("SoundOn", -1), 1);
  EXPECT_EQ(prefs.GetInt("ReviewCheck", -1), 0);
}

TEST_F(DataTest, StoredProfileIsLoaded) {
  {
    auto prefs = Store();
    prefs.SetInt("ReviewCheck", 1);
    prefs.SetInt("MusicOn", 0);
    prefs.SetInt("SoundOn", 7);
    prefs.SetString("Tessaline",
                    R"({"fishLevel":89,"fishCoin":9000000000,"SpeedDown_Count":0,"LineBlank_Count":12,"ChampionCar_Count":41})");
  }
  Boot();
  EXPECT_EQ(Data::fishLevel, 89);
  EXPECT_EQ(Data::fishCoin, 9000000000LL);
  EXPECT_EQ(Data::SpeedDown_Count, 0);
  EXPECT_EQ(Data::LineBlank_Count, 12);
  EXPECT_EQ(Data::ChampionCar_Count, 41);
  EXPECT_EQ(Data::ReviewCheck, 1);
  EXPECT_EQ(Data::SoundOn, 7);  // kept as stored; anything but 1 is off
  // Music off (any value but 1): the music never starts.
  EXPECT_EQ(Data::MusicOn, 0);
  EXPECT_FALSE(game.sound->Music_Audio->isPlaying());
  for (const auto& e : scene->nullAudio()->log) EXPECT_NE(e.source, "Music_Audio");
}

TEST_F(DataTest, MissingMembersReadAsZeroAndUnknownOnesAreIgnored) {
  Build();
  EXPECT_TRUE(game.data->JsonStrToData(R"({"fishLevel":5,"SpeedDown_Count":2,"LineBlank_Count":1,"ChampionCar_Count":3,"eggs":12})"));
  EXPECT_EQ(Data::fishCoin, 0);
  EXPECT_EQ(Data::fishLevel, 5);
  EXPECT_EQ(Data::SpeedDown_Count, 2);
  EXPECT_EQ(Data::LineBlank_Count, 1);
  EXPECT_EQ(Data::ChampionCar_Count, 3);
  EXPECT_TRUE(game.data->JsonStrToData("{}"));
  EXPECT_EQ(Data::fishLevel, 0);
  EXPECT_EQ(Data::ChampionCar_Count, 0);
}

// Texts that are not a save record: the profile stays exactly as it was.
TEST_F(DataTest, RecordsThatAreNotRecordsLeaveTheProfileUnchanged) {
  Build();
  const std::string bad[] = {
      "",
      std::string("{\"fishLevel\":7}\0garbage", 23),  // every byte is read, not up to a NUL
      "{\"fishLevel\":7} {}",
      "{\"fishLevel\":7,\"pad\":\"" + std::string(Data::JsonDataClass::kMaxTextBytes, 'x') + "\"}",
      "not json",
      "[1,2,3]",
      "\"a string\"",
      "42",
      R"({"fishLevel":1,)",
      R"({"fishLevel":"3"})",
      R"({"fishCoin":1.5})",
      R"({"fishCoin":true})",
      R"({"fishCoin":null})",
      R"({"SpeedDown_Count":[3]})",
      R"({"LineBlank_Count":{"n":3}})",
      R"({"fishLevel":90})",
      R"({"fishLevel":-1})",
      R"({"SpeedDown_Count":2147483648})",
      R"({"ChampionCar_Count":-2147483649})",
      R"({"fishCoin":9223372036854775808})",
  };
  for (const std::string& text : bad) {
    Data::fishLevel = 7;
    Data::fishCoin = 1234;
    Data::SpeedDown_Count = 5;
    Data::LineBlank_Count = 6;
    Data::ChampionCar_Count = 8;
    EXPECT_FALSE(game.data->JsonStrToData(text)) << text;
    EXPECT_EQ(Data::fishLevel, 7) << text;
    EXPECT_EQ(Data::fishCoin, 1234) << text;
    EXPECT_EQ(Data::SpeedDown_Count, 5) << text;
    EXPECT_EQ(Data::LineBlank_Count, 6) << text;
    EXPECT_EQ(Data::ChampionCar_Count, 8) << text;
  }
  // A long record with many unknown members reads its known ones.
  std::string many = "{";
  for (int i = 0; many.size() < Data::JsonDataClass::kMaxTextBytes - 100; ++i) many += "\"m" + std::to_string(i) + "\":[{}],";
  many += "\"fishCoin\":77}";
  EXPECT_TRUE(game.data->JsonStrToData(many));
  EXPECT_EQ(Data::fishCoin, 77);
  // The edges of the ranges are records.
  EXPECT_TRUE(game.data->JsonStrToData(R"({"fishLevel":89,"fishCoin":-9223372036854775808,"SpeedDown_Count":2147483647})"));
  EXPECT_EQ(Data::fishLevel, 89);
  EXPECT_EQ(Data::fishCoin, INT64_MIN);
}

TEST_F(DataTest, CorruptRecordQuitsTheBootAndIsNeverOverwritten) {
  const std::string corrupt = R"({"fishLevel":"ninety"})";
  Store().SetString("Tessaline", corrupt);
  Boot();
  EXPECT_TRUE(scene->device().quitRequested());
  EXPECT_NE(scene->device().exitStatus(), 0);
  EXPECT_NE(scene->device().quitCause().find("save record"), std::string::npos);
  EXPECT_FALSE(Data::LoadedCheck);
  // The rest of the boot did not run.
  EXPECT_NE(MainCamera::game_Level, 89);
  EXPECT_EQ(scene->gameServices().signInAttempts(), 0);
  // Quitting and pausing save nothing.
  scene->Pause(true);
  scene->Quit();
  rt::Preferences prefs(prefsFile());
  EXPECT_EQ(prefs.GetString("Tessaline"), corrupt);
  EXPECT_FALSE(prefs.HasKey("MusicOn"));
}

TEST_F(DataTest, SaveReturnsExactlyTheStoredText) {
  Boot();
  Data::fishCoin = 987654321012LL;
  Data::fishLevel = 33;
  Data::ChampionCar_Count = 12;
  const std::string text = game.data->DataSave();
  EXPECT_EQ(text, R"({"fishLevel":33,"fishCoin":987654321012,"SpeedDown_Count":3,"LineBlank_Count":3,"ChampionCar_Count":12})");
  EXPECT_EQ(rt::Preferences(prefsFile()).GetString("Tessaline"), text);
  // And the text reads back into the same profile.
  Data::fishCoin = 0;
  ASSERT_TRUE(game.data->JsonStrToData(text));
  EXPECT_EQ(Data::fishCoin, 987654321012LL);
}

TEST_F(DataTest, PauseBeforeTheProfileIsLoadedWritesNothing) {
  Store().SetString("Tessaline", R"({"fishLevel":4,"fishCoin":50})");
  Build();
  scene->Pause(true);  // before the first frame, so before the boot
  scene->Quit();
  rt::Preferences prefs(prefsFile());
  EXPECT_EQ(prefs.GetString("Tessaline"), R"({"fishLevel":4,"fishCoin":50})");
  EXPECT_FALSE(prefs.HasKey("SoundOn"));
}

TEST_F(DataTest, EveryPauseSavesAndResumingNever) {
  Boot();
  Data::fishCoin = 500;
  scene->Pause(true);
  EXPECT_NE(rt::Preferences(prefsFile()).GetString("Tessaline").find(R"("fishCoin":500)"), std::string::npos);
  Data::fishCoin = 600;
  scene->Pause(false);  // resuming
  EXPECT_NE(rt::Preferences(prefsFile()).GetString("Tessaline").find(R"("fishCoin":500)"), std::string::npos);
  scene->Pause(true);  // a second pause in a row saves again
  EXPECT_NE(rt::Preferences(prefsFile()).GetString("Tessaline").find(R"("fishCoin":600)"), std::string::npos);
}

TEST_F(DataTest, NothingIsSavedAfterTheExitConfirmationSaved) {
  Boot();
  game.data->DataSaveCheckAndCommand();
  Data::FinishSavedCheck = true;
  const std::string saved = rt::Preferences(prefsFile()).GetString("Tessaline");
  Data::fishCoin = 1;
  scene->Pause(true);
  scene->Quit();
  EXPECT_EQ(rt::Preferences(prefsFile()).GetString("Tessaline"), saved);
}

TEST_F(DataTest, GuardedSaveIsNotEnteredTwice) {
  Boot();
  Data::dataSaveCheck = true;  // a guarded save is running
  game.data->DataSaveCheckAndCommand();
  EXPECT_FALSE(rt::Preferences(prefsFile()).HasKey("Tessaline"));
  Data::dataSaveCheck = false;
  game.data->DataSaveCheckAndCommand();
  EXPECT_TRUE(rt::Preferences(prefsFile()).HasKey("Tessaline"));
  EXPECT_FALSE(Data::dataSaveCheck);
}

TEST_F(DataTest, BootDerivesThePathsAndKeepsAnExistingPictureFolder) {
  fs::create_directories(dir.path() + "/Tessaline");
  std::ofstream(dir.path() + "/Tessaline/shot.png") << "picture";
  Boot();
  EXPECT_EQ(Data::dataFile, dir.path());
  EXPECT_EQ(Data::screenShotFile, dir.path() + "/ScreenShot.png");
  EXPECT_EQ(Data::saveImgFilePath, dir.path() + "/Tessaline");
  std::ifstream kept(dir.path() + "/Tessaline/shot.png");
  std::string content;
  kept >> content;
  EXPECT_EQ(content, "picture");
}

TEST_F(DataTest, BootCreatesAMissingPictureFolder) {
  Boot();
  EXPECT_TRUE(fs::is_directory(dir.path() + "/Tessaline"));
}

TEST_F(DataTest, PersistentPathWithoutAFolderQuits) {
  Build();
  scene->device().SetPersistentDataPath("files");
  Frames(1);
  EXPECT_TRUE(scene->device().quitRequested());
  EXPECT_NE(scene->device().exitStatus(), 0);
  EXPECT_FALSE(Data::LoadedCheck);
}

TEST_F(DataTest, BootSetsUpServicesAndLaysOutTheChampionship) {
  Build();
  game.mainCamera->mainCamera->rect = {0.1f, 0.2f, 0.5f, 0.5f};
  Frames(1);
  rt::GameServices& gs = scene->gameServices();
  EXPECT_TRUE(gs.initialized());
  EXPECT_TRUE(gs.active());
  EXPECT_FALSE(gs.debugLog());
  EXPECT_EQ(gs.signInAttempts(), 1);
  EXPECT_EQ(MainCamera::game_Level, 89);
  EXPECT_FALSE(MainCamera::reGame_Check);
  // The profile was shown: both cameras draw the whole screen.
  for (rt::Camera* cam : {game.mainCamera->mainCamera, game.mainCamera->UI_Camera}) {
    EXPECT_EQ(cam->rect.x, 0.0f);
    EXPECT_EQ(cam->rect.y, 0.0f);
    EXPECT_EQ(cam->rect.width, 1.0f);
    EXPECT_EQ(cam->rect.height, 1.0f);
  }
  EXPECT_EQ(scene->time().targetFrameRate, 50);
}

// A store that was cut short, as an interrupted copy leaves it: the game does not start, and
// never as a new player whose first save would hide the real profile.
TEST_F(DataTest, ADamagedStoreStopsTheBootAndIsLeftAsItWas) {
  Store().SetString("Tessaline", R"({"fishLevel":30,"fishCoin":5000})");
  std::string bytes = ReadBytes(prefsFile());
  bytes.resize(bytes.size() - 100);
  WriteBytes(prefsFile(), bytes);
  Boot();
  ASSERT_TRUE(scene->device().quitRequested());
  EXPECT_EQ(scene->device().exitStatus(), 1);
  const std::string& cause = scene->device().quitCause();
  EXPECT_NE(cause.find(prefsFile()), std::string::npos) << cause;
  EXPECT_NE(cause.find("damaged"), std::string::npos) << cause;
  EXPECT_FALSE(Data::LoadedCheck);
  EXPECT_NE(MainCamera::game_Level, 89);  // nothing after the load ran
  scene->Pause(true);
  scene->Quit();
  scene.reset();
  EXPECT_EQ(ReadBytes(prefsFile()), bytes);
}

// Only exactly 1 is on, at the stored value's full width: 4294967297 is not 1 cut to 32 bits.
TEST_F(DataTest, SwitchesAreReadAtTheirFullWidth) {
  {
    auto prefs = Store();
    prefs.SetInt("MusicOn", 4294967297LL);
    prefs.SetInt("SoundOn", -4294967295LL);  // low 32 bits: 1
    prefs.SetInt("ReviewCheck", 4294967297LL);
  }
  Boot();
  ASSERT_TRUE(Data::LoadedCheck);
  EXPECT_NE(Data::MusicOn, 1);
  EXPECT_NE(Data::SoundOn, 1);
  EXPECT_NE(Data::ReviewCheck, 1);
  EXPECT_FALSE(game.sound->Music_Audio->isPlaying());
  game.data->DataSave();
  rt::Preferences prefs(prefsFile());
  EXPECT_NE(prefs.GetInt("MusicOn"), 1);
  EXPECT_NE(prefs.GetInt("SoundOn"), 1);
  EXPECT_NE(prefs.GetInt("ReviewCheck"), 1);
}

// Writes fail as on a full disk while this lives: no file may grow past 1 KiB.
class DiskFull {
 public:
  DiskFull() {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit l = old_;
    l.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~DiskFull() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

// A save that fails during play is told once and play goes on; the next save tries again; a
// quit whose save fails ends with status 1 and says why.
TEST_F(DataTest, AFailedSaveIsToldOnceAndPlayGoesOn) {
  Boot();
  ASSERT_TRUE(Data::LoadedCheck);
  ASSERT_EQ(game.data->DataSave(), kNewPlayerRecord);
  const auto& warnings = scene->device().warnings();
  {
    const DiskFull full;
    Data::fishCoin = 250;
    EXPECT_EQ(game.data->DataSave(), R"({"fishLevel":0,"fishCoin":250,"SpeedDown_Count":3,"LineBlank_Count":3,"ChampionCar_Count":0})");
    game.data->DataSaveCheckAndCommand();  // the pause save fails too
    EXPECT_FALSE(Data::dataSaveCheck);     // the guard is cleared
    Frames(50);
    EXPECT_FALSE(scene->device().quitRequested());
  }
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(prefsFile()), std::string::npos) << warnings[0];
  EXPECT_TRUE(game.data->lastSaveFailed());
  EXPECT_EQ(rt::Preferences(prefsFile()).GetString("Tessaline"), kNewPlayerRecord);

  scene->Pause(true);  // room again: this save goes through
  EXPECT_FALSE(game.data->lastSaveFailed());
  EXPECT_EQ(warnings.size(), 2u);
  EXPECT_NE(rt::Preferences(prefsFile()).GetString("Tessaline").find(R"("fishCoin":250)"), std::string::npos);

  Data::fishCoin = 300;
  {
    const DiskFull full;
    scene->Quit();
  }
  EXPECT_EQ(warnings.size(), 2u);  // the quit's failure is the program's last line instead
  EXPECT_EQ(scene->device().exitStatus(), 1);
  EXPECT_NE(scene->device().quitCause().find(prefsFile()), std::string::npos) << scene->device().quitCause();
}

}  // namespace
