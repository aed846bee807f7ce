#include "content/GameScene.hpp"

#include "ads/AdMob.hpp"
#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "content/CarModels.hpp"
#include "content/Effects.hpp"
#include "content/RoadPieces.hpp"
#include "content/RunHud.hpp"
#include "content/Sounds.hpp"
#include "content/Tables.hpp"
#include "content/AdScreens.hpp"
#include "content/FlowMenus.hpp"
#include "content/SocialScreens.hpp"
#include "content/CouponScreen.hpp"
#include "content/OptionScreen.hpp"
#include "content/StartMenu.hpp"
#include "menus/DisplayTextPanel.hpp"
#include "menus/Finish_Menu.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "menus/Game_Result_Menu.hpp"
#include "menus/Game_Start_Menu.hpp"
#include "menus/GetCoinPanel.hpp"
#include "menus/Reward_Menu.hpp"
#include "menus/UI_Control.hpp"
#include "online/Coupon_Menu.hpp"
#include "social/Boast_Menu.hpp"
#include "social/Picture_Menu.hpp"
#include "text/Localizing.hpp"
#include "text/Option_Menu.hpp"
#include "platform/audio.hpp"
#include "platform/camera.hpp"
#include "platform/particles.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "run/GameCarCoin_Object.hpp"
#include "run/MainCamera.hpp"
#include "run/Sound_Control.hpp"

namespace {

// A menu's component on its own interface object, hidden until the menu opens.
template <class Menu>
Menu* AddMenu(rt::Scene& scene, const char* name) {
  rt::GameObject& o = scene.CreateObject(name);
  o.layer = content::kUiLayer;
  Menu* menu = &o.AddComponent<Menu>();
  o.SetActive(false);
  return menu;
}

rt::AudioSource& AddSource(rt::Scene& scene, rt::GameObject& parent, const char* name) {
  return scene.CreateObject(name, &parent).AddComponent<rt::AudioSource>();
}

}  // namespace

