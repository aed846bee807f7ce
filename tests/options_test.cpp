// The options menu through the real scene: the switches, the coupon entry by device
// language, the exit button, the back key and the cloud information panel's states.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boot/Data.hpp"
#include "content/Pictures.hpp"
#include "menus/Finish_Menu.hpp"
#include "menus/UI_Control.hpp"
#include "platform/audio.hpp"
#include "platform/camera.hpp"
#include "platform/preferences.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "run/Sound_Control.hpp"
#include "support/game_fixture.hpp"
#include "text/Localizing.hpp"
#include "text/Option_Menu.hpp"

namespace {

// Drives the options menu in a booted scene: tests press buttons by handler name, then read back
// Data's static switches, the sprites on the buttons, the menu's texts and the null audio log.
// Boot must come before Open and the other helpers, because Build supplies the scene and game they
// use.
class OptionsTest : public GameFixture {
 protected:
  void Boot(rt::SystemLanguage language = rt::SystemLanguage::English) {
    Build();
    // Needs the scene from Build, and comes before the first frame so that no frame runs under
    // another language.
    scene->device().SetSystemLanguage(language);
    Frames(1);
    game.uiControl->SplashStartPanel_OnClick();
    Frames(1);
  }
  Option_Menu& menu() { return *game.optionMenu; }
  void Open() {
    // The back key collapses the main-menu bar; a player brings it back first.
    if (!Pressable("Option_Menu_Open")) Press("MainMenuAppearBtn_Onclick");
    Press("Option_Menu_Open");
    // A fatal assertion returns from the enclosing function, which is why Open must stay void.
    ASSERT_TRUE(menu().ActiveStateGet());
  }
  // One-shot clicks of the button sound since the log was cleared.
  int Clicks() {
    // Matches on both kind and clip name, so pauses and one-shots of other clips are not counted.
    int n = 0;
    for (const rt::AudioEvent& e : scene->nullAudio()->log)
      if (e.kind == rt::AudioEvent::Kind::OneShot && e.clip == game.sound->Button_Clip->name) ++n;
    return n;
  }
  void ClearAudio() { scene->nullAudio()->log.clear(); }
  // The button must carry an Image with a sprite, since both are dereferenced. A sprite that maps
  // to no picture gives an empty optional, which equals no expected picture.
  std::optional<content::Picture> PictureOfButton(rt::Button* b) {
    return content::PictureOf(*b->gameObject().GetComponent<rt::Image>()->sprite);
  }
};

TEST_F(OptionsTest, OpeningStartsTheMusicAndShowsBothSwitches) {
  Boot();
  rt::AudioSource* music = game.sound->Music_Audio;
  // Stopped by hand so that playing music after Open can only come from the opening itself.
  music->Stop();
  ASSERT_FALSE(music->isPlaying());
  ClearAudio();
  Open();
  EXPECT_TRUE(music->isPlaying());
  // The open's own click and the sound switch's.
  EXPECT_EQ(Clicks(), 2);
  EXPECT_EQ(PictureOfButton(menu().MusicBtn), content::Picture::MusicOnIcon);
  EXPECT_EQ(PictureOfButton(menu().SoundBtn), content::Picture::SoundOnIcon);
  EXPECT_FALSE(menu().CloudInfoImgActiveStateGet());
  for (const char* b : {"MusicBtn_OnClick", "SoundBtn_OnClick", "SaveToCloud", "LoadFromCloud", "ExitBtn_OnClick",
                        "Option_Menu_Close"})
    EXPECT_TRUE(Pressable(b)) << b;
  EXPECT_EQ(menu().LanguageText->text, "English");
}

TEST_F(OptionsTest, MusicSwitchPausesAndResumesWithoutAClick) {
  Boot();
  Open();
  rt::AudioSource* music = game.sound->Music_Audio;
  ASSERT_TRUE(music->isPlaying());
  // Opening makes clicks of its own, so the log is cleared after it; the zero at the end then
  // covers both switch presses.
  ClearAudio();
  Press("MusicBtn_OnClick");
  EXPECT_EQ(Data::MusicOn, 0);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(PictureOfButton(menu().MusicBtn), content::Picture::MusicOffIcon);
  // Guards back(), which is undefined on an empty log.
  ASSERT_FALSE(scene->nullAudio()->log.empty());
  EXPECT_EQ(scene->nullAudio()->log.back().kind, rt::AudioEvent::Kind::Pause);  // paused, not stopped
  Press("MusicBtn_OnClick");
  EXPECT_EQ(Data::MusicOn, 1);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(OptionsTest, SoundSwitchClicksOnlyWhenTurnedOn) {
  Boot();
  Open();
  ClearAudio();
  Press("SoundBtn_OnClick");
  EXPECT_EQ(Data::SoundOn, 0);
  EXPECT_EQ(Clicks(), 0);
  EXPECT_EQ(PictureOfButton(menu().SoundBtn), content::Picture::SoundOffIcon);
  Press("SoundBtn_OnClick");
  EXPECT_EQ(Data::SoundOn, 1);
  // The log was not cleared between the presses: the count going from 0 to 1 puts the click on the
  // second one.
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(PictureOfButton(menu().SoundBtn), content::Picture::SoundOnIcon);
}

// A stored switch value other than 0 and 1 is off, and its first press turns it on; the
// switches reach the store only with the next save.
TEST_F(OptionsTest, OddStoredSwitchValuesCountAsOffAndAreSavedWithTheNextSave) {
  {
    // The directory and the stored values must exist before Boot, which loads them into Data.
    rt::Device::CreateDirectory(dir.path() + "/files");
    rt::Preferences prefs(prefsFile());
    ASSERT_TRUE(prefs.Write(rt::Preferences::Batch().SetInt("MusicOn", 7).SetInt("SoundOn", -3)));
  }
  Boot();
  // Loading keeps the raw 7 instead of normalising it to 0 or 1.
  ASSERT_EQ(Data::MusicOn, 7);
  Open();
  EXPECT_FALSE(game.sound->Music_Audio->isPlaying());
  EXPECT_EQ(PictureOfButton(menu().MusicBtn), content::Picture::MusicOffIcon);
  EXPECT_EQ(PictureOfButton(menu().SoundBtn), content::Picture::SoundOffIcon);
  Press("MusicBtn_OnClick");
  Press("SoundBtn_OnClick");
  EXPECT_EQ(Data::MusicOn, 1);
  EXPECT_EQ(Data::SoundOn, 1);
  {
    // A new Preferences object reads the store: it still holds 7 and -3 while Data already has 1
    // and 1.
    rt::Preferences prefs(prefsFile());
    EXPECT_EQ(prefs.GetInt("MusicOn"), 7);
    EXPECT_EQ(prefs.GetInt("SoundOn"), -3);
  }
  // Turns music off again, so the save must write two different values, 0 and 1, and swapped keys
  // would show.
  Press("MusicBtn_OnClick");
  game.data->DataSave();
  rt::Preferences prefs(prefsFile());
  EXPECT_EQ(prefs.GetInt("MusicOn"), 0);
  EXPECT_EQ(prefs.GetInt("SoundOn"), 1);
}

TEST_F(OptionsTest, TheCouponEntryIsShownOnKoreanDevicesOnly) {
  const struct {
    rt::SystemLanguage language;
    bool coupon;
    const char* shown;
  } cases[] = {{rt::SystemLanguage::Korean, true, "한국어"},      {rt::SystemLanguage::French, false, "Français"},
               {rt::SystemLanguage::German, false, "Deutsch"},   {rt::SystemLanguage::Spanish, false, "English"},
               {rt::SystemLanguage::English, false, "English"}};
  for (const auto& c : cases) {
    // Static fields outlive the scene, so both are reset before each Boot; otherwise one case's
    // state would leak into the next.
    scene.reset();
    Data::ResetStaticFields();
    Boot(c.language);
    Open();
    EXPECT_EQ(Pressable("Coupon_Menu_Open"), c.coupon) << c.shown;
    EXPECT_EQ(menu().LanguageText->text, c.shown);
  }
}

TEST_F(OptionsTest, ExitClosesTheMenuThenAsksToLeave) {
  Boot();
  Open();
  Press("ExitBtn_OnClick");
  EXPECT_FALSE(menu().ActiveStateGet());
  EXPECT_TRUE(game.finishMenu->gameObject().activeSelf());
}

TEST_F(OptionsTest, CloudPanelStatesAndTheBackKey) {
  Boot();
  Localizing::saveIngText = "Saving...";
  Localizing::loadIngText = "Loading...";
  Open();
  // Results 0 and 1 can be closed, while 11 and 12 are in progress and offer no close button.
  // Other values hide the panel; -1 follows a shown 12, so it has to hide a visible one.
  const struct {
    int type;
    bool shown;
    const char* text;
    bool closable;
  } cases[] = {{0, true, "Error", true},           {1, true, "Completed", true}, {11, true, "Saving...", false},
               {12, true, "Loading...", false},    {-1, false, "", false},        {5, false, "", false},
               {13, false, "", false}};
  for (const auto& c : cases) {
    menu().CloudInfo_Set(c.type);
    Frames(1);
    EXPECT_EQ(menu().CloudInfoImgActiveStateGet(), c.shown) << c.type;
    // With the panel hidden the back key would close the menu, which the remaining cases need
    // open.
    if (!c.shown) continue;
    EXPECT_EQ(menu().CloudInfoText->text, c.text) << c.type;
    EXPECT_EQ(Pressable("CloudInfoCloseBtn_OnClick"), c.closable) << c.type;
    // The panel keeps the options menu open against the back key.
    game.uiControl->EscapeKeyDown();
    EXPECT_TRUE(menu().ActiveStateGet()) << c.type;
  }
  // The last case, 13, left the panel hidden, so a closable state is set again before its button
  // is pressed.
  menu().CloudInfo_Set(1);
  Press("CloudInfoCloseBtn_OnClick");
  EXPECT_FALSE(menu().CloudInfoImgActiveStateGet());
  // The same key that left the menu open under the panel now closes it.
  game.uiControl->EscapeKeyDown();
  EXPECT_FALSE(menu().ActiveStateGet());
  // Closing keeps the panel's state; opening hides it.
  Open();
  menu().CloudInfo_Set(0);
  menu().Option_Menu_Close();
  EXPECT_TRUE(menu().CloudInfoImgActiveStateGet());
  Open();
  EXPECT_FALSE(menu().CloudInfoImgActiveStateGet());
}

}  // namespace
