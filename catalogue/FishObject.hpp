#pragma once
// The car catalogue: car models by level, coin values by level, the pool of car objects and
// of celebration effects; and the coin purse and stage progress displays.
#include <cstdint>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/scene.hpp"

namespace rt {
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace rt
class Data;
class GameCar;

class FishObject : public rt::Component {
 public:
  // ---- Content, set with the scene ----
  std::vector<rt::Template> LevelFishPrefab_List;       // 89 car models, by level 0..88
  std::vector<std::int32_t> FishEachCoinValue_List;     // 90 coin values, by level 0..89
  rt::Template jumpParticle_Prefab_00, jumpParticle_Prefab_01, jumpParticle_Prefab_02;

  // ---- Pools ----
  std::vector<GameCar*> Level_GameCar_List;           // every car made so far, in order
  std::vector<std::int32_t> LevelCarLevelNum_List;    // the level of each of those cars
  std::int32_t Side_Cars_List_Count = 35;             // leading entries that are the parked pool
  rt::Quat parkingCar_Rotation = rt::EulerDeg(0, 180, 0);
  rt::Quat gameCar_Rotation = rt::EulerDeg(0, 0, 0);
  rt::Vec3 createdCar_Position{0.0f};
  rt::Quat createdCar_Rotation = rt::kIdentity;
  rt::GameObject* createdCarObject = nullptr;
  GameCar* createdCar_GameCar = nullptr;
  std::vector<rt::ParticleSystem*> jumpParticleList_00, jumpParticleList_01, jumpParticleList_02;
  const rt::Template* jumpParticle_Prefab = nullptr;
  std::vector<rt::ParticleSystem*>* jumpParticleList = nullptr;
  rt::ParticleSystem* jumpParticleInstance = nullptr;
  ::Data* DataControl = nullptr;

  // ---- Displays, set with the scene ----
  std::vector<rt::Text*> FishCoinTextUIList;  // [0] units, [1] thousands, [2] millions
  std::int64_t fishCoin_quotient = 0, fishCoin_remainder = 0;
  rt::Text* GameCarCountTxt = nullptr;
  rt::Image* GameCarCountProgress = nullptr;

  // The levels that stand parked along the road: 0..87 without these, which are only driven.
  static bool IsParkedCarLevel(std::int32_t level);

  void Start() override;

  void Side_Cars_List_Set();
  GameCar* LevelCar_Get(std::int32_t level, bool gameCarCheck);
  GameCar* SideCar_Get(std::int32_t index);
  void jumpParticleInstanceSet(int index, rt::Vec3 position);

  void FishCoinUI_Set();
  void GameCarCountUI_Set();
  float MovieRewardCoin_Value_Get(bool FromView);

 private:
  // Makes a shown copy of the level's car model at createdCar_Position, wires its body and
  // the run controller into it, and appends it to both pool lists.
  GameCar* CreateCar(std::int32_t level, rt::Quat rotation);
};
