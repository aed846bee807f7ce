#include "menus/UI_Control.hpp"

#include <algorithm>

#include <filesystem>

#include "boot/Data.hpp"
#include "catalogue/RewardItemValue.hpp"
#include "menus/DisplayTextPanel.hpp"
#include "menus/Finish_Menu.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "menus/Game_Result_Menu.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "menus/GetCoinPanel.hpp"
#include "menus/Reward_Menu.hpp"
#include "online/Coupon_Menu.hpp"
#include "online/GPGSIds.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/screen_capture.hpp"
#include "platform/share.hpp"
#include "platform/widgets.hpp"
#include "run/MainCamera.hpp"
#include "run/Sound_Control.hpp"
#include "social/Boast_Menu.hpp"
#include "social/Picture_Menu.hpp"
#include "social/ShareNotice.hpp"
#include "text/Localizing.hpp"
#include "text/Option_Menu.hpp"

namespace {
// The lit and the plain zoom button.
const rt::Vec4 kZoomChosen{1.0f, 0.78f, 0.2f, 1.0f};
const rt::Vec4 kZoomPlain{0.22f, 0.25f, 0.34f, 1.0f};

template <class Menu>
MenuEntry Entry(const char* name, Menu* menu, bool backKeyCloses, void (Menu::*close)()) {
  return MenuEntry{name, &menu->gameObject(), backKeyCloses, [menu] { return menu->ActiveStateGet(); },
                   [menu, close] { (menu->*close)(); }};
}
}  // namespace

void UI_Control::MenuList_Set() {
  Menus = MenuRegistry{};
  // The back key closes these, in this order.
  Menus.Add(Entry("Boast_Menu", Boast_Menu, true, &Boast_Menu::ColseBtn_OnClick));
  Menus.Add(Entry("Reward_Menu", Reward_Menu, true, &Reward_Menu::ColseBtn_OnClick));
  Menus.Add(Entry("Option_Menu", Option_Menu, true, &Option_Menu::Option_Menu_Close));
  Menus.Add(Entry("Coupon_Menu", Coupon_Menu, true, &Coupon_Menu::ColseBtn_OnClick));
  Menus.Add(Entry("Finish_Menu", Finish_Menu, true, &Finish_Menu::Finish_Menu_Close));
  Menus.Add(Entry("Picture_Menu", Picture_Menu, true, &Picture_Menu::Picture_Menu_Close));
  Menus.Add(Entry("DisplayTextPanel", DisplayTextPanel, true, &DisplayTextPanel::DisplayTextPanel_Close));
  // The screens of a run's end and the start menu: the back key leaves them open, so a run's
  // outcome is never skipped by accident.
  Menus.Add(Entry("Game_Continue_Menu", Game_Continue_Menu, false, &Game_Continue_Menu::SetActiveFalse));
  Menus.Add(Entry("Game_Result_Menu", Game_Result_Menu, false, &Game_Result_Menu::SetActiveFalse));
  Menus.Add(Entry("GetCoinPanel", getCoinPanel, false, &GetCoinPanel::CoinPanel_False_Set));
  Menus.Add(Entry("Game_Start_Menu", Game_Start_Menu, false, &Game_Start_Menu::SetActiveFalse));
}

void UI_Control::Start() {
  Game_Start_Menu->FirstSetting();
  SplashStartPanel->SetActive(true);
  if (auto* pop = SplashStartPanel->GetComponentInChildren<rt::Animation>()) pop->Play();
  GameStartPanel->SetActive(false);
  CaremaSetBtn_Show();
  // Last: the device language's texts over whatever the screens were set up with.
  Localizing->LanguageSet();
}

void UI_Control::SplashStartPanel_OnClick() {
  SplashStartPanel->SetActive(false);
  Data::GameOn = true;  // never cleared again while the program runs
}

void UI_Control::MainMenuDisppearBtn_Onclick() {
  MainMenuBtns->SetActive(false);
  CaremaSetPanel->SetActive(false);
  MainMenuAppearBtn->SetActive(true);
}

