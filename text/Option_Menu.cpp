/*
 * Drives the options menu from two process-wide flags, Data::MusicOn and Data::SoundOn. A click
 * flips its flag and then calls the matching state method, which redraws the switch and carries
 * the setting over to the audio; opening the menu calls the same methods, so the display follows
 * the flags. The cloud panel is a small state machine selected by number. Sound_Control and the
 * cloud panel's widgets must be set before the menu opens, as they are used without a null check.
 */
#include "text/Option_Menu.hpp"

#include "boot/Data.hpp"
#include "menus/Finish_Menu.hpp"
#include "platform/audio.hpp"
#include "platform/game_object.hpp"
#include "platform/widgets.hpp"
#include "run/Sound_Control.hpp"
#include "text/Localizing.hpp"

namespace {
// Two pictures per switch: 0 off, 1 on.
// Each table's language in its own words.
constexpr const char* kLanguageNames[] = {"English", "中文", "Français", "Deutsch", "日本語", "한국어", "Русский"};

// Without a button, an image on it or both pictures, only the drawing is skipped; the setting
// still applies.
void ShowSwitch(rt::Button* button, const std::vector<std::shared_ptr<const rt::Sprite>>& sprites, bool on) {
  if (!button || sprites.size() < 2) return;
  if (auto* image = button->gameObject().GetComponent<rt::Image>()) image->sprite = sprites[on ? 1 : 0];
}
}  // namespace

void Option_Menu::Option_Menu_Open() {
  Sound_Control->ButtonPushSound_Play();
  // Closing the menu leaves the cloud panel as it was, so a result from an earlier visit is
  // cleared here.
  CloudInfo_Set(-1);
  MusicStateSet();
  SoundStateSet();
  if (CouponImg) CouponImg->SetActive(Localizing::GameLanguage == rt::SystemLanguage::Korean);
  // The names are indexed by text::Language, so their order must match that enum: German is 3 and
  // gives "Deutsch".
  if (LanguageText)
    LanguageText->text =
        kLanguageNames[static_cast<int>(Localizing::TableLanguageOf(Localizing::GameLanguage))];
  gameObject().SetActive(true);
  if (Option_Panel)
    if (auto* pop = Option_Panel->GetComponent<rt::Animation>()) pop->Play();
}

void Option_Menu::Option_Menu_Close() { gameObject().SetActive(false); }

void Option_Menu::MusicBtn_OnClick() {
  // Any value but 1 counts as off, so the first click from such a value switches to 1.
  Data::MusicOn = Data::MusicOn == 1 ? 0 : 1;
  MusicStateSet();
}

void Option_Menu::SoundBtn_OnClick() {
  // Flipped before SoundStateSet, which takes both the picture and the click sound from the new
  // value.
  Data::SoundOn = Data::SoundOn == 1 ? 0 : 1;
  SoundStateSet();
}

void Option_Menu::MusicStateSet() {
  rt::AudioSource* music = Sound_Control->Music_Audio;
  const bool on = Data::MusicOn == 1;
  ShowSwitch(MusicBtn, MusicSpriteList, on);
  // Paused, not stopped: switching it on again goes on where it was.
  if (on && music && !music->isPlaying()) music->Play();
  // Both branches test isPlaying, so calling this again with an unchanged flag neither restarts
  // nor pauses anything.
  if (!on && music && music->isPlaying()) music->Pause();
}

void Option_Menu::SoundStateSet() {
  ShowSwitch(SoundBtn, SoundSpriteList, Data::SoundOn == 1);
  // The cue is gated by the switch: turning sound on clicks, turning it off is silent.
  Sound_Control->ButtonPushSound_Play();
}

void Option_Menu::ExitBtn_OnClick() {
  Option_Menu_Close();
  Finish_Menu->Finish_Menu_SetActive();
}

// The progress states 11 and 12 hide the close button, so the player cannot dismiss them; a later
// call has to end them. A save that succeeds goes from 11 to 1, which swaps the text and brings
// the button back. Hiding leaves text and button alone, so each visible state sets both.
void Option_Menu::CloudInfo_Set(std::int32_t type) {
  rt::GameObject& panel = CloudInfoImg->gameObject();
  rt::GameObject& close = CloudInfoCloseBtn->gameObject();
  switch (type) {
    case 0:
      CloudInfoText->text = "Error";
      close.SetActive(true);
      panel.SetActive(true);
      break;
    case 1:
      CloudInfoText->text = "Completed";
      close.SetActive(true);
      panel.SetActive(true);
      break;
    case 11:
      CloudInfoText->text = Localizing::saveIngText;
      close.SetActive(false);
      panel.SetActive(true);
      break;
    case 12:
      CloudInfoText->text = Localizing::loadIngText;
      close.SetActive(false);
      panel.SetActive(true);
      break;
    default:  // -1 and every value without a state of its own
      panel.SetActive(false);
      break;
  }
}

void Option_Menu::CloudInfoCloseBtn_OnClick() { CloudInfo_Set(-1); }

bool Option_Menu::ActiveStateGet() const { return gameObject().activeSelf(); }

// Can still be true after the menu is closed, since closing does not switch the panel off.
bool Option_Menu::CloudInfoImgActiveStateGet() const { return CloudInfoImg && CloudInfoImg->gameObject().activeSelf(); }
