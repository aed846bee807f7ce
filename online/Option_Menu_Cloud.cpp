// The cloud save of the options menu: the profile's save record kept in a saved game of the
// game services and brought back from one. Each step runs in the completion of the request
// before it; the cloud information panel shows the progress and the outcome.
#include <cstdio>
#include <string>

#include "boot/Data.hpp"
#include "platform/scene.hpp"
#include "run/Sound_Control.hpp"
#include "text/Option_Menu.hpp"

namespace {
constexpr const char* kSaveTitle = "Lunamere - SAVE";
constexpr const char* kLoadTitle = "Lunamere - LOAD";
}  // namespace

std::string Option_Menu::SavedGameName(const rt::LocalDateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d_%02d%02d%02d", t.year % 100, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

std::string Option_Menu::SavedGameDescription(const rt::LocalDateTime& t) {
  // The general date and time: month/day/year, then the 12-hour time.
  const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", t.month, t.day, t.year, hour12, t.minute, t.second,
                t.hour < 12 ? "AM" : "PM");
  return std::string("Saved game at ") + buf;
}

double Option_Menu::TimeOfDaySeconds(const rt::LocalDateTime& t) {
  return t.hour * 3600.0 + t.minute * 60.0 + t.second;
}

void Option_Menu::SaveToCloud() {
  rt::GameServices& services = scene().gameServices();
  if (services.authenticated()) return OpenSavedGame(true);
  // A refused sign-in leaves the screen as it was; the player may press again.
  services.Authenticate([this](bool success) {
    if (success) OpenSavedGame(true);
  });
}

void Option_Menu::LoadFromCloud() {
  rt::GameServices& services = scene().gameServices();
  if (services.authenticated()) return OpenSavedGame(false);
  services.Authenticate([this](bool success) {
    if (success) OpenSavedGame(false);
  });
}

void Option_Menu::OpenSavedGame(bool bSave) {
  Sound_Control->ButtonPushSound_Play();
  rt::GameServices& services = scene().gameServices();
  if (bSave) {
    CloudInfo_Set(11);
    services.ShowSelectSavedGameUI(kSaveTitle, kPickerEntries, true, true,
                                   [this](rt::SelectUIStatus s, const rt::SavedGameMetadata& g) {
                                     OnSavedGameSelectedToSave(s, g);
                                   });
  } else {
    CloudInfo_Set(12);
    services.ShowSelectSavedGameUI(kLoadTitle, kPickerEntries, false, true,
                                   [this](rt::SelectUIStatus s, const rt::SavedGameMetadata& g) {
                                     OnSavedGameSelectedToRead(s, g);
                                   });
  }
}

void Option_Menu::OnSavedGameSelectedToSave(rt::SelectUIStatus status, const rt::SavedGameMetadata& game) {
  if (status != rt::SelectUIStatus::SavedGameSelected) return CloudInfo_Set(0);
  rt::GameServices& services = scene().gameServices();
  const std::string name = game.name.empty() ? SavedGameName(services.LocalNow()) : game.name;
  services.OpenWithAutomaticConflictResolution(
      name, rt::DataSource::ReadCacheOrNetwork, rt::ConflictResolutionStrategy::UseLongestPlaytime,
      [this](rt::SavedGameRequestStatus s, const rt::SavedGameMetadata& g) { OnSavedGameOpenedToSave(s, g); });
}

void Option_Menu::OnSavedGameOpenedToSave(rt::SavedGameRequestStatus status, const rt::SavedGameMetadata& game) {
  if (status != rt::SavedGameRequestStatus::Success) return CloudInfo_Set(0);
  // The local save is written first; its text is what the cloud keeps (UTF-8, no BOM).
  const std::string text = DataControl->DataSave();
  SaveGame(game, rt::Bytes(text.begin(), text.end()), TimeOfDaySeconds(scene().gameServices().LocalNow()));
}

void Option_Menu::SaveGame(const rt::SavedGameMetadata& game, const rt::Bytes& savedData, double totalPlaytime) {
  rt::GameServices& services = scene().gameServices();
  rt::SavedGameMetadataUpdate update;
  update.playedTimeSeconds = totalPlaytime;
  update.description = SavedGameDescription(services.LocalNow());
  services.CommitUpdate(game, update, savedData, [this](rt::SavedGameRequestStatus s, const rt::SavedGameMetadata& g) {
    OnSavedGameWritten(s, g);
  });
}

void Option_Menu::OnSavedGameWritten(rt::SavedGameRequestStatus status, const rt::SavedGameMetadata&) {
  CloudInfo_Set(status == rt::SavedGameRequestStatus::Success ? 1 : 0);
}

void Option_Menu::OnSavedGameSelectedToRead(rt::SelectUIStatus status, const rt::SavedGameMetadata& game) {
  if (status != rt::SelectUIStatus::SavedGameSelected) return CloudInfo_Set(0);
  scene().gameServices().OpenWithAutomaticConflictResolution(
      game.name, rt::DataSource::ReadCacheOrNetwork, rt::ConflictResolutionStrategy::UseLongestPlaytime,
      [this](rt::SavedGameRequestStatus s, const rt::SavedGameMetadata& g) { OnSavedGameOpenedToRead(s, g); });
}

void Option_Menu::OnSavedGameOpenedToRead(rt::SavedGameRequestStatus status, const rt::SavedGameMetadata& game) {
  if (status == rt::SavedGameRequestStatus::Success)
    LoadGameData(game);
  else
    CloudInfo_Set(0);
}

void Option_Menu::LoadGameData(const rt::SavedGameMetadata& game) {
  scene().gameServices().ReadBinaryData(
      game, [this](rt::SavedGameRequestStatus s, const rt::Bytes& data) { OnSavedGameDataRead(s, data); });
}

void Option_Menu::OnSavedGameDataRead(rt::SavedGameRequestStatus status, const rt::Bytes& data) {
  if (status != rt::SavedGameRequestStatus::Success) return CloudInfo_Set(0);
  const std::string text(data.begin(), data.end());
  // A saved game that holds no save record (an empty one is one) changes nothing.
  if (!DataControl->JsonStrToData(text)) return CloudInfo_Set(0);
  DataControl->DataCommand();
  DataControl->DataSave();
  CloudInfo_Set(1);
}
