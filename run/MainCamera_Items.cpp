// The two run items: the slow-down (speed 27 for 15 s) and the free bays (a row of three
// open bays on one side of an upcoming piece).
#include <charconv>

#include "boot/Data.hpp"
#include "platform/game_object.hpp"
#include "platform/widgets.hpp"
#include "run/MainCamera.hpp"
#include "run/Sound_Control.hpp"

namespace {
constexpr float kItemSeconds = 15.0f;
constexpr float kSlowSpeed = 27.0f;  // world units per second

// Sixteen characters hold any 32-bit value with its sign (11 at most), so the conversion result
// needs no check.
void SetCount(rt::Text& text, std::int32_t v) {
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  text.text.assign(buf, end);
}
}  // namespace

// Refused while a slow-down still runs, so uses never stack. A turn also blocks it, and that lasts
// until NextCarStart clears the flag.
void MainCamera::SpeedDown_Click() {
  if (Data::SpeedDown_Count <= 0 || SpeedDown_LeftTime >= 0.0f) return;
  if (GameCarCrash_Bool || GameCarTurn_Bool || GameCarSuccess_Bool) return;
  Sound_Control->SpeedDownSound_Play();
  --Data::SpeedDown_Count;
  // Set before the count is refreshed: a running timer owns the fill, and the refresh then leaves
  // it alone.
  SpeedDown_LeftTime = kItemSeconds;
  SpeedDown_Count_UI_Set();
  gameCarSpeed = kSlowSpeed;
}

void MainCamera::LineBlank_Click() {
  if (Data::LineBlank_Count <= 0 || LineBlank_Click_Check) return;
  if (GameCarCrash_Bool || GameCarTurn_Bool || GameCarSuccess_Bool) return;
  Sound_Control->ParkingSpaceSound_Play();
  --Data::LineBlank_Count;
  LineBlank_LeftTime = kItemSeconds;
  // Below 0 means the row is not laid yet; LoadCar_Set measures the distance when it opens the
  // bays.
  LineBlank_Total_Distance = -1.0f;
  LineBlank_Click_Check = true;
  LineBlank_Count_UI_Set();
  // Drawn now rather than with the row, because the camera leans to this side while still waiting.
  LineBlank_Right_Check = gameRandom.Next(0, 1000) < 500;
}

void MainCamera::SpeedDown_Count_UI_Set() {
  SetCount(*SpeedDown_Text, Data::SpeedDown_Count);
  if (SpeedDown_LeftTime < 0.0f) SpeedDownFrontImg->fillAmount = Data::SpeedDown_Count > 0 ? 1.0f : 0.0f;
}

void MainCamera::LineBlank_Count_UI_Set() {
  SetCount(*LineBlank_Text, Data::LineBlank_Count);
  if (!LineBlank_Click_Check) LineBlankFrontImg->fillAmount = Data::LineBlank_Count > 0 ? 1.0f : 0.0f;
}

void MainCamera::SpeedDown_TimerUpdate() {
  if (!(SpeedDown_LeftTime > 0.0f)) return;
  SpeedDown_LeftTime -= updataTime;
  if (SpeedDown_LeftTime <= 0.0f) {
    gameCarSpeed = gameCarSpeedGet(drivingCar_Level);
    // Must go below 0, since exactly 0 would still block the next click and the fill's reset.
    SpeedDown_LeftTime = -1.0f;
    SpeedDown_Count_UI_Set();
  } else {
    SpeedDownFrontImg->fillAmount = SpeedDown_LeftTime / kItemSeconds;
  }
}

void MainCamera::LineBlank_ProgressUpdate() {
  if (!LineBlank_Click_Check) return;
  if (LineBlank_Total_Distance > 0.0f) {
    // With 90 units measured at laying and 45 left, the gauge shows 1 - 45/90 = 0.5.
    const float g = LineBlank_Target_Z - GameCarPosition.z;
    if (g > 0.0f) {
      LineBlankFrontImg->fillAmount = 1.0f - g / LineBlank_Total_Distance;
    } else {
      LineBlank_Click_Check = false;
      LineBlank_Count_UI_Set();
    }
  } else {
    LineBlank_LeftTime -= updataTime;
    // The wait has no time limit: the gauge drains and refills until a row is laid.
    if (LineBlank_LeftTime < 0.0f) LineBlank_LeftTime = kItemSeconds;
    LineBlankFrontImg->fillAmount = LineBlank_LeftTime / kItemSeconds;
  }
}
