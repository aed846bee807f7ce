#pragma once
// The run controller: lays out a run, builds the road ahead of the car, drives and turns
// the car, judges each parking, runs the two items and moves the camera. Its operations
// are split over files by concern: MainCamera.cpp (set-up and level rules),
// MainCamera_Road.cpp, MainCamera_Drive.cpp, MainCamera_Outcome.cpp, MainCamera_View.cpp,
// MainCamera_Items.cpp.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/random.hpp"

namespace rt {
class Animation;
class Burst;
class Camera;
class GameObject;
class Image;
class ParticleSystem;
class Text;
struct Material;
}  // namespace rt
class FishObject;
class GameCar;
class GameCarCoin_Object;
class Game_Continue_Menu;
class Sound_Control;
class UI_Control;

class MainCamera : public rt::Component {
 public:
  // ---- Run-wide values the menus read after a run ----
  static inline bool GameCarSuccess_Bool = false;  // the stage is complete
  static inline bool NewCarWaiting_Bool = false;   // a parking succeeded, the next car is due
  static inline std::int32_t parkingTargetFullCount = 0;
  static inline std::int32_t parkingSuccessCount = 0;
  static inline std::int32_t getCoinValue_Total = 0;  // coins earned in this run
  static inline bool reGame_Check = false;            // the run continues the last one
  static inline std::int32_t game_Level = 0;          // 0..88 a stage, 89 the championship

  // Puts the run-wide values back to their program-start values (a fresh process, for tests).
  static void ResetStaticFields();

  // ---- Scene-set references ----
  ::FishObject* FishObject = nullptr;
  ::Sound_Control* Sound_Control = nullptr;
  ::UI_Control* UI_Control = nullptr;
  ::Game_Continue_Menu* Game_Continue_Menu = nullptr;
  ::GameCarCoin_Object* GameCarCoin_Object = nullptr;
  rt::Camera* mainCamera = nullptr;  // films the road
  rt::Camera* UI_Camera = nullptr;   // draws the interface
  rt::GameObject* ArrowObject = nullptr;
  rt::GameObject* CoinView = nullptr;
  rt::GameObject* GetCoinValue_Object = nullptr;
  rt::Text* GetCoinValue_Text = nullptr;
  rt::Text* GetCoinValue_Total_Text = nullptr;
  rt::Animation* GetCoinValue_Total_Object_Animation = nullptr;
  rt::ParticleSystem* Explosion_Particle_System = nullptr;  // its object's children hold the debris
  // The moments on the interface: the coins' pop, the word (PARKED, CRASH), the crash's flash.
  rt::Burst* GetCoinValue_Burst = nullptr;
  rt::Burst* RunMoment_Burst = nullptr;
  rt::Text* RunMoment_Text = nullptr;
  rt::Burst* CrashFlash_Burst = nullptr;
  std::vector<rt::GameObject*> Load_Cross_List;
  std::vector<rt::GameObject*> Load_Line_List;
  rt::GameObject* SkidSmoke_Particle_Object = nullptr;
  rt::ParticleSystem* SkidSmoke_Particle_System = nullptr;
  rt::GameObject* SkidSmoke_Particle_front_Object = nullptr;
  rt::ParticleSystem* SkidSmoke_Particle_front_System = nullptr;
  rt::Text* FPS_TEST_Text = nullptr;
  rt::Image* SpeedDownFrontImg = nullptr;
  rt::Image* LineBlankFrontImg = nullptr;
  rt::Text* SpeedDown_Text = nullptr;
  rt::Text* LineBlank_Text = nullptr;
  std::vector<std::int32_t> CarSpeed_List = std::vector<std::int32_t>(89, 0);  // units/s by level
  std::vector<rt::Vec4> Block_MaterialColor_List;  // road-side block colours, at least one
  std::shared_ptr<rt::Material> BlockMaterial;    // shared by every road-side block

  // ---- Run set-up and level rules ----
  rt::Random gameRandom;  // every random draw of the run
  ::GameCar* GameCar = nullptr;         // the driving car
  ::GameCar* GameCar_Before = nullptr;  // the previous driving car, where it parked
  std::int32_t drivingCar_Level = 0;
  float gameCarSpeed = 30.0f;  // world units per second
  std::int32_t randomGameCar_Min = 84, randomGameCar_Max = 88;  // inclusive
  std::int32_t RandomGameCar_TempLevel = 0;
  std::array<std::int32_t, 2> RandomGameCar_BeforeList{-1, -1};
  std::int32_t RandomGameCar_BeforeIndex = 0;
  bool GameCarCrash_Bool = false, GameCarTurn_Bool = false;
  rt::Vec3 PositionVector{0.0f};
  rt::Vec3 GameCarPosition{0.0f};
  rt::Quat gameCarRotation_Zero = rt::kIdentity;
  float gameCarRotation_Y_Value = 0.0f;  // degrees