void UI_Control::MainMenuAppearBtn_Onclick() {
  MainMenuAppearBtn->SetActive(false);
  CaremaSetPanel->SetActive(false);
  MainMenuBtns->SetActive(true);
}

void UI_Control::CaremaSetPanel_Setting() {
  Sound_Control->ButtonPushSound_Play();
  CaremaSetPanel->SetActive(!CaremaSetPanel->activeSelf());
}

float UI_Control::CaremaSizeOfLevel(std::int32_t level) {
  switch (level) {
    case 1: return 4.0f;
    case 2: return 4.5f;
    case 3: return 5.0f;
    case 4: return 5.5f;
    case 5: return 6.0f;
    case 6: return 6.5f;
    default: return 7.0f;
  }
}

void UI_Control::CaremaSetByLevel(std::int32_t level) {
  Sound_Control->ButtonPushSound_Play();
  Data::orthographicSize = CaremaSizeOfLevel(level);
  MainCamera->ViewSetting();
  CaremaSetBtn_Show();
}

void UI_Control::CaremaSetBtn_Show() {
  for (std::size_t i = 0; i < CaremaSetBtn_ImageList.size(); ++i) {
    const bool chosen = CaremaSizeOfLevel(static_cast<std::int32_t>(i) + 1) == Data::orthographicSize;
    CaremaSetBtn_ImageList[i]->color = chosen ? kZoomChosen : kZoomPlain;
  }
}

void UI_Control::EscapeKeyDown() {
  ++escapeKeyDowns;
  // A screen of the game services (its prompt, picker, leaderboard) takes the key itself.
  if (scene().gameServices().HandleBack()) return;
  // A cloud save or load is reporting its state: the key waits until it is done.
  if (Option_Menu->CloudInfoImgActiveStateGet()) return;
  if (!MenuActiveCheckAndClose()) Finish_Menu->Finish_Menu_SetActive();
}

bool UI_Control::MenuActiveCheckAndClose() {
  bool closed = Menus.CloseOpenBackKeyMenus();
  if (MainMenuBtns->activeSelf()) {
    MainMenuDisppearBtn_Onclick();
    closed = true;
  }
  return closed;
}

void UI_Control::RewardItemValue_Insert(std::int32_t Value) {
  for (rt::GameObject* marker : RewardItemValueList) {
    if (marker->activeSelf()) continue;  // still flying
    marker->GetComponent<RewardItemValue>()->Insert(Value);
    return;
  }
  rt::GameObject& made = scene().Instantiate(RewardItemValue_Prefeb);
  made.SetPose({0.0f, 0.0f, 0.0f}, rt::EulerDeg(0.0f, -100.0f, 0.0f));
  RewardItemValueList.push_back(&made);
  RewardItemValue* marker = made.GetComponent<RewardItemValue>();
  marker->FishObject = FishObject;  // it refreshes the coin display when it pays out
  marker->Insert(Value);
}

void UI_Control::PlayGameLeaderBoard_ScoreUpdate(std::int32_t score) {
  score_bic = std::max(score, Data::Unsaved_ChampionCar_Count);
  rt::GameServices& services = scene().gameServices();
  // Signed out: the best count waits for a later run or the leaderboard button.
  if (!services.authenticated()) {
    Data::Unsaved_ChampionCar_Count = score_bic;
    return;
  }
  Data::Unsaved_ChampionCar_Count = 0;
  // The outcome of a report is not followed: a lost one stays lost.
  if (score_bic >= 1) services.ReportScore(score_bic, GPGSIds::leaderboard_championship, [](bool) {});
}
void UI_Control::PlayGameLeaderBoardShow_OnClick() {
  Sound_Control->ButtonPushSound_Play();
  rt::GameServices& services = scene().gameServices();
  auto show = [this] {
    rt::GameServices& gs = scene().gameServices();
    if (Data::Unsaved_ChampionCar_Count > 0)
      gs.ReportScore(Data::Unsaved_ChampionCar_Count, GPGSIds::leaderboard_championship, [](bool) {});
    Data::Unsaved_ChampionCar_Count = 0;
    gs.ShowLeaderboardUI(GPGSIds::leaderboard_championship);
  };
  if (services.authenticated()) return show();
  // A refused sign-in keeps the pending count and shows nothing.
  services.Authenticate([show](bool success) {
    if (success) show();
  });
}
void UI_Control::PlayGameAchievementShow_OnClick() {
  rt::GameServices& services = scene().gameServices();
  if (services.authenticated()) services.ShowAchievementsUI();
}
void UI_Control::ScreenShotCapture(std::int32_t type) {
  // The picture is of the game, not of the bar that took it.
  if (type == 1) MainMenuDisppearBtn_Onclick();
  ScreenShot(type);
}