GameScene BuildGameScene(rt::Scene& scene) {
  // Every process-wide field, in the one place that every scene goes through.
  Data::ResetStaticFields();
  MainCamera::ResetStaticFields();
  Localizing::ResetStaticFields();
  GameScene g;

  // Cameras: the road camera and the interface camera, both over the whole screen. The road
  // camera stands 35 up looking down at 50° (the run moves it); its far clip reaches well past
  // the road the run keeps laid ahead of the car (94.5 units).
  rt::GameObject& camObj = scene.CreateObject("Main Camera");
  camObj.SetPose({0.0f, 35.0f, 970.0f}, rt::EulerDeg(50.0f, 0.0f, 0.0f));
  auto& roadCam = camObj.AddComponent<rt::Camera>();
  roadCam.fieldOfView = 60.0f;  // degrees
  roadCam.nearClip = 0.3f;
  roadCam.farClip = 500.0f;  // world units
  roadCam.cullingMask = ~(1 << content::kUiLayer);
  MainCamera& run = camObj.AddComponent<MainCamera>();
  g.mainCamera = &run;
  run.mainCamera = &roadCam;
  rt::GameObject& uiCamObj = scene.CreateObject("UI Camera");
  auto& uiCam = uiCamObj.AddComponent<rt::Camera>();
  uiCam.orthographic = true;
  uiCam.depth = 1;
  uiCam.cullingMask = 1 << content::kUiLayer;
  run.UI_Camera = &uiCam;
  scene.SetInterfaceCamera(&uiCam);  // presses land on the widgets it draws

  // Sound: the looping music, the skid of a turn, and one source for every short effect.
  rt::GameObject& soundObj = scene.CreateObject("Sound_Control");
  Sound_Control& sound = soundObj.AddComponent<Sound_Control>();
  g.sound = &sound;
  rt::AudioSource& music = AddSource(scene, soundObj, "Music_Audio");
  music.clip = content::MusicClip();
  music.loop = true;
  music.volume = 0.6f;
  rt::AudioSource& skid = AddSource(scene, soundObj, "CarSkid_Audio");
  skid.clip = content::SkidClip();
  skid.volume = 0.8f;
  rt::AudioSource& effects = AddSource(scene, soundObj, "Sound_Audio");
  sound.Music_Audio = &music;
  sound.CarSkid_Audio = &skid;
  sound.Sound_Audio = &effects;
  sound.CarCrashSound_Clip = content::CrashClip();
  sound.CarChirpSound_Clip = content::Chirp1Clip();
  sound.CarChirp2Sound_Clip = content::Chirp2Clip();
  sound.FishCreate_True_Clip = content::RewardClip();
  sound.EggCreate_Clip = content::SpareClip();
  sound.NewFish_Clip = content::SlowDownClip();
  sound.Button_Clip = content::ButtonClip();
  sound.LuckItemAppear_Clip = content::FreeBayClip();

  // The car catalogue: models, coin values, celebrations.
  FishObject& fish = scene.CreateObject("FishObject").AddComponent<FishObject>();
  g.fishObject = &fish;
  fish.LevelFishPrefab_List = content::CarTemplates();
  fish.FishEachCoinValue_List = content::CoinValueList();
  fish.jumpParticle_Prefab_00 = content::CelebrationTemplate(0);
  fish.jumpParticle_Prefab_01 = content::CelebrationTemplate(1);
  fish.jumpParticle_Prefab_02 = content::CelebrationTemplate(2);

  g.uiControl = &scene.CreateObject("UI_Control").AddComponent<UI_Control>();
  g.adMob = &scene.CreateObject("AdMob").AddComponent<AdMob>();
  g.localizing = &scene.CreateObject("Localizing").AddComponent<Localizing>();
  g.uiControl->Localizing = g.localizing;

  // The road: its pieces, their shared block material and its colours.
  run.Block_MaterialColor_List = content::BlockColorList();
  run.BlockMaterial = std::make_shared<rt::Material>();
  run.BlockMaterial->color = run.Block_MaterialColor_List.front();
  const content::RoadPieces road = content::BuildRoadPieces(scene, run.BlockMaterial);
  content::CheckRoadPieces(road);
  run.Load_Line_List = road.lines;
  run.Load_Cross_List = road.crossings;
  run.CarSpeed_List = content::CarSpeedList();
  g.linePieces = road.lines;
  g.crossPieces = road.crossings;
  g.blockMaterial = run.BlockMaterial;

  // Effects.
  const content::RunEffects fx = content::BuildRunEffects(scene);
  run.SkidSmoke_Particle_Object = fx.skidSmoke;
  run.SkidSmoke_Particle_System = fx.skidSmokeSystem;
  run.SkidSmoke_Particle_front_Object = fx.skidSmokeFront;
  run.SkidSmoke_Particle_front_System = fx.skidSmokeFrontSystem;
  run.Explosion_Particle_System = fx.explosion;
  run.ArrowObject = fx.arrow;

  // The interface.
  const content::RunHud hud = content::BuildRunHud(scene, run);
  run.CoinView = hud.coinView;
  run.GetCoinValue_Object = hud.coinPopup;
  run.GetCoinValue_Text = hud.coinPopupText;
  run.GetCoinValue_Total_Text = hud.totalText;
  run.GetCoinValue_Total_Object_Animation = hud.totalAnimation;
  run.FPS_TEST_Text = hud.fpsText;
  run.SpeedDownFrontImg = hud.speedDownFill;
  run.LineBlankFrontImg = hud.lineBlankFill;
  run.SpeedDown_Text = hud.speedDownCount;
  run.LineBlank_Text = hud.lineBlankCount;
  fish.FishCoinTextUIList = hud.coinTexts;
  fish.GameCarCountTxt = hud.progressText;
  fish.GameCarCountProgress = hud.progressBar;
  g.carCoin = hud.carCoin;
  g.speedDownButton = hud.speedDownButton;
  g.lineBlankButton = hud.lineBlankButton;
  g.coinView = hud.coinView;
  g.coinTexts = hud.coinTexts;
  g.coinPopup = hud.coinPopup;
  g.coinPopupText = hud.coinPopupText;
  g.coinTotalText = hud.totalText;
  g.progressText = hud.progressText;
  g.progressBar = hud.progressBar;
  g.fpsObject = hud.fpsObject;
  g.rewardMarker = content::RewardMarkerTemplate(&fish);

  // The menus, each on its own root object created after the run's interface, so every
  // menu draws over the run's buttons and a press on a menu never reaches them; the start
  // menu first, then the main-menu bar's root, then the menus that cover both.
  g.startMenu = AddMenu<Game_Start_Menu>(scene, "Game_Start_Menu");
  g.menuBarLayer = &scene.CreateObject("Main_Menu_Bar");
  g.menuBarLayer->layer = content::kUiLayer;
  g.continueMenu = AddMenu<Game_Continue_Menu>(scene, "Game_Continue_Menu");
  g.resultMenu = AddMenu<Game_Result_Menu>(scene, "Game_Result_Menu");
  g.coinPanel = AddMenu<GetCoinPanel>(scene, "GetCoinPanel");
  g.finishMenu = AddMenu<Finish_Menu>(scene, "Finish_Menu");
  g.textPanel = AddMenu<DisplayTextPanel>(scene, "DisplayTextPanel");
  g.boastMenu = AddMenu<Boast_Menu>(scene, "Boast_Menu");
  g.rewardMenu = AddMenu<Reward_Menu>(scene, "Reward_Menu");
  g.pictureMenu = AddMenu<Picture_Menu>(scene, "Picture_Menu");
  g.optionMenu = AddMenu<Option_Menu>(scene, "Option_Menu");
  g.couponMenu = AddMenu<Coupon_Menu>(scene, "Coupon_Menu");

  // The run controller's references to the rest of the scene.
  run.FishObject = &fish;
  run.Sound_Control = &sound;
  run.UI_Control = g.uiControl;
  run.Game_Continue_Menu = g.continueMenu;
  run.GameCarCoin_Object = hud.carCoin;

  // The menus' screens and their references to the rest of the scene; the start menu's
  // before the flow menus, which open it, and the video screens last, drawn over them all.
  content::BuildStartMenu(scene, g);
  content::BuildFlowMenus(scene, g);
  content::BuildSocialScreens(scene, g);
  content::BuildAdScreens(scene, g);
  content::BuildCouponScreen(scene, g);
  content::BuildOptionScreen(scene, g);

  // The profile and boot sequence. Created last of the scene's components only for
  // readability: its start-up hook calls the others, whose own start-up does not depend on it.
  g.data = &scene.CreateObject("Data").AddComponent<Data>();
  g.data->Sound_Control = g.sound;
  g.data->Admob = g.adMob;
  g.data->UI_Control = g.uiControl;
  g.data->MainCamera = g.mainCamera;
  g.data->FishObject = g.fishObject;
  fish.DataControl = g.data;
  g.startMenu->Data = g.data;
  g.coinPanel->DataControl = g.data;
  g.finishMenu->DataControl = g.data;
  g.optionMenu->DataControl = g.data;
  return g;
}
