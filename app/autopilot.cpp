#include "app/autopilot.hpp"

#include <algorithm>
#include <cmath>

#include "app/road_tap.hpp"
#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "run/GameCar.hpp"
#include "run/MainCamera.hpp"

namespace {
// A car standing closer than this (world units, along the road) to a bay fills it.
constexpr float kOccupiedReach = 3.0f;
}  // namespace

Autopilot::Autopilot(rt::Scene& scene, MainCamera& run, FishObject& catalogue, float noiseMs, std::uint64_t seed)
    : scene_(scene), run_(run), catalogue_(catalogue), noiseSeconds_(noiseMs / 1000.0f), random_(seed) {}

int Autopilot::TurnSideAt(float carZ) const {
  const float x = run_.TurnBay_X_Get(carZ);
  return x > 0.0f ? 1 : x < 0.0f ? -1 : 0;
}

void Autopilot::RefreshCandidates() {
  const float travel = MainCamera::kTurnTravelPerSpeed * run_.gameCarSpeed;
  candidateCount_ = 0;
  for (const auto& slot : run_.BlankPosition_List)
    for (const rt::Vec3& bay : slot) {
      if (!(bay.z > 0.0f)) continue;
      const float tapZ = bay.z - travel;
      if (TurnSideAt(tapZ) != (bay.x > 0.0f ? 1 : -1) || Occupied(bay)) continue;
      candidates_[candidateCount_++] = {bay.z, tapZ};
    }
  std::sort(candidates_.begin(), candidates_.begin() + candidateCount_,
            [](const Candidate& a, const Candidate& b) { return a.bayZ < b.bayZ; });
}

bool Autopilot::Occupied(rt::Vec3 bay) const {
  // A recorded bay stays recorded after a car parked in it; the bot sees that car.
  for (const GameCar* car : catalogue_.Level_GameCar_List) {
    if (!car->gameObject().activeInHierarchy() || car == run_.GameCar) continue;
    const rt::Vec3 p = car->gameObject().position();
    if (std::abs(p.z - bay.z) < kOccupiedReach && p.x * bay.x > 0.0f && std::abs(p.x) > 3.0f && p.y > -1.0f)
      return true;
  }
  return false;
}

void Autopilot::BeforeFrame() {
  if (!Data::GameOn || !run_.GameCar) return;
  if (run_.GameCarCrash_Bool || run_.GameCarTurn_Bool || MainCamera::GameCarSuccess_Bool ||
      MainCamera::NewCarWaiting_Bool)
    return;
  if (noiseFor_ != run_.GameCar) {
    noiseFor_ = run_.GameCar;
    error_ = noiseSeconds_ > 0.0f ? random_.NextGaussian() * noiseSeconds_ : 0.0f;
  }

  const float z = run_.GameCarPosition.z;
  const float speed = run_.gameCarSpeed;
  const float step = speed * scene_.time().smoothDeltaTime;  // the car's advance per frame
  const Key key{run_.GameCar, run_.Load_Create_Z_Value, speed};
  if (!(key == key_)) {
    key_ = key;
    RefreshCandidates();
  }

  // The first candidate still reachable.
  const Candidate* target = nullptr;
  for (int i = 0; i < candidateCount_ && !target; ++i)
    if (candidates_[i].tapZ + error_ * speed >= z - step * 0.5f) target = &candidates_[i];
  if (!target) return;
  const float targetTapZ = target->tapZ;

  // The turn starts from where the car stands at the start of the next frame, so tap now
  // when that is the closest frame to the ideal start (shifted by this car's timing error).
  if (z >= targetTapZ + error_ * speed - step * 0.5f) {
    TapRoad(scene_.input());
    // Every turn gets its own error and its own look at the road, also when a car object
    // comes back in a later run.
    noiseFor_ = nullptr;
    key_ = Key{};
  }
}
