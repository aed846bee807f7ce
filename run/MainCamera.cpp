// The run controller: hooks, laying out a run, and the rules that depend on the stage.
#include "run/MainCamera.hpp"

#include <algorithm>
#include <limits>

#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "menus/UI_Control.hpp"
#include "platform/camera.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "run/GameCar.hpp"
#include "run/GameCarCoin_Object.hpp"

void MainCamera::ResetStaticFields() {
  GameCarSuccess_Bool = false;
  NewCarWaiting_Bool = false;
  parkingTargetFullCount = 0;
  parkingSuccessCount = 0;
  getCoinValue_Total = 0;
  reGame_Check = false;
  game_Level = 0;
}

void MainCamera::Awake() {
  gameRandom.Seed(scene().NewSeed());
  LineBlank_PositionList.reserve(3);
  BindOperation("NextCarStart", [this] { NextCarStart(); });
  BindOperation("GetCoinValue_Total_Set", [this] { GetCoinValue_Total_Set(); });
  BindOperation("GameEnd_Set", [this] { GameEnd_Set(); });
}

void MainCamera::Start() {
  // The game is tuned for 50 frames per second.
  scene().time().targetFrameRate = 50;
}

rt::GameObject& MainCamera::cameraObject() const { return mainCamera->gameObject(); }

void MainCamera::Update() {
  if (scene().input().backKeyDown()) UI_Control->EscapeKeyDown();
  if (Data::GameOn) touchClick();
  // Stored after touchClick has run, so during touch handling updataTime still holds the previous
  // frame's value.
  updataTime = scene().time().smoothDeltaTime;
  GameCar_PositionSet();
  GameCar_Before_RemoveCheck();
  SpeedDown_TimerUpdate();
  LineBlank_ProgressUpdate();
  if (FPS_TEST_Text && FPS_TEST_Text->gameObject().activeInHierarchy()) {
    // Formatting allocates, so the readout is written only while it is shown.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", updataTime * 1000.0f, 1.0f / updataTime);
    FPS_TEST_Text->text = buf;
  }
}

// The shake comes off before the camera is positioned and goes back on afterwards, so its offset
// does not build up from frame to frame.
void MainCamera::LateUpdate() {
  CameraShake_Remove();
  MainCamera_PositionSet();
  CameraShake_Apply();
}

// Lays out a run from a clean state; delayed calls still pending from the previous run are
// cancelled first, or they would fire into this one. With _reGame_Check set the run continues:
// parking count, target, coin total and block colour are kept.
void MainCamera::Load_First_Set(std::int32_t _gameLevel, bool _reGame_Check) {
  CancelInvoke();
  // A new run frames its own camera: no shake is carried over.
  CameraShake_Remove();
  crashShakeAt = -1.0;
  GameCarCoin_Object->SetActive_False();
  game_Level = _gameLevel;
  reGame_Check = _reGame_Check;
  ArrowObject->SetActive(false);
  CoinView->SetActive(false);

  if (!reGame_Check) {
    parkingSuccessCount = 0;
    parkingTargetFullCount = parkingTargetFullCount_Get();
    FishObject->GameCarCountUI_Set();
    getCoinValue_Total = 0;
    GetCoinValue_Total_Text->text.assign(1, '0');
    BlockMaterialColor_Set();
  }

  GetCoinValue_Object->SetActive(false);
  if (RunMoment_Burst) RunMoment_Burst->gameObject().SetActive(false);
  if (CrashFlash_Burst) CrashFlash_Burst->gameObject().SetActive(false);
  SpeedDown_LeftTime = -1.0f;
  LineBlank_Click_Check = false;
  SpeedDown_Count_UI_Set();
  LineBlank_Count_UI_Set();

  // The previous run's cars and road pieces are switched off and its slots emptied before
  // LevelCar_Get and Insert_Load below bring in new ones.
  for (::GameCar* car : FishObject->Level_GameCar_List) car->ObjectSetActive(false);
  for (auto& slot : LoadCarsActive_List) slot.fill(nullptr);
  for (rt::GameObject* piece : Load_Cross_List) piece->SetActive(false);
  for (rt::GameObject* piece : Load_Line_List) piece->SetActive(false);

  // Cars come from at most five levels ending at the stage's own: stage 3 gives 0 to 3, stage 10
  // gives 6 to 10. Above 88 the whole range 0 to 88 is open.
  if (game_Level > 88) {
    randomGameCar_Min = 0;
    randomGameCar_Max = 88;
  } else {
    randomGameCar_Min = game_Level < 5 ? 0 : game_Level - 4;
    randomGameCar_Max = game_Level;
  }

  drivingCar_Level = RandomGameCar_Level_Get();
  GameCar = FishObject->LevelCar_Get(drivingCar_Level, true);
  GameCar_Before = nullptr;
  // Set after the draw, which may itself have written to the list. Only the first car is now
  // remembered, -1 matches no level, and index 1 makes the next recorded draw fill that empty
  // slot.
  RandomGameCar_BeforeList = {drivingCar_Level, -1};
  RandomGameCar_BeforeIndex = 1;

  GameCarSuccess_Bool = NewCarWaiting_Bool = GameCarCrash_Bool = GameCarTurn_Bool = false;
  gameCarSpeed = gameCarSpeedGet(drivingCar_Level);

  PositionVector = {0.0f, 0.6f, 1000.0f};
  GameCar->gameObject().SetPosition(PositionVector);
  GameCarPosition = PositionVector;
  GameCar->Rotation_Set(gameCarRotation_Zero);
  gameCarRotation_Y_Value = 0.0f;

  cameraObject().SetPose({GameCarPosition.x, GameCarPosition.y + 25.0f, GameCarPosition.z - 10.0f},
                         mainCamrea_Rotation_drive);

  Load_Line_Count = 5;
  Load_Create_Index = 0;
  Load_Create_Z_Value = 1000.0f;
  Load_Create_Car_Check_Z_Value = 1000.0f - createLoadGapDistance;
  for (int i = 0; i < 4; ++i) {
    // Emptied first, so no piece of the previous run is left in the slot when Insert_Load runs.
    LoadActive_List[Load_Create_Index] = nullptr;
    Insert_Load();
  }
}

