#pragma once
// The menu hub: the one component that knows every menu. It shows the first screen, opens
// and closes the main-menu bar, closes whatever is open on the back key (or asks to leave),
// takes the camera zoom, and spawns the floating reward markers.
#include <cstdint>
#include <memory>
#include <vector>

#include "menus/MenuRegistry.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/scene.hpp"

namespace rt {
class Button;
class GameObject;
class Image;
}  // namespace rt
class AdMob;
class Localizing;
class Sound_Control;
class FishObject;
class MainCamera;
class Game_Continue_Menu;
class Game_Result_Menu;
class Game_Start_Menu;
class GetCoinPanel;
class Boast_Menu;
class Reward_Menu;
class Finish_Menu;
class Picture_Menu;
class Option_Menu;
class Coupon_Menu;
class DisplayTextPanel;
class ShareNotice;
namespace rt {
struct CapturedImage;
struct ShareOutcome;
}  // namespace rt

class UI_Control : public rt::Component {
 public:
  // ---- References set when the scene is built ----
  ::AdMob* AdMob = nullptr;
  ::Localizing* Localizing = nullptr;
  ::Sound_Control* Sound_Control = nullptr;
  ::FishObject* FishObject = nullptr;
  ::MainCamera* MainCamera = nullptr;
  rt::GameObject* SplashStartPanel = nullptr;  // full screen, over the first run, until touched
  rt::GameObject* GameStartPanel = nullptr;    // over the road when a run starts from the start menu
  rt::GameObject* GameStartPanel_ExplainImage = nullptr;  // inside GameStartPanel: how to play
  ::Game_Continue_Menu* Game_Continue_Menu = nullptr;
  ::Game_Result_Menu* Game_Result_Menu = nullptr;
  ::Game_Start_Menu* Game_Start_Menu = nullptr;
  ::GetCoinPanel* getCoinPanel = nullptr;
  ::Boast_Menu* Boast_Menu = nullptr;
  ::Reward_Menu* Reward_Menu = nullptr;
  ::Finish_Menu* Finish_Menu = nullptr;
  ::Picture_Menu* Picture_Menu = nullptr;
  ::Option_Menu* Option_Menu = nullptr;
  ::Coupon_Menu* Coupon_Menu = nullptr;
  ::DisplayTextPanel* DisplayTextPanel = nullptr;
  rt::GameObject* CoinView = nullptr;
  // Entries 0 and 1: the alternating backgrounds of unlocked cars in the start menu's list.
  std::vector<rt::Vec4> BackImgColorList;
  rt::GameObject* CaremaSetPanel = nullptr;
  rt::Template RewardItemValue_Prefeb;           // one floating reward marker
  std::vector<rt::GameObject*> RewardItemValueList;  // every marker made, in creation order
  std::int32_t score_bic = 0;                    // the count of the last leaderboard posting
  rt::GameObject* MainMenuBtns = nullptr;        // the main-menu button bar
  rt::GameObject* MainMenuAppearBtn = nullptr;   // brings the bar back
  rt::Vec2 pictureImageSize{0.0f, 0.0f};         // canvas units, of the picture panel's picture
  // The last screenshot; none until the first, let go when the next one starts.
  std::shared_ptr<const rt::CapturedImage> tex;
  ::ShareNotice* ShareNotice = nullptr;          // says what became of a share on the desktop
  // The zoom buttons' pictures, for levels 1..7: the chosen one is lit.
  std::vector<rt::Image*> CaremaSetBtn_ImageList;

  // Every menu, in the order the back key closes them (built by MenuList_Set).
  MenuRegistry Menus;
  // Fills Menus from the references above; called once the scene has wired them.
  void MenuList_Set();

  // Start-up: the start menu's first set-up, the splash shown, the game-start panel hidden,
  // then the device language's texts written.
  void Start() override;

  // The splash panel was touched: taps steer from now on.
  void SplashStartPanel_OnClick();
  // Collapse and expand the main-menu bar (both also hide the zoom panel).
  void MainMenuDisppearBtn_Onclick();
  void MainMenuAppearBtn_Onclick();
  // The zoom button: shows or hides the zoom panel.
  void CaremaSetPanel_Setting();
  // A zoom button: 1..6 give 4.0..6.5 in steps of 0.5, anything else 7.0.
  void CaremaSetByLevel(std::int32_t level);
  static float CaremaSizeOfLevel(std::int32_t level);
  // The back key went down: closes every open menu, or asks to leave.
  void EscapeKeyDown();
  // Closes every open menu and collapses the bar; true if anything was closed or collapsed.
  bool MenuActiveCheckAndClose();
  // Shows a floating marker worth `Value` coins, reusing a marker that has paid out.
  void RewardItemValue_Insert(std::int32_t Value);

  // Leaderboard and achievements: a run's parked count posted (kept pending while signed
  // out), the leaderboard shown (signing in first), the achievements screen shown.
  void PlayGameLeaderBoard_ScoreUpdate(std::int32_t score);
  void PlayGameLeaderBoardShow_OnClick();
  void PlayGameAchievementShow_OnClick();
  // A screenshot once this frame is drawn, written to the screenshot file: type 1 for the
  // picture panel (the main-menu bar folded away first), 0 to share it, others only written.
  void ScreenShotCapture(std::int32_t type);
  // The share-link button: button cue, then the store's web link shared as text.
  void ShareAndroid_UrlText();
  // The screenshot file shared as a picture with the store link (no cue: callers play it).
  void ShareAndroidScreenShotWithText();
  // Width of the picture panel's picture, canvas units; its height keeps the screen's shape.
  static constexpr float kPictureWidth = 500.0f;

  int escapeKeyDowns = 0;  // back-key presses seen

 private:
  void CaremaSetBtn_Show();
  // The two steps of a screenshot: let the last one go and ask for the frame; then keep it.
  void ScreenShot(std::int32_t type);
  void ScreenShotTaken(std::int32_t type, std::shared_ptr<const rt::CapturedImage> image);
  // Tells the player what the desktop did with a share.
  void ShareOutcome_Show(const rt::ShareOutcome& outcome);
};
