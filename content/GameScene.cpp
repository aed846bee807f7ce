#include "content/GameScene.hpp"

#include "ads/AdMob.hpp"
#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "content/Sounds.hpp"
#include "menus/UI_Control.hpp"
#include "platform/audio.hpp"
#include "platform/camera.hpp"
#include "platform/scene.hpp"
#include "run/MainCamera.hpp"
#include "run/Sound_Control.hpp"

GameScene BuildGameScene(rt::Scene& scene) {
  GameScene g;

  // Cameras: the road camera and the interface camera, both over the whole screen.
  rt::GameObject& camObj = scene.CreateObject("Main Camera");
  auto& roadCam = camObj.AddComponent<rt::Camera>();
  roadCam.fieldOfView = 60.0f;
  g.mainCamera = &camObj.AddComponent<MainCamera>();
  g.mainCamera->mainCamera = &roadCam;
  rt::GameObject& uiCamObj = scene.CreateObject("UI Camera");
  auto& uiCam = uiCamObj.AddComponent<rt::Camera>();
  uiCam.orthographic = true;
  uiCam.depth = 1;
  g.mainCamera->UI_Camera = &uiCam;

  // Sound: one source for the music, looping.
  rt::GameObject& soundObj = scene.CreateObject("Sound_Control");
  g.sound = &soundObj.AddComponent<Sound_Control>();
  rt::GameObject& musicObj = scene.CreateObject("Music_Audio", &soundObj);
  auto& music = musicObj.AddComponent<rt::AudioSource>();
  music.clip = content::MusicClip();
  music.loop = true;
  music.volume = 0.6f;
  g.sound->Music_Audio = &music;

  g.fishObject = &scene.CreateObject("FishObject").AddComponent<FishObject>();
  g.fishObject->MainCamera = g.mainCamera;
  g.uiControl = &scene.CreateObject("UI_Control").AddComponent<UI_Control>();
  g.adMob = &scene.CreateObject("AdMob").AddComponent<AdMob>();

  // The profile and boot sequence. Created last of the scene's components only for
  // readability: its start-up hook calls the others, whose own start-up does not depend on it.
  g.data = &scene.CreateObject("Data").AddComponent<Data>();
  g.data->Sound_Control = g.sound;
  g.data->Admob = g.adMob;
  g.data->UI_Control = g.uiControl;
  g.data->MainCamera = g.mainCamera;
  g.data->FishObject = g.fishObject;
  return g;
}
