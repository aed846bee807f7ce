// Driving: the car moves forward every frame; a tap starts the turn, a slide sideways and a
// spin through 180° that ends in a parking unless the car touches something first.
#include <algorithm>
#include <cmath>

#include "boot/Data.hpp"
#include "platform/game_object.hpp"
#include "platform/particles.hpp"
#include "platform/scene.hpp"
#include "run/GameCar.hpp"
#include "run/MainCamera.hpp"
#include "run/Sound_Control.hpp"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// The slide ends this far from the centre line, world units.
constexpr float kTurnX = 5.8f;
// The spin eases towards 190° so that it passes 180° about one second after the tap.
constexpr float kSpinTarget = 190.0f;
constexpr float kSpinRate = 2.9f;  // fraction of the remaining angle per second
constexpr float kSpinRoll = 9.0f;  // degrees the car leans while it spins
// The smoke emitters sit this far behind and in front of the car, at this height.
constexpr float kSmokeOffset = 1.8f;
constexpr float kSmokeHeight = 0.1f;
}  // namespace

void MainCamera::touchClick() {
  const rt::Input& in = scene().input();
  if (!in.pointerDown() || in.pointerOverInterface()) return;
  if (GameCarCrash_Bool || GameCarTurn_Bool || GameCarSuccess_Bool) return;
  GameCar->carRigidbody_Enable(true);
  GameCarTurnSet();
}

void MainCamera::GameCarTurnSet() {
  SkidSmoke_Particle_System->Play();
  SkidSmoke_Particle_front_System->Play();
  Sound_Control->CarSkidSound_Play(gameCarSpeed);

  gameCar_Turn_PassTime = 0.0f;
  GameCarTurn_Bool = true;
  gameCar_Turn_Z_Start = GameCar->gameObject().position().z;
  gameCar_Turn_Z_Unit = gameCarSpeed * kTurnTravelPerSpeed;
  gameCar_Turn_straight_time = std::max(0.15f, (gameCarSpeed - 35.0f) * 0.006f + 0.15f);

  gameCar_Turn_X = TurnBay_X_Get(GameCar->gameObject().position().z);
  if (gameCar_Turn_X == 0.0f) gameCar_Turn_X = gameRandom.Next(0, 100) >= 50 ? kTurnX : -kTurnX;
}

float MainCamera::TurnBay_X_Get(float carZ) const {
  // The side of the nearest recorded bay that is ahead, or at most 10 behind; on equal
  // distances the bay found first.
  float x = 0.0f;
  float best = 10000.0f;
  for (const auto& slot : BlankPosition_List)
    for (const rt::Vec3& bay : slot) {
      if (!(bay.z > 0.0f)) continue;
      const float d = bay.z - carZ;
      if (d <= -10.0f) continue;
      if (std::abs(d) < best) {
        best = std::abs(d);
        x = bay.x > 0.0f ? kTurnX : -kTurnX;
      }
    }
  return x;
}

void MainCamera::GameCar_PositionSet() {
  if (!(GameCarCrash_Bool || GameCarSuccess_Bool || NewCarWaiting_Bool)) {
    if (GameCarTurn_Bool) {
      const float t = gameCar_Turn_PassTime, st = gameCar_Turn_straight_time, X = gameCar_Turn_X;
      const bool sliding = t <= 1.0f;
      if (sliding) {
        GameCarPosition.z = gameCar_Turn_Z_Start + gameCar_Turn_Z_Unit * std::sin(90.0f * kDegToRad * t);
        if (t < st) {
          GameCarPosition.x = 0.0f;
        } else {
          const float p = (t - st) / (1.0f - st);
          GameCarPosition.x = X * (1.0f - std::sin((90.0f + 90.0f * p) * kDegToRad));
        }
        gameCar_Turn_PassTime = t + updataTime;
      }
      const bool right = X > 0.0f;
      const float target = right ? kSpinTarget : -kSpinTarget;
      const bool spinning = right ? gameCarRotation_Y_Value < 180.0f : gameCarRotation_Y_Value > -180.0f;
      if (spinning) {
        gameCarRotation_Y_Value = rt::Lerp(gameCarRotation_Y_Value, target, updataTime * kSpinRate);
        const rt::Quat yaw = rt::AngleAxisDeg(gameCarRotation_Y_Value, {0, 1, 0});
        const rt::Quat roll = rt::AngleAxisDeg(right ? kSpinRoll : -kSpinRoll, {0, 0, 1});
        GameCar->Rotation_Set(yaw * roll);  // roll about the car's own forward axis
        SkidSmoke_Particle_PositonSet();
      } else if (!sliding) {
        // Parked only once the slide has ended too, and so in the frame after the car's last
        // move: physics has checked every place the turn put it. Counted before that last
        // move, a touch found in this frame's step would turn a counted parking, perhaps a
        // won stage, into a crash.
        EachSuccess_Check();
      }
      GameCar->gameObject().SetPosition(GameCarPosition);
    } else {
      GameCarPosition.z += gameCarSpeed * updataTime;
      GameCar->gameObject().SetPosition(GameCarPosition);
    }
  }
  if (GameCarPosition.z > Load_Create_Car_Check_Z_Value) Insert_Load();
}

void MainCamera::SkidSmoke_Particle_PositonSet() {
  const rt::GameObject& car = GameCar->gameObject();
  const rt::Vec3 pos = car.position();
  const rt::Quat rot = car.rotation();
  const rt::Vec3 fwd = rt::Forward(rot);
  rt::Vec3 back = pos - kSmokeOffset * fwd;
  rt::Vec3 front = pos + kSmokeOffset * fwd;
  back.y = front.y = kSmokeHeight;
  SkidSmoke_Particle_Object->SetPose(back, rot);
  SkidSmoke_Particle_front_Object->SetPose(front, rot);
}
