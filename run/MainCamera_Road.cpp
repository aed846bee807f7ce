// The road: four pieces in four slots reused in turn, filled with parked cars from the pool
// except where a free bay is left open.
#include "catalogue/FishObject.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "run/GameCar.hpp"
#include "run/MainCamera.hpp"

namespace {
// A bay entry with this z records no bay (any z not above 0 means none).
constexpr float kNoBay = -100.0f;
}  // namespace

void MainCamera::Insert_Load() {
  const int i = Load_Create_Index;
  const float Z = Load_Create_Z_Value;
  if (LoadActive_List[i]) LoadActive_List[i]->SetActive(false);
  for (::GameCar*& car : LoadCarsActive_List[i]) {
    if (car) car->ObjectSetActive(false);  // back to the pool
    car = nullptr;
  }
  if (Load_Line_Count != 0) {
    LoadObject = LoadObject_Get(true);
    LoadCar_Set(Z);
    --Load_Line_Count;
  } else {
    LoadObject = LoadObject_Get(false);
    Load_Line_Count = gameRandom.Next(3, 6);
  }
  LoadPositionVector = {0.0f, 0.0f, Z};
  LoadObject->SetPosition(LoadPositionVector);
  LoadActive_List[i] = LoadObject;
  Load_Create_Z_Value = Z + loadGapDistance;
  Load_Create_Index = i == 3 ? 0 : i + 1;
  Load_Create_Car_Check_Z_Value = Load_Create_Z_Value - createLoadGapDistance;
}

rt::GameObject* MainCamera::LoadObject_Get(bool LineCheck) {
  const std::vector<rt::GameObject*>& pieces = LineCheck ? Load_Line_List : Load_Cross_List;
  const int n = static_cast<int>(pieces.size());
  LoadIndex = gameRandom.Next(0, n);
  // The scene has more pieces of each kind than can be shown at once, so this ends.
  while (pieces[LoadIndex]->activeSelf()) LoadIndex = LoadIndex + 1 == n ? 0 : LoadIndex + 1;
  rt::GameObject* piece = pieces[LoadIndex];
  piece->SetActive(true);
  piece->SetRotation(gameRandom.Next(0, 100) >= 50 ? RoadRotation_01 : RoadRotation_00);
  return piece;
}

void MainCamera::LoadCar_Set(float load_Z_Value) {
  const int i = Load_Create_Index;
  const float Z = load_Z_Value;
  for (rt::Vec3& bay : BlankPosition_List[i]) bay = {0.0f, 0.0f, kNoBay};

  if (preBlankCheck) {
    brankIndex = 7;
    preBlankCheck = false;
  } else if (Load_Line_Count == 1 && parkingSuccessCount >= parkingTargetFullCount - 2) {
    brankIndex = 7;  // the last piece before a crossing, close to the target: no bay
  } else {
    brankIndex = gameRandom.Next(0, 7);  // 6: none
  }

  // Position p of the piece: left side (−x) 0, 1, 2 going forward; right side 3, 4, 5 going back.
  auto positionOf = [&](int p) {
    const float x = p < 3 ? -loadCar_X : loadCar_X;
    const int along = p < 3 ? p - 1 : 4 - p;  // −1, 0, +1 steps of loadCarDistance
    return rt::Vec3{x, loadCar_Position.y, Z + along * loadCarDistance};
  };

  if (LineBlank_Click_Check && LineBlank_Total_Distance < 0.0f && brankIndex <= 5) {
    // The free-bay item's row: three bays on one side, the arrow at the piece's centre.
    preBlankCheck = true;
    LineBlank_PositionList.clear();
    if (LineBlank_Right_Check)
      LineBlank_PositionList.assign({3, 4, 5});
    else
      LineBlank_PositionList.assign({0, 1, 2});
    ArrowObject->SetRotation(LineBlank_Right_Check ? ArrowObject_Rotation_right : ArrowObject_Rotation_left);
    for (int p = 0; p < 6; ++p) {
      if (p == 0) {
        LineBlank_Target_Z = (Z - loadCarDistance) + 1.5f * loadCarDistance;
        LineBlank_Total_Distance = LineBlank_Target_Z - GameCarPosition.z;
        ArrowObject_Position.z = Z;
        ArrowObject->SetPosition(ArrowObject_Position);
        if (!ArrowObject->activeSelf()) ArrowObject->SetActive(true);
      }
      const bool inRow = p == LineBlank_PositionList[0] || p == LineBlank_PositionList[1] ||
                         p == LineBlank_PositionList[2];
      if (inRow) {
        BlankPosition_List[i][p] = positionOf(p);
      } else {
        loadCarObject = SideCar_Get();
        loadCarObject->Position_Set(positionOf(p));
        LoadCarsActive_List[i][p] = loadCarObject;
      }
    }
    return;
  }

  for (int p = 0; p < 6; ++p) {
    if (p == brankIndex) {
      BlankPosition_List[i][p] = positionOf(p);
      preBlankCheck = true;
    } else {
      loadCarObject = SideCar_Get();
      loadCarObject->gameObject().SetPosition(positionOf(p));
      LoadCarsActive_List[i][p] = loadCarObject;
    }
  }
}

::GameCar* MainCamera::SideCar_Get() { return FishObject->SideCar_Get(gameRandom.Next(0, Side_Cars_List_Count)); }

void MainCamera::GameCar_Before_RemoveCheck() {
  if (GameCar_Before && GameCar_Before->gameObject().position().y < -3.0f) {
    GameCar_Before->ObjectSetActive(false);
    GameCar_Before = nullptr;
  }
}