// The target rises in steps, 4 parkings at stage 3 and 7 at stage 4. Each test relies on the ones
// above it having failed, so their ascending order matters.
std::int32_t MainCamera::parkingTargetFullCount_Get() const {
  const std::int32_t L = game_Level;
  if (L < 2) return 3;
  if (L <= 3) return 4;
  if (L <= 10) return 7;
  if (L <= 20) return 10;
  if (L <= 30) return 13;
  if (L <= 45) return 16;
  if (L <= 62) return 19;
  if (L <= 83) return 22;
  if (L <= 87) return 25;
  if (L == 88) return 28;
  return std::numeric_limits<std::int32_t>::max();  // the championship has no target
}

// Picks the next car's level from the range set in Load_First_Set. Up to stage 88 the stage's own
// car comes at every third parking count: stage 10 gives level 10 at 0, 3 and 6 parkings, and
// otherwise a level from 6 to 9 that is not one of the two remembered.
std::int32_t MainCamera::RandomGameCar_Level_Get() {
  const std::int32_t L = game_Level, lo = randomGameCar_Min, hi = randomGameCar_Max;
  auto draw = [&] { return gameRandom.Next(lo, hi + 1); };
  std::int32_t level;
  if (hi - lo + 1 < 3) {
    // Stages 0 and 1: the stage's own car first, then either level at random.
    level = parkingSuccessCount == 0 ? L : draw();
  } else {
    if (parkingSuccessCount % 3 == 0 && L <= 88) {
      level = L;
    } else {
      auto fresh = [&](std::int32_t v) {
        return v != L && v != RandomGameCar_BeforeList[0] && v != RandomGameCar_BeforeList[1];
      };
      bool anyFresh = false;
      // Looks for at least one allowed level before drawing, since the redraw loop below would
      // otherwise never end. At stage 2 with 0 and 1 remembered, the range 0 to 2 has none.
      for (std::int32_t v = lo; v <= hi && !anyFresh; ++v) anyFresh = fresh(v);
      if (anyFresh) {
        do level = draw();
        while (!fresh(level));
      } else {
        // Every level of the range is the stage's own or one of the two remembered (a
        // continued stage-2 run after two parkings): repeat the older remembered car, which
        // keeps the newest one from coming twice in a row.
        level = RandomGameCar_BeforeList[RandomGameCar_BeforeIndex];
        // The remembered entry may be -1 or lie outside this range; the stage's own car then
        // stands in.
        if (level < lo || level > hi || level == L) level = L;
      }
    }
    // Overwrites the older entry and flips the index between 0 and 1, so the list holds the last
    // two levels recorded here.
    RandomGameCar_BeforeList[RandomGameCar_BeforeIndex] = level;
    RandomGameCar_BeforeIndex = 1 - RandomGameCar_BeforeIndex;
  }
  RandomGameCar_TempLevel = level;
  return level;
}

float MainCamera::gameCarSpeedGet(std::int32_t carLevel) const {
  // The checked access throws for a level outside the table instead of reading past it.
  return static_cast<float>(CarSpeed_List.at(static_cast<std::size_t>(carLevel)));
}

void MainCamera::BlockMaterialColor_Set() {
  const int n = static_cast<int>(Block_MaterialColor_List.size());
  // Stages cycle through the colours, with 6 colours stage 8 taking index 2; above 88 the colour
  // is random. The list must not be empty, as its size is the divisor.
  const int i = game_Level <= 88 ? game_Level % n : gameRandom.Next(0, n);
  BlockMaterial->color = Block_MaterialColor_List[static_cast<std::size_t>(i)];
}

void MainCamera::ViewSetting() {
  const rt::ScreenRect whole{0.0f, 0.0f, 1.0f, 1.0f};
  mainCamera->rect = whole;
  UI_Camera->rect = whole;
}
