#include "boot/Data.hpp"

#include <limits>
#include <stdexcept>

#include "ads/AdMob.hpp"
#include "catalogue/FishObject.hpp"
#include "menus/UI_Control.hpp"
#include "platform/json.hpp"
#include "platform/preferences.hpp"
#include "platform/scene.hpp"
#include "run/MainCamera.hpp"
#include "run/Sound_Control.hpp"

namespace {

// Stages 0..88 and the championship, 89: every table indexed by stage has 90 rows.
constexpr std::int32_t kHighestStage = 89;

// A failure of the boot sequence; the app quits with its message.
struct BootFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads one member of a save record into `out`: absent reads as 0; present, it must be a
// whole number within [lo, hi].
template <class T>
bool ReadMember(const rt::Json& obj, const char* name, T& out, std::int64_t lo, std::int64_t hi) {
  auto it = obj.find(name);
  if (it == obj.end()) {
    out = 0;
    return true;
  }
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(hi)) return false;
    out = static_cast<T>(v);
    return true;
  }
  if (!it->is_number_integer()) return false;
  const auto v = it->get<std::int64_t>();
  if (v < lo || v > hi) return false;
  out = static_cast<T>(v);
  return true;
}

}  // namespace

std::string Data::JsonDataClass::ToJson() const {
  rt::Json j;
  j["fishLevel"] = fishLevel;
  j["fishCoin"] = fishCoin;
  j["SpeedDown_Count"] = SpeedDown_Count;
  j["LineBlank_Count"] = LineBlank_Count;
  j["ChampionCar_Count"] = ChampionCar_Count;
  return j.dump();
}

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
  GooglePlayURL.clear();
  GooglePlayMarketURL.clear();
  saveImgFilePath.clear();
  screenShotFile.clear();
  dataFile.clear();
  LoadedCheck = false;
  FinishSavedCheck = false;
}

bool Data::DataLoad() {
  rt::Preferences& prefs = scene().prefs();
  ReviewCheck = static_cast<std::int32_t>(prefs.GetInt("ReviewCheck", 0));
  MusicOn = static_cast<std::int32_t>(prefs.GetInt("MusicOn", 1));
  if (MusicOn == 1) Sound_Control->Music_Audio->Play();
  SoundOn = static_cast<std::int32_t>(prefs.GetInt("SoundOn", 1));
  if (prefs.HasKey("Tessaline")) return JsonStrToData(prefs.GetString("Tessaline"));
  // A new player: 100 coins, stage 0 and three of each item.
  fishCoin = 100;
  fishLevel = 0;
  SpeedDown_Count = 3;
  LineBlank_Count = 3;
  return true;
}

bool Data::JsonStrToData(const std::string& jsonObject_Str) {
  const rt::Json j = rt::Json::parse(jsonObject_Str, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return false;
  constexpr std::int64_t i32min = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t i32max = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t i64min = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t i64max = std::numeric_limits<std::int64_t>::max();
  // Read everything first, so a bad member leaves the profile untouched. A stage outside
  // 0..89 would index past every table the screens read by stage.
  JsonDataClass r;
  if (!ReadMember(j, "fishLevel", r.fishLevel, 0, kHighestStage) ||
      !ReadMember(j, "fishCoin", r.fishCoin, i64min, i64max) ||
      !ReadMember(j, "SpeedDown_Count", r.SpeedDown_Count, i32min, i32max) ||
      !ReadMember(j, "LineBlank_Count", r.LineBlank_Count, i32min, i32max) ||
      !ReadMember(j, "ChampionCar_Count", r.ChampionCar_Count, i32min, i32max))
    return false;
  fishLevel = r.fishLevel;
  fishCoin = r.fishCoin;
  SpeedDown_Count = r.SpeedDown_Count;
  LineBlank_Count = r.LineBlank_Count;
  ChampionCar_Count = r.ChampionCar_Count;
  return true;
}

Data::JsonDataClass Data::DataToJsonObject() const {
  return JsonDataClass{fishLevel, fishCoin, SpeedDown_Count, LineBlank_Count, ChampionCar_Count};
}

std::string Data::DataSave() {
  rt::Preferences& prefs = scene().prefs();
  prefs.SetInt("ReviewCheck", ReviewCheck);
  prefs.SetInt("MusicOn", MusicOn);
  prefs.SetInt("SoundOn", SoundOn);
  std::string text = DataToJsonObject().ToJson();
  prefs.SetString("Tessaline", text);
  return text;
}

void Data::DataSaveCheckAndCommand() {
  if (!LoadedCheck || dataSaveCheck) return;
  dataSaveCheck = true;
  DataSave();
  dataSaveCheck = false;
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
  if (!DataLoad()) throw BootFailure("the stored save record is not a valid record");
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
  if (!FinishSavedCheck) DataSaveCheckAndCommand();
}
