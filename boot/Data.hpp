#pragma once
// The player profile (process-wide static fields), its local save in the preference
// store, and the boot sequence that runs when the scene starts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/component.hpp"

class Sound_Control;
class AdMob;
class UI_Control;
class MainCamera;
class FishObject;

class Data : public rt::Component {
 public:
  // The save record, stored as JSON text under "Tessaline" and copied to the cloud.
  // Members in this order, which is also their order in the text.
  struct JsonDataClass {
    std::int32_t fishLevel = 0;
    std::int64_t fishCoin = 0;
    std::int32_t SpeedDown_Count = 0;
    std::int32_t LineBlank_Count = 0;
    std::int32_t ChampionCar_Count = 0;
    // The text form: one JSON object, no white space, members in the order above.
    std::string ToJson() const;
    // Reads a record text, all of its bytes: nullopt when it is not a record (not a JSON
    // object, longer than kMaxTextBytes, a member that is not a whole number in range, or a
    // stage outside 0..89). Missing members read as 0; unknown members are ignored.
    static std::optional<JsonDataClass> Parse(std::string_view text);
    // A record's text is about 100 bytes; anything this long is not one.
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;
    bool operator==(const JsonDataClass&) const = default;
  };

  // ---- The profile, in declaration order, with its values at program start ----
  static inline bool GameOn = false;          // taps steer only once the splash panel is touched
  static inline bool dataSaveCheck = false;   // a guarded save is running
  static inline std::int32_t ReviewCheck = 0; // 1 once the review reward is taken
  static inline std::int32_t MusicOn = 1;     // exactly 1 means on
  static inline std::int32_t SoundOn = 1;     // exactly 1 means on
  static inline float orthographicSize = 5.5f;
  static inline std::int32_t fishLevel = 0;   // highest stage unlocked, 0..89 (89: championship)
  static inline std::int32_t eggToFishLevel_Down = 0;
  static inline std::int32_t eggToFishLevel_Up = 0;
  static inline std::int32_t fishcountLimit = 6;
  static inline std::int64_t fishCoin = 100;  // the coin balance
  static inline float fishCoinCreateTime = 6.0f;
  static inline std::int32_t SpeedDown_Count = 0;
  static inline std::int32_t LineBlank_Count = 0;
  static inline std::int32_t ChampionCar_Count = 0;  // most parkings made in one run
  static inline std::int32_t Unsaved_ChampionCar_Count = 0;
  static inline std::string GooglePlayURL;        // store page, from the build's configuration
  static inline std::string GooglePlayMarketURL;  // the same page as a store-app link
  static inline std::string saveImgFilePath;      // the picture folder
  static inline std::string screenShotFile;       // where screenshots are written
  static inline std::string dataFile;             // the folder both paths above are built on
  static inline bool LoadedCheck = false;         // the profile is loaded; guarded saves allowed
  static inline bool FinishSavedCheck = false;    // the exit confirmation has saved for good

  // Puts every static field back to its program-start value (a fresh process, for tests).
  static void ResetStaticFields();

  // ---- References set when the scene is built (named after their classes) ----
  ::Sound_Control* Sound_Control = nullptr;
  ::AdMob* Admob = nullptr;
  ::UI_Control* UI_Control = nullptr;
  ::MainCamera* MainCamera = nullptr;
  ::FishObject* FishObject = nullptr;

  // ---- Local save ----
  // Fills the profile from the preference store. False when the stored record is unreadable.
  bool DataLoad();
  // Applies a save-record text to the profile; false, with the profile unchanged, when the
  // text is not a record: not a JSON object, a member that is not a whole number in range,
  // or a stage outside 0..89. Missing members read as 0; unknown members are ignored.
  bool JsonStrToData(const std::string& jsonObject_Str);
  JsonDataClass DataToJsonObject() const;
  // Writes the three switches and the record in one transaction; returns the record text.
  // A save that fails is told to the player once (play goes on; the next save tries again).
  std::string DataSave();
  // Whether the latest save failed (the quit then ends with status 1).
  bool lastSaveFailed() const { return !lastSaveError_.empty(); }
  // The save of the pause, quit and exit paths: refused before the profile is loaded and
  // while another guarded save runs.
  void DataSaveCheckAndCommand();
  // Shows the loaded profile on the screens.
  void DataCommand();

  // ---- Boot ----
  void CreateDirPath(const std::string& sDirPath);
  void GooglePlayGameSet();

  // Hooks.
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void BootSequence();
  std::string lastSaveError_;  // why the latest save failed; empty when it succeeded
  bool quitting_ = false;      // the quit hook reports its own failure, once
};
