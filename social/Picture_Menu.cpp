/*
 * Opens and closes the picture panel and passes its buttons on to UI_Control, which holds the
 * screenshot and does the capturing and sharing. Saving copies the screenshot's file and reports
 * the outcome through the share notice.
 */
#include "social/Picture_Menu.hpp"

#include "boot/Data.hpp"
#include "menus/UI_Control.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/share.hpp"
#include "platform/widgets.hpp"
#include "run/Sound_Control.hpp"
#include "social/ShareNotice.hpp"

void Picture_Menu::Picture_Menu_OpenWithScreenShot() {
  UI_Control->Sound_Control->ButtonPushSound_Play();
  UI_Control->ScreenShotCapture(1);
}

void Picture_Menu::Picture_Menu_ActiveTrue() {
  gameObject().SetActive(true);
  if (auto* pop = gameObject().GetComponentInChildren<rt::Animation>()) pop->Play();
}

void Picture_Menu::BoastBtnOnClick() {
  UI_Control->Sound_Control->ButtonPushSound_Play();
  UI_Control->ShareAndroidScreenShotWithText();
}

void Picture_Menu::SaveBtnOnClick() {
  // Tested before the cue, so a press without a screenshot makes no sound and shows no notice.
  if (!UI_Control->tex) return;  // no screenshot taken yet
  UI_Control->Sound_Control->ButtonPushSound_Play();
  // An empty path is taken as a failed copy and picks the failure text below.
  const std::string path = rt::CopyIntoFolderStamped(Data::screenShotFile, Data::saveImgFilePath);
  if (UI_Control->ShareNotice)
    UI_Control->ShareNotice->Show(path.empty() ? std::string("The picture could not be saved.")
                                               : "Picture saved:\n" + path);
}

void Picture_Menu::Picture_Menu_Close() { gameObject().SetActive(false); }
bool Picture_Menu::ActiveStateGet() const { return gameObject().activeSelf(); }
