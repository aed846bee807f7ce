#pragma once
// The options menu: music and sound switches, the cloud save and load (with the cloud
// information panel that shows how they go), the coupon entry on Korean devices and the
// exit button.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/game_services.hpp"

namespace rt {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace rt
class Finish_Menu;
class Data;
class Sound_Control;

class Option_Menu : public rt::Component {
 public:
  // ---- References set when the scene is built, in this order ----
  ::Finish_Menu* Finish_Menu = nullptr;
  ::Data* DataControl = nullptr;
  rt::GameObject* CouponImg = nullptr;      // the coupon entry, shown on Korean devices only
  rt::Image* CloudInfoImg = nullptr;        // the cloud information panel, shown as a whole
  rt::Text* CloudInfoText = nullptr;
  rt::Button* CloudInfoCloseBtn = nullptr;
  ::Sound_Control* Sound_Control = nullptr;
  // The switches' pictures: element 0 off, element 1 on.
  std::vector<std::shared_ptr<const rt::Sprite>> MusicSpriteList;
  std::vector<std::shared_ptr<const rt::Sprite>> SoundSpriteList;
  rt::Text* CloudNoticeText = nullptr;
  rt::Text* CloudSaveText = nullptr;
  rt::Text* CloudLoadText = nullptr;
  rt::Button* MusicBtn = nullptr;
  rt::Button* SoundBtn = nullptr;
  rt::Text* LanguageText = nullptr;  // the language the texts are shown in
  rt::GameObject* Option_Panel = nullptr;  // the menu's panel, which pops in when it opens

  // The options button.
  void Option_Menu_Open();
  // Hides the menu; the cloud information panel keeps its state.
  void Option_Menu_Close();
  void MusicBtn_OnClick();
  void SoundBtn_OnClick();
  void MusicStateSet();
  void SoundStateSet();
  void ExitBtn_OnClick();
  // -1 hidden, 0 "Error", 1 "Completed", 11 the saving notice, 12 the loading notice; any
  // other value hides the panel.
  void CloudInfo_Set(std::int32_t type);
  void CloudInfoCloseBtn_OnClick();
  bool ActiveStateGet() const;
  // Whether the cloud information panel is switched on (the back key then does nothing).
  bool CloudInfoImgActiveStateGet() const;

  // ---- The cloud save (online/Option_Menu_Cloud.cpp) ----
  void SaveToCloud();
  void LoadFromCloud();
  void OpenSavedGame(bool bSave);
  void OnSavedGameSelectedToSave(rt::SelectUIStatus status, const rt::SavedGameMetadata& game);
  void OnSavedGameOpenedToSave(rt::SavedGameRequestStatus status, const rt::SavedGameMetadata& game);
  // `totalPlaytime` in seconds.
  void SaveGame(const rt::SavedGameMetadata& game, const rt::Bytes& savedData, double totalPlaytime);
  void OnSavedGameWritten(rt::SavedGameRequestStatus status, const rt::SavedGameMetadata& game);
  void OnSavedGameSelectedToRead(rt::SelectUIStatus status, const rt::SavedGameMetadata& game);
  void OnSavedGameOpenedToRead(rt::SavedGameRequestStatus status, const rt::SavedGameMetadata& game);
  void LoadGameData(const rt::SavedGameMetadata& game);
  void OnSavedGameDataRead(rt::SavedGameRequestStatus status, const rt::Bytes& data);

  // What a saved game made at local time `t` carries: its name "yyMMdd_HHmmss", its
  // description, and its played time (seconds since local midnight).
  static std::string SavedGameName(const rt::LocalDateTime& t);
  static std::string SavedGameDescription(const rt::LocalDateTime& t);
  static double TimeOfDaySeconds(const rt::LocalDateTime& t);

  static constexpr unsigned kPickerEntries = 10;  // saved games a picker lists at most
};
