#include "content/FlowMenus.hpp"

#include "content/FlowScreens.hpp"
#include "menus/UI_Control.hpp"

namespace content {

void BuildFlowMenus(rt::Scene& scene, GameScene& g) {
  UI_Control& hub = *g.uiControl;
  hub.AdMob = g.adMob;
  hub.Sound_Control = g.sound;
  hub.FishObject = g.fishObject;
  hub.MainCamera = g.mainCamera;
  hub.Game_Continue_Menu = g.continueMenu;
  hub.Game_Result_Menu = g.resultMenu;
  hub.Game_Start_Menu = g.startMenu;
  hub.getCoinPanel = g.coinPanel;
  hub.Boast_Menu = g.boastMenu;
  hub.Reward_Menu = g.rewardMenu;
  hub.Finish_Menu = g.finishMenu;
  hub.Picture_Menu = g.pictureMenu;
  hub.Option_Menu = g.optionMenu;
  hub.Coupon_Menu = g.couponMenu;
  hub.DisplayTextPanel = g.textPanel;
  hub.CoinView = g.coinView;
  // The start menu's car list: unlocked cars alternate between these two backgrounds.
  hub.BackImgColorList = {{0.93f, 0.95f, 1.0f, 1.0f}, {0.82f, 0.87f, 0.97f, 1.0f}};
  hub.RewardItemValue_Prefeb = g.rewardMarker;

  // The modal screens live on their menus' objects, made with the scene (drawn first); the
  // bar, then the two full-screen touch panels are drawn over everything else.
  BuildContinueScreen(scene, g);
  BuildResultScreen(scene, g);
  BuildCoinPanel(scene, g);
  BuildFinishScreen(scene, g);
  BuildNoticePanel(scene, g);
  BuildMainMenuBar(scene, g);
  BuildGameStartPanel(scene, g);
  BuildSplashScreen(scene, g);
  hub.MenuList_Set();
}

}  // namespace content
