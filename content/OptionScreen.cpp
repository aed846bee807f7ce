// The options menu: the music and sound switches, the language in use, the cloud notice
// with the save and load buttons, the coupon entry (Korean devices), the exit button, and
// the cloud information panel over it all.
#include "content/OptionScreen.hpp"

#include "content/FlowWidgets.hpp"
#include "content/Pictures.hpp"
#include "content/ServicesScreens.hpp"
#include "online/Coupon_Menu.hpp"
#include "text/LanguageTables.hpp"
#include "text/Localizing.hpp"
#include "text/Option_Menu.hpp"

namespace content {
using namespace flowui;

namespace {
const Box kPanel{"Option_Panel", {0.5f, 0.5f}, {-14.0f, 20.0f}, {540.0f, 1040.0f}};
const Box kTitleIcon{"Option_TitleIcon", {0.5f, 1.0f}, {-120.0f, -80.0f}, {80.0f, 80.0f}};
const Box kTitle{"Option_Title", {0.5f, 1.0f}, {30.0f, -80.0f}, {260.0f, 80.0f}};
const Box kClose{"Option_Menu_Close", {1.0f, 1.0f}, {-60.0f, -60.0f}, {76.0f, 76.0f}};
// The two switches side by side, each a picture button over its name.
const Box kMusic{"MusicBtn_OnClick", {0.5f, 1.0f}, {-110.0f, -230.0f}, {150.0f, 150.0f}};
const Box kSound{"SoundBtn_OnClick", {0.5f, 1.0f}, {110.0f, -230.0f}, {150.0f, 150.0f}};
const Box kMusicName{"MusicLabel", {0.5f, 1.0f}, {-110.0f, -330.0f}, {200.0f, 44.0f}};
const Box kSoundName{"SoundLabel", {0.5f, 1.0f}, {110.0f, -330.0f}, {200.0f, 44.0f}};
const Box kLanguage{"LanguageText", {0.5f, 1.0f}, {0.0f, -380.0f}, {480.0f, 44.0f}};
const Box kNotice{"CloudNoticeText", {0.5f, 1.0f}, {0.0f, -508.0f}, {480.0f, 190.0f}};
const Box kSave{"SaveToCloud", {0.5f, 1.0f}, {-125.0f, -670.0f}, {230.0f, 110.0f}};
const Box kLoad{"LoadFromCloud", {0.5f, 1.0f}, {125.0f, -670.0f}, {230.0f, 110.0f}};
const Box kCoupon{"CouponImg", {0.5f, 1.0f}, {0.0f, -792.0f}, {480.0f, 90.0f}};
const Box kCouponBtn{"Coupon_Menu_Open", {0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 90.0f}};
const Box kExit{"ExitBtn_OnClick", {0.5f, 0.0f}, {0.0f, 90.0f}, {480.0f, 110.0f}};
// The cloud information panel, over the middle of the options panel.
const Box kInfo{"CloudInfo_Panel", {0.5f, 0.5f}, {-14.0f, 30.0f}, {480.0f, 300.0f}};
const Box kInfoText{"CloudInfoText", {0.5f, 0.5f}, {0.0f, 40.0f}, {440.0f, 130.0f}};
const Box kInfoClose{"CloudInfoCloseBtn_OnClick", {0.5f, 0.0f}, {0.0f, 70.0f}, {220.0f, 90.0f}};

std::string English(text::TextKey key) { return std::string(text::TextOf(text::Language::English, key)); }

// A switch: a rounded face holding the button, whose own picture shows the state.
rt::Button& SwitchButton(rt::Scene& scene, rt::GameObject* parent, const Box& box, const char* faceName,
                         std::function<void()> onClick) {
  Box face = box;
  face.name = faceName;
  rt::GameObject& f = Node(scene, parent, face);
  Paint(f, kInset, kButtonRadius);
  rt::GameObject& o = Node(scene, &f, {box.name, {0.5f, 0.5f}, {0.0f, 0.0f}, box.size});
  o.AddComponent<rt::Image>();
  rt::Button& b = o.AddComponent<rt::Button>();
  b.AddListener(std::move(onClick));
  return b;
}
}  // namespace

void BuildOptionScreen(rt::Scene& scene, GameScene& g) {
  Option_Menu& m = *g.optionMenu;
  rt::GameObject& root = m.gameObject();
  Backdrop(scene, &root, "Option_Back");
  rt::GameObject& panel = Panel(scene, &root, kPanel);
  m.Option_Panel = &panel;
  Option_Menu* menu = &m;
  m.Finish_Menu = g.finishMenu;
  m.Sound_Control = g.sound;

  IconNode(scene, &panel, kTitleIcon, Icon::Settings, 64, kGold);
  TextNode(scene, &panel, kTitle, "Options", 46, kWhite, rt::Text::Face::Bold);
  Button(scene, &panel, kClose, kGrey, Icon::Close, "", 0, [menu] { menu->Option_Menu_Close(); });

  // The switch pictures: 0 off, 1 on; the state picture sits on the switch's face.
  m.MusicSpriteList = {PictureSprite(Picture::MusicOffIcon, kMuted), PictureSprite(Picture::MusicOnIcon, kGold)};
  m.SoundSpriteList = {PictureSprite(Picture::SoundOffIcon, kMuted), PictureSprite(Picture::SoundOnIcon, kGold)};
  m.MusicBtn = &SwitchButton(scene, &panel, kMusic, "MusicSwitch", [menu] { menu->MusicBtn_OnClick(); });
  m.SoundBtn = &SwitchButton(scene, &panel, kSound, "SoundSwitch", [menu] { menu->SoundBtn_OnClick(); });
  m.MusicBtn->gameObject().GetComponent<rt::Image>()->sprite = m.MusicSpriteList[1];
  m.SoundBtn->gameObject().GetComponent<rt::Image>()->sprite = m.SoundSpriteList[1];
  TextNode(scene, &panel, kMusicName, "Music", 30, kMuted);
  TextNode(scene, &panel, kSoundName, "Sound", 30, kMuted);
  m.LanguageText = &TextNode(scene, &panel, kLanguage, "English", 30, kWhite);

  m.CloudNoticeText = &TextNode(scene, &panel, kNotice, English(text::TextKey::CloudNotice), 26, kMuted);
  BigButton save = Button(scene, &panel, kSave, kBlue, Icon::CloudUpload, English(text::TextKey::SaveLabel), 34,
                          [menu] { menu->SaveToCloud(); });
  save.label->gameObject().SetName("CloudSaveText");
  m.CloudSaveText = save.label;
  BigButton load = Button(scene, &panel, kLoad, kGreen, Icon::CloudDownload, English(text::TextKey::LoadLabel), 34,
                          [menu] { menu->LoadFromCloud(); });
  load.label->gameObject().SetName("CloudLoadText");
  m.CloudLoadText = load.label;

  rt::GameObject& coupon = Node(scene, &panel, kCoupon);
  m.CouponImg = &coupon;
  Coupon_Menu* couponMenu = g.couponMenu;
  Button(scene, &coupon, kCouponBtn, kGold, Icon::Redeem, "Coupon", 36, [couponMenu] {
    if (couponMenu) couponMenu->Coupon_Menu_Open();
  });
  coupon.SetActive(false);

  Button(scene, &panel, kExit, kRed, Icon::ExitToApp, "Exit", 40, [menu] { menu->ExitBtn_OnClick(); });

  // The panel covers the whole menu, so nothing under it is pressed while it is shown.
  rt::GameObject& shade = Backdrop(scene, &root, "CloudInfoImg");
  m.CloudInfoImg = shade.GetComponent<rt::Image>();
  m.CloudInfoImg->color = {0.0f, 0.0f, 0.0f, 0.35f};
  rt::GameObject& info = Panel(scene, &shade, kInfo, {0.07f, 0.09f, 0.18f, 1.0f});
  m.CloudInfoText = &TextNode(scene, &info, kInfoText, "", 34, kWhite, rt::Text::Face::Bold);
  BigButton close = Button(scene, &info, kInfoClose, kGrey, Icon::Close, "", 0,
                           [menu] { menu->CloudInfoCloseBtn_OnClick(); });
  m.CloudInfoCloseBtn = close.button;
  shade.SetActive(false);

  m.CloudNoticeText->wrap = true;  // a sentence of any length in the device language
  g.localizing->Register("Option_Menu.CloudNoticeText", *m.CloudNoticeText);
  g.localizing->Register("Option_Menu.CloudSaveText", *m.CloudSaveText);
  g.localizing->Register("Option_Menu.CloudLoadText", *m.CloudLoadText);

  BuildServicesScreens(scene, g);
}

}  // namespace content