  // ---- Road and parked cars (world units) ----
  float loadGapDistance = 31.5f;
  float loadCarDistance = 10.5f;
  float createLoadGapDistance = 94.5f;
  float loadCar_X = 6.25f;
  rt::Vec3 loadCar_Position{5.8f, 1.0f, 0.0f};
  rt::Vec3 LoadPositionVector{0.0f};
  rt::Quat RoadRotation_00 = rt::kIdentity;
  rt::Quat RoadRotation_01 = rt::EulerDeg(0, 180, 0);
  std::array<rt::GameObject*, 4> LoadActive_List{};
  std::array<std::array<::GameCar*, 6>, 4> LoadCarsActive_List{};
  std::array<std::array<rt::Vec3, 6>, 4> BlankPosition_List{};
  std::int32_t Load_Create_Index = 0;
  float Load_Create_Z_Value = 0.0f;
  float Load_Create_Car_Check_Z_Value = 30.0f;
  std::int32_t Load_Line_Count = 5;
  std::int32_t brankIndex = -1;
  bool preBlankCheck = false;
  std::vector<std::int32_t> LineBlank_PositionList;
  rt::GameObject* LoadObject = nullptr;
  std::int32_t LoadIndex = 0;
  ::GameCar* loadCarObject = nullptr;
  std::int32_t Side_Cars_List_Count = 35;

  // ---- Driving and the turn ----
  // A turn carries the car this many seconds' worth of its speed along the road (the bot
  // aims with it).
  static constexpr float kTurnTravelPerSpeed = 0.3834f;
  float updataTime = 0.0f;  // this frame's smoothed frame time, seconds
  float gameCar_Turn_X = 0.0f;
  float gameCar_Turn_Z_Start = 0.0f;
  float gameCar_Turn_Z_Unit = 0.0f;
  float gameCar_Turn_straight_time = 0.15f;  // seconds before the slide begins
  float gameCar_Turn_PassTime = 0.0f;
  rt::Vec3 SkidSmoke_Particle_Position{0.0f, 0.1f, -1.8f};

  // ---- Outcome ----
  std::int32_t getCoinValue = 0;
  // Run ends so far in this scene (each one opened the continue offer); not saved. Whoever
  // plays the game from outside the run (the headless driver, tests) learns of a run end here.
  long long runEnds = 0;

  // ---- Camera ----
  rt::Vec3 mainCamera_PositionTarget{0.0f};
  rt::Quat mainCamrea_Rotation_drive = rt::EulerDeg(50, 0, 0);
  rt::Quat mainCamrea_Rotation_success_right = rt::EulerDeg(15, 35, 0);
  rt::Quat mainCamrea_Rotation_success_left = rt::EulerDeg(15, -35, 0);
  rt::Quat mainCamrea_Rotation_LineBlank_right = rt::EulerDeg(45, 10, 0);
  rt::Quat mainCamrea_Rotation_LineBlank_left = rt::EulerDeg(45, -10, 0);
  // A crash shakes the road camera for a moment: an offset added to its pose after it has
  // followed the car and taken off again before it follows next frame, so the follow (and
  // everything else) never sees it. Driven by the scene's time since the crash.
  static constexpr float kShakeSeconds = 0.45f;   // until it has died away
  static constexpr float kShakeAmplitude = 0.8f;  // world units at the crash
  double crashShakeAt = -1.0;  // scene time of the crash; below 0: none
  bool cameraShaken = false;
  rt::Vec3 cameraUnshaken{0.0f};
  // The shake's offset `since` seconds after the crash: zero from kShakeSeconds on.
  static rt::Vec3 CameraShake_Get(double since);

  // ---- Items ----
  float SpeedDown_LeftTime = -1.0f;  // seconds of slow-down left; below 0: none
  bool LineBlank_Click_Check = false;
  float LineBlank_LeftTime = -1.0f;
  float LineBlank_Total_Distance = -1.0f;
  float LineBlank_Target_Z = -1.0f;
  bool LineBlank_Right_Check = false;
  rt::Vec3 ArrowObject_Position{0.0f, 0.5f, 0.0f};
  rt::Quat ArrowObject_Rotation_right = rt::kIdentity;
  rt::Quat ArrowObject_Rotation_left = rt::EulerDeg(0, 180, 0);

  // ---- Hooks ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // ---- Set-up and level rules ----
  void Load_First_Set(std::int32_t _gameLevel, bool _reGame_Check);
  std::int32_t parkingTargetFullCount_Get() const;
  std::int32_t RandomGameCar_Level_Get();
  float gameCarSpeedGet(std::int32_t carLevel) const;
  void BlockMaterialColor_Set();

  // ---- Road ----
  void Insert_Load();
  rt::GameObject* LoadObject_Get(bool LineCheck);
  void LoadCar_Set(float load_Z_Value);
  ::GameCar* SideCar_Get();
  void GameCar_Before_RemoveCheck();

  // ---- Driving ----
  void touchClick();
  void GameCarTurnSet();
  // Where a turn tapped with the car at `carZ` slides to (±5.8), from the nearest recorded
  // bay; 0 when no bay is ahead or within 10 behind.
  float TurnBay_X_Get(float carZ) const;
  void GameCar_PositionSet();
  void SkidSmoke_Particle_PositonSet();

  // ---- Outcome ----
  void EachSuccess_Check();
  void GetCoinValue_Set();
  void GetCoinValue_Total_Set();
  void NextCarStart();
  void GameCarCrash_Set(rt::Vec3 crashPosition);
  void GameEnd_Set();

  // ---- Camera ----
  void MainCamera_PositionSet();
  void ViewSetting();
  void CameraShake_Apply();
  void CameraShake_Remove();
  // Shows the moment's word in the middle of the road view.
  void RunMoment_Show(const char* word, rt::Vec4 color);

  // ---- Items ----
  void SpeedDown_Click();
  void LineBlank_Click();
  void SpeedDown_Count_UI_Set();
  void LineBlank_Count_UI_Set();
  void SpeedDown_TimerUpdate();
  void LineBlank_ProgressUpdate();

 private:
  rt::GameObject& cameraObject() const;
};
