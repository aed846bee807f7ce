#include "app/player.hpp"

#include <algorithm>

#include "app/autopilot.hpp"
#include "app/interface_query.hpp"
#include "boot/Data.hpp"
#include "menus/DisplayTextPanel.hpp"
#include "menus/Finish_Menu.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "menus/Game_Result_Menu.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "menus/GetCoinPanel.hpp"
#include "menus/Reward_Menu.hpp"
#include "menus/UI_Control.hpp"
#include "online/Coupon_Menu.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "run/GameCar.hpp"
#include "run/MainCamera.hpp"
#include "social/Boast_Menu.hpp"
#include "social/Picture_Menu.hpp"
#include "text/Option_Menu.hpp"

namespace {
// The buttons a player presses, by the names of their objects.
constexpr std::string_view kSplash = "SplashStartPanel_OnClick";
constexpr std::string_view kUp = "Up_1_Btn_Click";
constexpr std::string_view kDown = "Down_1_Btn_Click";
constexpr std::string_view kGo = "Game_Go_Btn_OnClick(false)";
constexpr std::string_view kGoOn = "Game_Go_Btn_OnClick(true)";
constexpr std::string_view kStartPanel = "GameStartPanel_SetActive(false)";
constexpr std::string_view kContinueVideo = "Continue_AD_Btn_OnClick";
constexpr std::string_view kContinueCoins = "Continue_Coin_Btn_OnClick";
constexpr std::string_view kGiveUp = "GameOver_Btn_Click";
constexpr std::string_view kTriple = "DoubleCoinValue_Btn_OnClick";
constexpr std::string_view kTake = "GetCoinPanel_Open(false)";
constexpr std::string_view kBuySlowDown = "SpeedDown_Add_OnClick";
constexpr std::string_view kBuyBays = "ParkingArea_Add_OnClick";
constexpr std::string_view kUseSlowDown = "SpeedDown_Button";

// A player keeps up to this many of each item; the shop sells up to 5.
constexpr int kItemsWanted = 3;
// Frames to wait for a video to end and pay (the window's video lasts 5 s).
constexpr int kVideoWaitFrames = 350;

// The centre of a button's rectangle, shown or not: screens that a press opens appear at once,
// where their layout puts them, so the next press of the same frame can go there.
bool LaidOutCentre(const rt::Scene& scene, std::string_view name, rt::Vec2& at) {
  for (const auto& o : scene.objects())
    if (o->name() == name && o->GetComponent<rt::Button>())
      if (const auto* rect = o->GetComponent<rt::RectTransform>()) {
        at = rect->Rect().center();
        return true;
      }
  return false;
}
}  // namespace

Player::Player(rt::Scene& scene, const GameScene& game, std::optional<int> stage, Autopilot* bot, double lookSeconds)
    : scene_(scene), game_(game), stage_(stage), bot_(bot), lookSeconds_(lookSeconds) {}

bool Player::Shown(const rt::GameObject* o) const { return o && o->activeInHierarchy(); }

bool Player::Press(std::string_view name) {
  rt::Vec2 at{0.0f};
  if (!FindShownWidget(scene_, name, true, at)) return false;
  scene_.input().QueueTap(at);
  return true;
}

Player::Screen Player::Look() const {
  if (!Data::LoadedCheck) return Screen::Boot;
  const UI_Control& hub = *game_.uiControl;
  if (Shown(hub.SplashStartPanel)) return Screen::Splash;
  // Panels that open over the others (a new car, an offer, a notice, a question).
  for (const rt::Component* popup : std::initializer_list<const rt::Component*>{
           game_.boastMenu, game_.rewardMenu, game_.textPanel, game_.pictureMenu, game_.optionMenu, game_.couponMenu,
           game_.finishMenu})
    if (popup && Shown(&popup->gameObject())) return Screen::Popup;
  if (Shown(&game_.continueMenu->gameObject())) return Screen::Continue;
  if (Shown(&game_.resultMenu->gameObject())) return Screen::Result;
  if (Shown(&game_.coinPanel->gameObject())) return Screen::CoinPanel;
  if (Shown(&game_.startMenu->gameObject()))
    return Shown(game_.startMenu->Continue_View) ? Screen::ContinueView : Screen::StartMenu;
  if (Shown(hub.GameStartPanel)) return Screen::GameStartPanel;
  return Screen::Run;
}

