// The car catalogue: the pool of car objects, the celebration effects, and the purse and
// stage progress displays.
#include "catalogue/FishObject.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "boot/Data.hpp"
#include "platform/game_object.hpp"
#include "platform/particles.hpp"
#include "platform/physics.hpp"
#include "platform/widgets.hpp"
#include "run/GameCar.hpp"
#include "run/MainCamera.hpp"

namespace {

// Models that are only ever driven, never parked along the road.
constexpr std::array<std::int32_t, 12> kDrivenOnlyLevels{27, 43, 47, 71, 74, 75, 76, 79, 80, 81, 82, 83};
// Level 88 is the championship car, also only driven.
constexpr std::int32_t kLastParkedLevel = 87;

// The purse is shown in three groups of digits; past this many coins the top group reads 9999+.
constexpr std::int64_t kPurseOverflow = 10'000'000'000;
constexpr std::int64_t kMillion = 1'000'000;
constexpr std::int64_t kThousand = 1'000;

// Stages above the last numbered one are the championship, which has no target.
constexpr std::int32_t kLastStage = 88;

// The video bonus: the coins the player's middle car earns over a minute, times this factor
// (more when the player chose to watch the video), never below the floor.
constexpr float kBonusFactorFromView = 4.5f;
constexpr float kBonusFactor = 4.0f;
constexpr float kBonusFloor = 1000.0f;
constexpr float kSecondsPerMinute = 60.0f;

}  // namespace

bool FishObject::IsParkedCarLevel(std::int32_t level) {
  if (level < 0 || level > kLastParkedLevel) return false;
  return std::find(kDrivenOnlyLevels.begin(), kDrivenOnlyLevels.end(), level) == kDrivenOnlyLevels.end();
}

void FishObject::Start() {
  // The purse is first written when the catalogue starts.
  FishCoinUI_Set();
}

GameCar* FishObject::CreateCar(std::int32_t level, rt::Quat rotation) {
  rt::GameObject& copy = scene().Instantiate(LevelFishPrefab_List.at(static_cast<std::size_t>(level)));
  copy.SetPose(createdCar_Position, rotation);
  GameCar* car = copy.GetComponent<GameCar>();
  if (!car) car = copy.GetComponentInChildren<GameCar>();
  car->carRigidbody = copy.GetComponent<rt::RigidBody>();
  car->mainCamera = DataControl ? DataControl->MainCamera : nullptr;
  Level_GameCar_List.push_back(car);
  LevelCarLevelNum_List.push_back(level);
  createdCarObject = &copy;
  createdCar_GameCar = car;
  return car;
}

void FishObject::Side_Cars_List_Set() {
  for (std::int32_t level = 0; level <= kLastParkedLevel; ++level) {
    if (!IsParkedCarLevel(level)) continue;
    CreateCar(level, createdCar_Rotation)->ObjectSetActive(false);
  }
  Side_Cars_List_Count = static_cast<std::int32_t>(Level_GameCar_List.size());
  if (DataControl && DataControl->MainCamera) DataControl->MainCamera->Side_Cars_List_Count = Side_Cars_List_Count;
}

GameCar* FishObject::LevelCar_Get(std::int32_t level, bool gameCarCheck) {
  createdCar_Rotation = gameCarCheck ? gameCar_Rotation : parkingCar_Rotation;
  GameCar* car = nullptr;
  for (std::size_t i = 0; i < Level_GameCar_List.size(); ++i) {
    GameCar* candidate = Level_GameCar_List[i];
    if (LevelCarLevelNum_List[i] == level && !candidate->ObjectActiveSelf()) {
      // A pooled car keeps where it was; the caller places it.
      candidate->Rotation_Set(createdCar_Rotation);
      candidate->ObjectSetActive(true);
      car = candidate;
      break;
    }
  }
  if (!car) car = CreateCar(level, createdCar_Rotation);
  car->newCar_Set(gameCarCheck);
  createdCar_GameCar = car;
  createdCarObject = &car->gameObject();
  return car;
}

GameCar* FishObject::SideCar_Get(std::int32_t index) {
  const std::int32_t count = Side_Cars_List_Count;
  // The search starts at the caller's index (the start of the pool when the index is past
  // it) and walks round the pool once.
  std::int32_t i = index >= 0 && index < count ? index : 0;
  const std::int32_t first = i;
  GameCar* car = nullptr;
  for (std::int32_t step = 0; step < count; ++step) {
    if (i >= count) i = 0;
    if (!Level_GameCar_List[static_cast<std::size_t>(i)]->ObjectActiveSelf()) {
      car = Level_GameCar_List[static_cast<std::size_t>(i)];
      break;
    }
    ++i;
  }
  // Every pool car is out (a long championship drives them all): reuse a hidden extra of a
  // parked model, or make one more, so the number of extras never exceeds the cars in use.
  if (!car) {
    for (std::size_t j = static_cast<std::size_t>(std::max(count, 0)); j < Level_GameCar_List.size(); ++j) {
      if (!Level_GameCar_List[j]->ObjectActiveSelf() && IsParkedCarLevel(LevelCarLevelNum_List[j])) {
        car = Level_GameCar_List[j];
        break;
      }
    }
  }
  if (!car) car = CreateCar(LevelCarLevelNum_List.at(static_cast<std::size_t>(first)), parkingCar_Rotation);
  car->Rotation_Set(parkingCar_Rotation);
  car->ObjectSetActive(true);
  car->newCar_Set(false);
  return car;
}

