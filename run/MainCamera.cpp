#include "run/MainCamera.hpp"

#include "platform/camera.hpp"
#include "platform/scene.hpp"

void MainCamera::ResetStaticFields() {
  GameCarSuccess_Bool = false;
  NewCarWaiting_Bool = false;
  parkingTargetFullCount = 0;
  parkingSuccessCount = 0;
  getCoinValue_Total = 0;
  reGame_Check = false;
  game_Level = 0;
}

void MainCamera::Start() {
  // The game is tuned for 50 frames per second.
  scene().time().targetFrameRate = 50;
}

void MainCamera::ViewSetting() {
  const rt::ScreenRect whole{0.0f, 0.0f, 1.0f, 1.0f};
  if (mainCamera) mainCamera->rect = whole;
  if (UI_Camera) UI_Camera->rect = whole;
}

void MainCamera::Load_First_Set(std::int32_t _gameLevel, bool _reGame_Check) {
  // The road, the cars and the turn come with the parking run; for now a run is only its
  // level and continue flag.
  game_Level = _gameLevel;
  reGame_Check = _reGame_Check;
}
