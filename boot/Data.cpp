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

// Reads a save record's text as a stream of JSON events, keeping only the five members: the
// time is linear in the text's length and nothing else is built, however many members or
// levels of nesting the text holds. A member that is not a whole number in its type's range,
// or a stage outside 0..kHighestStage, makes the text no record.
class RecordReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  Data::JsonDataClass record;
  bool sawObject = false;

  bool null() override { return Other(); }
  bool boolean(bool) override { return Other(); }
  bool number_integer(number_integer_t v) override { return Number(v, false); }
  bool number_unsigned(number_unsigned_t v) override {
    if (v > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) return Number(0, true);
    return Number(static_cast<std::int64_t>(v), false);
  }
  bool number_float(number_float_t, const string_t&) override { return Other(); }
  bool string(string_t&) override { return Other(); }
  bool binary(binary_t&) override { return Other(); }
  bool start_object(std::size_t) override {
    if (depth_ == 0) sawObject = true;
    return Open();
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return depth_ == 0 ? false : Open(); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    if (depth_ == 1) {
      member_ = -1;
      for (int m = 0; m < 5; ++m)
        if (name == kNames[m]) member_ = m;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  static constexpr const char* kNames[5] = {"fishLevel", "fishCoin", "SpeedDown_Count", "LineBlank_Count",
                                            "ChampionCar_Count"};
  bool Open() {
    if (depth_ == 1 && member_ >= 0) return false;  // a known member holding an object or array
    ++depth_;
    member_ = -1;
    return true;
  }
  bool Close() {
    --depth_;
    member_ = -1;
    return true;
  }
  // A value that is not a number: fine inside an unknown member, not as the whole text or a
  // known member.
  bool Other() {
    if (depth_ == 0) return false;
    const bool ok = !(depth_ == 1 && member_ >= 0);
    if (depth_ == 1) member_ = -1;
    return ok;
  }
  bool Number(std::int64_t v, bool tooBig) {
    if (depth_ == 0) return false;
    if (depth_ > 1 || member_ < 0) return true;
    const int m = member_;
    member_ = -1;
    if (tooBig) return false;
    constexpr std::int64_t i32min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t i32max = std::numeric_limits<std::int32_t>::max();
    if (m == 1) {
      record.fishCoin = v;
      return true;
    }
    // A stage outside 0..89 would index past every table the screens read by stage.
    const std::int64_t lo = m == 0 ? 0 : i32min, hi = m == 0 ? kHighestStage : i32max;
    if (v < lo || v > hi) return false;
    const auto n = static_cast<std::int32_t>(v);
    switch (m) {
      case 0: record.fishLevel = n; break;
      case 2: record.SpeedDown_Count = n; break;
      case 3: record.LineBlank_Count = n; break;
      default: record.ChampionCar_Count = n; break;
    }
    return true;
  }
  int depth_ = 0;
  int member_ = -1;  // the known member whose value comes next, or -1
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

std::string Data::JsonDataClass::ToJson() const {
  return "{\"fishLevel\":" + std::to_string(fishLevel) + ",\"fishCoin\":" + std::to_string(fishCoin) +
         ",\"SpeedDown_Count\":" + std::to_string(SpeedDown_Count) + ",\"LineBlank_Count\":" +
         std::to_string(LineBlank_Count) + ",\"ChampionCar_Count\":" + std::to_string(ChampionCar_Count) + "}";
}

std::optional<Data::JsonDataClass> Data::JsonDataClass::Parse(std::string_view text) {
  if (text.size() > kMaxTextBytes) return std::nullopt;
  // JSON has no raw NUL anywhere, and the reader below would take one for the end of the
  // text, accepting whatever follows it unread.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  RecordReader reader;
  // Strict: the whole text is one JSON value.
  const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &reader, nlohmann::json::input_format_t::json,
                                            /*strict=*/true);
  if (!ok || !reader.sawObject) return std::nullopt;
  return reader.record;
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