void UI_Control::ScreenShot(std::int32_t type) {
  tex.reset();
  scene().device().screenCapture().RequestAfterDraw(
      [this, type](std::shared_ptr<const rt::CapturedImage> image) { ScreenShotTaken(type, std::move(image)); });
}

void UI_Control::ScreenShotTaken(std::int32_t type, std::shared_ptr<const rt::CapturedImage> image) {
  if (!image || image->width <= 0 || image->height <= 0) return;
  tex = std::move(image);
  if (!rt::Device::WriteAllBytes(Data::screenShotFile, rt::EncodePng(*tex)))
    scene().device().Warn("cannot write the screenshot " + Data::screenShotFile);
  if (type == 1) {
    pictureImageSize = {kPictureWidth, static_cast<float>(tex->height) * kPictureWidth / static_cast<float>(tex->width)};
    if (rt::Image* picture = Picture_Menu->PictureImage) {
      if (auto* rect = picture->gameObject().GetComponent<rt::RectTransform>()) rect->size = pictureImageSize;
      auto sprite = std::make_shared<rt::Sprite>();
      sprite->name = "ScreenShot";
      sprite->pixels = tex;
      picture->sprite = std::move(sprite);
    }
    Picture_Menu->Picture_Menu_ActiveTrue();
  } else if (type == 0) {
    ShareAndroidScreenShotWithText();
  }
}

namespace {
// A send intent of `type` carrying the store link, with empty subject and title.
rt::ShareIntent LinkIntent(const char* type) {
  rt::ShareIntent intent;
  intent.type = type;
  intent.subject = "";
  intent.title = "";
  intent.text = Data::GooglePlayURL;
  intent.pictureFolder = Data::saveImgFilePath;
  return intent;
}
}  // namespace

void UI_Control::ShareAndroid_UrlText() {
  Sound_Control->ButtonPushSound_Play();
  ShareOutcome_Show(scene().device().share().Send(LinkIntent("text/plain")));
}

void UI_Control::ShareAndroidScreenShotWithText() {
  rt::ShareIntent intent = LinkIntent("image/*");
  intent.authority = std::string(LUNAMERE_APP_ID) + ".fileprovider";
  // Without the file the intent goes with the text alone.
  if (std::filesystem::exists(Data::screenShotFile)) intent.stream = Data::screenShotFile;
  ShareOutcome_Show(scene().device().share().Send(intent));
}

void UI_Control::ShareOutcome_Show(const rt::ShareOutcome& outcome) {
  if (!ShareNotice) return;
  switch (outcome.kind) {
    case rt::ShareOutcome::Kind::TextCopied: ShareNotice->Show("The store link is on the clipboard."); break;
    case rt::ShareOutcome::Kind::PictureSaved: ShareNotice->Show("Picture saved:\n" + outcome.path); break;
    case rt::ShareOutcome::Kind::Failed: ShareNotice->Show("It could not be shared."); break;
    case rt::ShareOutcome::Kind::Handed:
    case rt::ShareOutcome::Kind::Nothing: break;
  }
}
