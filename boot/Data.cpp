#include "boot/Data.hpp"

#include <limits>
#include <stdexcept>

#include "ads/AdMob.hpp"
#include "catalogue/FishObject.hpp"
#include "menus/UI_Control.hpp"
#include "platform/preferences.hpp"
#include "platform/scene.hpp"
#include "run/MainCamera.hpp"
#include "run/Sound_Control.hpp"

namespace {

// A failure of the boot sequence; the app quits with its message.
struct BootFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An integer preference as a 32-bit profile value. A stored value outside that range is not
// any value the game wrote; it reads as 0, which every switch takes as "off" (only exactly 1
// is on), instead of being cut to its low 32 bits (4294967297 would otherwise read as 1).
std::int32_t ReadInt32(const rt::Preferences& prefs, const char* key, std::int32_t missing) {
  const std::int64_t v = prefs.GetInt(key, missing);
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(v);
}

}  // namespace

void Data::ResetStaticFields() {
  GameOn = false;
  dataSaveCheck = false;
  ReviewCheck = 0;
  MusicOn = 1;
  SoundOn = 1;
  orthographicSize = 5.5f;
  fishLevel = 0;
  eggToFishLevel_Down = 0;
  eggToFishLevel_Up = 0;
  fishcountLimit = 6;
  fishCoin = 100;
  fishCoinCreateTime = 6.0f;
  SpeedDown_Count = 0;
  LineBlank_Count = 0;
  ChampionCar_Count = 0;
  Unsaved_ChampionCar_Count = 0;
  // The store links come from the build's configuration (empty unless configured).
  GooglePlayURL = LUNAMERE_STORE_URL;
  GooglePlayMarketURL = LUNAMERE_MARKET_URL;
  saveImgFilePath.clear();
  screenShotFile.clear();
  dataFile.clear();
  LoadedCheck = false;
  FinishSavedCheck = false;
}

bool Data::DataLoad() {
  rt::Preferences& prefs = scene().prefs();  // a store that cannot be opened throws
  ReviewCheck = ReadInt32(prefs, "ReviewCheck", 0);
  MusicOn = ReadInt32(prefs, "MusicOn", 1);
  if (MusicOn == 1) Sound_Control->Music_Audio->Play();
  SoundOn = ReadInt32(prefs, "SoundOn", 1);
  if (prefs.HasKey("Tessaline")) return JsonStrToData(prefs.GetString("Tessaline"));
  // A new player: 100 coins, stage 0 and three of each item.
  fishCoin = 100;
  fishLevel = 0;
  SpeedDown_Count = 3;
  LineBlank_Count = 3;
  return true;
}

bool Data::JsonStrToData(const std::string& jsonObject_Str) {
  const std::optional<JsonDataClass> r = JsonDataClass::Parse(jsonObject_Str);
  if (!r) return false;
  fishLevel = r->fishLevel;
  fishCoin = r->fishCoin;
  SpeedDown_Count = r->SpeedDown_Count;
  LineBlank_Count = r->LineBlank_Count;
  ChampionCar_Count = r->ChampionCar_Count;
  return true;
}

Data::JsonDataClass Data::DataToJsonObject() const {
  return JsonDataClass{fishLevel, fishCoin, SpeedDown_Count, LineBlank_Count, ChampionCar_Count};
}

std::string Data::DataSave() {
  std::string text = DataToJsonObject().ToJson();
  rt::WriteStatus status;
  try {
    // One transaction: a save interrupted at any point leaves the previous one whole.
    status = scene().prefs().Write(rt::Preferences::Batch()
                                       .SetInt("ReviewCheck", ReviewCheck)
                                       .SetInt("MusicOn", MusicOn)
                                       .SetInt("SoundOn", SoundOn)
                                       .SetString("Tessaline", text));
  } catch (const rt::StoreError& e) {
    // Only reachable when no boot opened the store; a save never ends the game.
    status.error = e.what();
  }
  const bool wasFailing = lastSaveFailed();
  lastSaveError_ = status.error;
  if (!status.ok() && !wasFailing && !quitting_)
    scene().device().Warn(status.error + "; play goes on and the next save tries again");
  else if (status.ok() && wasFailing)
    scene().device().Warn("the profile is saved again");
  return text;
}

void Data::DataSaveCheckAndCommand() {
  if (!LoadedCheck || dataSaveCheck) return;
  dataSaveCheck = true;
  struct Clear {
    ~Clear() { dataSaveCheck = false; }
  } clear;
  DataSave();
}

void Data::DataCommand() {
  if (fishLevel > 1)
    UI_Control->MainMenuDisppearBtn_Onclick();
  else
    UI_Control->MainMenuAppearBtn_Onclick();
  MainCamera->ViewSetting();
  FishObject->FishCoinUI_Set();
}

void Data::CreateDirPath(const std::string& sDirPath) {
  if (rt::Device::DirectoryExists(sDirPath)) return;
  if (!rt::Device::CreateDirectory(sDirPath)) throw BootFailure("cannot create the picture folder " + sDirPath);
}

void Data::GooglePlayGameSet() {
  rt::GameServices& services = scene().gameServices();
  services.Initialize(rt::GameServices::ClientConfig{});
  services.SetDebugLog(false);
  services.Activate();
  services.Authenticate([](bool /*signedIn*/) {});
}

void Data::Start() {
  try {
    BootSequence();
  } catch (const rt::StoreError& e) {
    // The message names the file and what to do.
    scene().device().Quit(1, std::string("cannot start: ") + e.what());
  } catch (const std::exception& e) {
    // Any failure quits the app. Before LoadedCheck the quit hook saves nothing, so a
    // stored record that could not be read is never overwritten.
    scene().device().Quit(1, std::string("boot failed: ") + e.what());
  }
}

void Data::BootSequence() {
  const std::string persistent = scene().device().persistentDataPath();
  const auto slash = persistent.rfind('/');
  if (slash == std::string::npos)
    throw BootFailure("the persistent data path \"" + persistent + "\" has no parent folder");
  dataFile = persistent.substr(0, slash);
  const char sep = rt::Device::directorySeparator();
  screenShotFile = dataFile + sep + "ScreenShot.png";
  saveImgFilePath = dataFile + sep + "Tessaline";
  CreateDirPath(saveImgFilePath);
  if (!DataLoad())
    throw BootFailure("the stored save record in " + scene().prefs().file() +
                      " is not a valid record; put back a backup copy of the file, or move it away to start "
                      "as a new player");
  DataCommand();
  Admob->AdMob_RewardVideo_Set();
  GooglePlayGameSet();
  LoadedCheck = true;
  FishObject->Side_Cars_List_Set();
  MainCamera->Load_First_Set(89, false);
}

void Data::OnApplicationPause(bool paused) {
  if (paused && !FinishSavedCheck) DataSaveCheckAndCommand();
}

void Data::OnApplicationQuit() {
  quitting_ = true;  // a failure here is the program's last line, not a warning
  if (!FinishSavedCheck) DataSaveCheckAndCommand();
  if (lastSaveFailed()) scene().device().FailExit(lastSaveError_ + "; the progress since the last save is lost");
}