void Player::BeforeFrame() {
  const MainCamera& run = *game_.mainCamera;
  if (run.runEnds != endSeen_) {
    endSeen_ = run.runEnds;
    videoTried_ = tripleTried_ = false;
  }
  const Screen was = screen_;
  screen_ = Look();
  if (screen_ != Screen::StartMenu) shopTried_ = false;
  const double now = scene_.time().time;
  if (screen_ != was) screenSince_ = now;
  // A new screen is looked at before anything on it is pressed; the road needs no look.
  if (screen_ != Screen::Run && now - screenSince_ < lookSeconds_) return;
  if (videoWait_ > 0) {
    // A video was asked for: it plays over the screen, then pays (or not) a moment later.
    if (screen_ == videoScreen_ && --videoWait_ > 0) return;
    videoWait_ = 0;
  }

  switch (screen_) {
    case Screen::Boot:
    case Screen::CoinPanel:  // it opens the start menu by itself
      return;
    case Screen::Splash:
      Press(kSplash);
      return;
    case Screen::Popup:
      // The back key closes every panel open over the others.
      scene_.input().QueueBackKey();
      return;
    case Screen::Continue: {
      if (!videoTried_ && Press(kContinueVideo)) {
        videoTried_ = true;
        ++videosAsked_;
        videoWait_ = kVideoWaitFrames;
        videoScreen_ = screen_;
        return;
      }
      if (Data::fishCoin >= game_.continueMenu->Continue_CoinValue && Press(kContinueCoins)) return;
      Press(kGiveUp);
      return;
    }
    case Screen::Result:
      if (!tripleTried_ && Press(kTriple)) {
        tripleTried_ = true;
        ++videosAsked_;
        videoWait_ = kVideoWaitFrames;
        videoScreen_ = screen_;
        return;
      }
      Press(kTake);
      return;
    case Screen::StartMenu:
      AtStartMenu();
      return;
    case Screen::ContinueView: {
      if (!Press(kGoOn)) return;
      ++goes_;
      rt::Vec2 panel{0.0f};
      if (LaidOutCentre(scene_, kStartPanel, panel)) scene_.input().QueueTap(panel);
      return;
    }
    case Screen::GameStartPanel:
      Press(kStartPanel);
      return;
    case Screen::Run:
      InRun();
      return;
  }
}

void Player::AtStartMenu() {
  const Game_Start_Menu& menu = *game_.startMenu;
  if (!shopTried_) {
    shopTried_ = true;
    // One item a visit: the kind held least, when it is short and affordable.
    const bool slowFirst = Data::SpeedDown_Count <= Data::LineBlank_Count;
    const struct {
      std::int32_t held, price;
      std::string_view button;
    } kinds[] = {{Data::SpeedDown_Count, menu.SpeedDown_CoinValue, kBuySlowDown},
                 {Data::LineBlank_Count, menu.ParkingArea_CoinValue, kBuyBays}};
    for (int i = 0; i < 2; ++i) {
      const auto& k = kinds[slowFirst ? i : 1 - i];
      if (k.held < kItemsWanted && Data::fishCoin >= k.price && Press(k.button)) {
        ++itemsBought_;
        return;
      }
    }
  }
  // Step the preview to the stage, press go, and put the game-start panel away: each press
  // lands on the screen the one before left, so they all go in one frame.
  const int stage = stage_ ? *stage_ : std::clamp(Data::fishLevel, 0, 89);
  const int steps = stage - menu.nowSettedLevelNum;
  rt::Vec2 step{0.0f}, go{0.0f}, panel{0.0f};
  if (steps != 0 && !FindShownWidget(scene_, steps > 0 ? kUp : kDown, true, step)) return;
  if (!FindShownWidget(scene_, kGo, true, go)) return;
  rt::Input& input = scene_.input();
  for (int i = 0; i < std::abs(steps); ++i) input.QueueTap(step);
  input.QueueTap(go);
  ++goes_;
  if (LaidOutCentre(scene_, kStartPanel, panel)) input.QueueTap(panel);
  slowPending_ = bot_ != nullptr;
}

void Player::InRun() {
  const MainCamera& run = *game_.mainCamera;
  if (slowPending_ && run.GameCar && !run.GameCarTurn_Bool && !run.GameCarCrash_Bool &&
      !MainCamera::GameCarSuccess_Bool) {
    // The bot spends a slow-down on a run's first car, as a player uses what they buy.
    slowPending_ = false;
    if (Data::SpeedDown_Count > 0 && run.SpeedDown_LeftTime < 0.0f && Press(kUseSlowDown)) return;
  }
  if (bot_) bot_->BeforeFrame();
}
