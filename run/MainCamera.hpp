#pragma once
// The run controller: lays out a run, builds the road, drives and turns the car, judges
// each parking, runs the items and moves the camera.
#include <cstdint>

#include "platform/component.hpp"

namespace rt {
class Camera;
}

class MainCamera : public rt::Component {
 public:
  // ---- Run-wide values the menus read after a run ----
  static inline bool GameCarSuccess_Bool = false;   // the stage is complete
  static inline bool NewCarWaiting_Bool = false;    // a parking succeeded, the next car is due
  static inline std::int32_t parkingTargetFullCount = 0;
  static inline std::int32_t parkingSuccessCount = 0;
  static inline std::int32_t getCoinValue_Total = 0;  // coins earned in this run
  static inline bool reGame_Check = false;            // the run continues the last one
  static inline std::int32_t game_Level = 0;          // 0..88 a stage, 89 the championship

  // Puts the run-wide values back to their program-start values (a fresh process, for tests).
  static void ResetStaticFields();

  // ---- Scene-set references ----
  rt::Camera* mainCamera = nullptr;  // films the road
  rt::Camera* UI_Camera = nullptr;   // draws the interface

  // Size of the parked-car pool, set by the catalogue at start-up.
  std::int32_t Side_Cars_List_Count = 35;

  void Start() override;

  // Both cameras draw the whole screen.
  void ViewSetting();
  // Lays out a run at stage `_gameLevel` (89: the championship); `_reGame_Check` continues
  // the last run of the same stage.
  void Load_First_Set(std::int32_t _gameLevel, bool _reGame_Check);
};