void FishObject::jumpParticleInstanceSet(int index, rt::Vec3 position) {
  switch (index) {
    case 0:
      jumpParticle_Prefab = &jumpParticle_Prefab_00;
      jumpParticleList = &jumpParticleList_00;
      break;
    case 1:
      jumpParticle_Prefab = &jumpParticle_Prefab_01;
      jumpParticleList = &jumpParticleList_01;
      break;
    default:
      jumpParticle_Prefab = &jumpParticle_Prefab_02;
      jumpParticleList = &jumpParticleList_02;
      break;
  }
  for (rt::ParticleSystem* effect : *jumpParticleList) {
    if (!effect->isPlaying()) {
      jumpParticleInstance = effect;
      effect->gameObject().SetPosition(position);
      effect->Play();
      return;
    }
  }
  // Every effect of this kind is still playing: one more joins the pool. It faces up.
  rt::GameObject& copy = scene().Instantiate(*jumpParticle_Prefab);
  copy.SetPose(position, rt::EulerDeg(-90.0f, 0.0f, 0.0f));
  jumpParticleInstance = copy.GetComponent<rt::ParticleSystem>();
  if (!jumpParticleInstance) jumpParticleInstance = copy.GetComponentInChildren<rt::ParticleSystem>();
  if (!jumpParticleInstance) return;  // a model without an effect celebrates nothing
  jumpParticleInstance->Play();
  jumpParticleList->push_back(jumpParticleInstance);
}

void FishObject::FishCoinUI_Set() {
  // A balance that overflowed past the top reads as the largest one.
  if (Data::fishCoin < 0) Data::fishCoin = std::numeric_limits<std::int64_t>::max();
  const std::int64_t coins = Data::fishCoin;
  fishCoin_quotient = coins / kMillion;
  fishCoin_remainder = coins % kMillion;

  std::string millions;
  if (coins >= kPurseOverflow)
    millions = "9999+";
  else if (coins >= kMillion)
    millions = std::to_string(fishCoin_quotient);
  const std::string thousands = fishCoin_remainder >= kThousand ? std::to_string(fishCoin_remainder / kThousand) : "";

  fishCoin_quotient = fishCoin_remainder / kThousand;
  fishCoin_remainder = fishCoin_remainder % kThousand;
  const std::string units = std::to_string(fishCoin_remainder);

  const auto write = [this](std::size_t slot, const std::string& s) {
    if (slot < FishCoinTextUIList.size() && FishCoinTextUIList[slot]) FishCoinTextUIList[slot]->text = s;
  };
  write(0, units);
  write(1, thousands);
  write(2, millions);
}

void FishObject::GameCarCountUI_Set() {
  const std::int32_t count = MainCamera::parkingSuccessCount;
  const std::int32_t target = MainCamera::parkingTargetFullCount;
  if (MainCamera::game_Level > kLastStage) {
    // The championship has no target: the count against the best one so far, and the bar
    // fills towards that best (full once it is matched; with no best yet, full at the first).
    const std::int32_t best = Data::ChampionCar_Count;
    if (GameCarCountTxt)
      GameCarCountTxt->text = best > 0 ? std::to_string(count) + " / BEST " + std::to_string(best) : std::to_string(count);
    if (GameCarCountProgress)
      GameCarCountProgress->fillAmount =
          best > 0 ? std::min(1.0f, static_cast<float>(count) / static_cast<float>(best)) : (count > 0 ? 1.0f : 0.0f);
    return;
  }
  if (GameCarCountTxt) GameCarCountTxt->text = std::to_string(count) + " / " + std::to_string(target);
  // A stage always has a target; without one (no stage laid out yet) the bar stays empty.
  if (GameCarCountProgress)
    GameCarCountProgress->fillAmount = target > 0 ? static_cast<float>(count) / static_cast<float>(target) : 0.0f;
}

float FishObject::MovieRewardCoin_Value_Get(bool FromView) {
  // The middle of the player's range of car levels.
  const std::int32_t down = Data::eggToFishLevel_Down;
  const std::int32_t up = Data::eggToFishLevel_Up;
  const std::int32_t middle = down + static_cast<std::int32_t>(static_cast<float>(up - down) * 0.5f);
  const std::int32_t perCarBatch = FishEachCoinValue_List.at(static_cast<std::size_t>(middle)) * Data::fishcountLimit;
  const float perMinute = static_cast<float>(perCarBatch) * (kSecondsPerMinute / Data::fishCoinCreateTime);
  const float value = (FromView ? kBonusFactorFromView : kBonusFactor) * perMinute;
  return std::max(value, kBonusFloor);
}
