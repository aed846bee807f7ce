// The car catalogue: the car pool, the celebration effects, the purse, the stage progress,
// the video bonus, and the floating reward markers that credit the purse.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "catalogue/RewardItemValue.hpp"
#include "platform/math.hpp"
#include "platform/particles.hpp"
#include "platform/physics.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"
#include "run/GameCar.hpp"
#include "run/MainCamera.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr int kModels = 89;       // car models, levels 0..88
constexpr int kPoolSize = 76;     // levels 0..87 less the twelve only driven
constexpr float kFrame = 0.02f;   // seconds; the game runs at 50 frames per second

const std::vector<int> kDrivenOnly{27, 43, 47, 71, 74, 75, 76, 79, 80, 81, 82, 83, 88};

void ExpectNear(rt::Vec3 a, rt::Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Rotations equal up to sign (q and −q are the same turn).
void ExpectSameRotation(rt::Quat a, rt::Quat b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f); }

// A small scene with the catalogue and what it talks to. The profile and run controller sit
// under a hidden object, so stepping frames never runs the boot.
class CatalogueTest : public ::testing::Test {
 protected:
  CatalogueTest() {
    Data::ResetStaticFields();
    MainCamera::ResetStaticFields();
    rt::GameObject& controllers = scene.CreateObject("Controllers");
    controllers.SetActive(false);
    data = &scene.CreateObject("Data", &controllers).AddComponent<Data>();
    mainCamera = &scene.CreateObject("Main Camera", &controllers).AddComponent<MainCamera>();
    data->MainCamera = mainCamera;

    fish = &scene.CreateObject("FishObject").AddComponent<FishObject>();
    fish->DataControl = data;
    for (int level = 0; level < kModels; ++level) fish->LevelFishPrefab_List.push_back(CarModel(level));
    fish->FishEachCoinValue_List.assign(90, 3);
    fish->jumpParticle_Prefab_00 = Celebration("Confetti", rt::ParticleSystem::Kind::Confetti, false);
    fish->jumpParticle_Prefab_01 = Celebration("Stars", rt::ParticleSystem::Kind::Stars, false);
    fish->jumpParticle_Prefab_02 = Celebration("Fountain", rt::ParticleSystem::Kind::Fountain, true);

    for (const char* name : {"Units", "Thousands", "Millions"})
      fish->FishCoinTextUIList.push_back(&scene.CreateObject(name).AddComponent<rt::Text>());
    fish->GameCarCountTxt = &scene.CreateObject("GameCarCountTxt").AddComponent<rt::Text>();
    fish->GameCarCountProgress = &scene.CreateObject("GameCarCountProgress").AddComponent<rt::Image>();
  }

  static rt::Template CarModel(int level) {
    return {"Car " + std::to_string(level), [level](rt::Scene& s, rt::GameObject* parent) -> rt::GameObject& {
              rt::GameObject& o = s.CreateObject("Car " + std::to_string(level), parent);
              o.tag = "Car";
              o.AddComponent<GameCar>();
              o.AddComponent<rt::RigidBody>();
              o.AddComponent<rt::BoxCollider>().size = {2.0f, 1.5f, 4.5f};
              return o;
            }};
  }

  // An effect on the root, or (onChild) on a child of it.
  static rt::Template Celebration(std::string name, rt::ParticleSystem::Kind kind, bool onChild) {
    return {name, [name, kind, onChild](rt::Scene& s, rt::GameObject* parent) -> rt::GameObject& {
              rt::GameObject& o = s.CreateObject(name, parent);
              rt::GameObject& holder = onChild ? s.CreateObject("Effect", &o) : o;
              holder.AddComponent<rt::ParticleSystem>().kind = kind;
              return o;
            }};
  }

  std::size_t CarCount() const { return fish->Level_GameCar_List.size(); }
  GameCar* Entry(std::size_t i) const { return fish->Level_GameCar_List.at(i); }
  bool Shown(std::size_t i) const { return Entry(i)->gameObject().activeSelf(); }

  std::vector<std::string> Purse() const {
    return {fish->FishCoinTextUIList[2]->text, fish->FishCoinTextUIList[1]->text, fish->FishCoinTextUIList[0]->text};
  }

  TempDir dir;
  rt::Scene scene{rt::SceneConfig{dir.path(), 11}};
  Data* data = nullptr;
  MainCamera* mainCamera = nullptr;
  FishObject* fish = nullptr;
};

// ---- Which levels park ----

TEST(CatalogueLevels, ParkedLevelsAreZeroToEightySevenLessTheDrivenOnes) {
  int parked = 0;
  for (int level = -3; level <= 92; ++level) {
    const bool drivenOnly = std::find(kDrivenOnly.begin(), kDrivenOnly.end(), level) != kDrivenOnly.end();
    const bool expected = level >= 0 && level <= 88 && !drivenOnly;
    EXPECT_EQ(FishObject::IsParkedCarLevel(level), expected) << "level " << level;
    parked += expected;
  }
  EXPECT_EQ(parked, kPoolSize);
}

// ---- The pool ----

TEST_F(CatalogueTest, PoolHoldsEveryParkedLevelOnceHiddenAndTellsTheRunController) {
  fish->Side_Cars_List_Set();
  ASSERT_EQ(CarCount(), static_cast<std::size_t>(kPoolSize));
  EXPECT_EQ(fish->Side_Cars_List_Count, kPoolSize);
  EXPECT_EQ(mainCamera->Side_Cars_List_Count, kPoolSize);

  std::vector<int> expectedLevels;
  for (int level = 0; level <= 87; ++level)
    if (std::find(kDrivenOnly.begin(), kDrivenOnly.end(), level) == kDrivenOnly.end()) expectedLevels.push_back(level);
  std::vector<int> levels(fish->LevelCarLevelNum_List.begin(), fish->LevelCarLevelNum_List.end());
  EXPECT_EQ(levels, expectedLevels);

  for (std::size_t i = 0; i < CarCount(); ++i) {
    GameCar* car = Entry(i);
    EXPECT_FALSE(car->gameObject().activeSelf()) << i;
    EXPECT_EQ(car->gameObject().name(), "Car " + std::to_string(levels[i]));  // the model of its level
    EXPECT_EQ(car->carRigidbody, car->gameObject().GetComponent<rt::RigidBody>());
    EXPECT_EQ(car->mainCamera, mainCamera);
  }
}

TEST_F(CatalogueTest, DrivingCarComesFromThePoolAtRestThenFreshCopiesWhileItIsOut) {
  fish->Side_Cars_List_Set();
  GameCar* pooled = Entry(5);  // levels 0..26 all park, so entry 5 is level 5
  // Left over from an earlier use: moving, dynamic, crashed, rotated.
  pooled->carRigidbody->SetKinematic(false);
  pooled->carRigidbody->SetVelocity({0.0f, 0.0f, 30.0f});
  pooled->carRigidbody->SetAngularVelocity({0.0f, 2.0f, 0.0f});
  pooled->crashed = true;
  pooled->gameObject().SetPose({6.0f, 1.0f, 120.0f}, rt::EulerDeg(0, 73, 0));

  GameCar* car = fish->LevelCar_Get(5, true);
  ASSERT_EQ(car, pooled);
  EXPECT_TRUE(car->gameObject().activeSelf());
  ExpectSameRotation(car->gameObject().rotation(), rt::kIdentity);
  ExpectNear(car->gameObject().position(), {6.0f, 1.0f, 120.0f});  // the caller places it
  EXPECT_TRUE(car->gameCarCheck);
  EXPECT_FALSE(car->crashed);
  EXPECT_TRUE(car->carRigidbody->isKinematic());
  ExpectNear(car->carRigidbody->velocity(), rt::Vec3(0.0f));
  ExpectNear(car->carRigidbody->angularVelocity(), rt::Vec3(0.0f));
  EXPECT_EQ(fish->createdCar_GameCar, car);
  EXPECT_EQ(CarCount(), static_cast<std::size_t>(kPoolSize));

  // Level 5 again while the first one is out: a new copy at the creation point.
  GameCar* second = fish->LevelCar_Get(5, true);
  ASSERT_EQ(CarCount(), static_cast<std::size_t>(kPoolSize + 1));
  EXPECT_EQ(second, Entry(kPoolSize));
  EXPECT_NE(second, car);
  EXPECT_EQ(fish->LevelCarLevelNum_List.back(), 5);
  EXPECT_TRUE(second->gameObject().activeSelf());
  ExpectNear(second->gameObject().position(), rt::Vec3(0.0f));
  ExpectSameRotation(second->gameObject().rotation(), rt::kIdentity);
  EXPECT_EQ(second->carRigidbody, second->gameObject().GetComponent<rt::RigidBody>());
  EXPECT_EQ(second->mainCamera, mainCamera);
  EXPECT_TRUE(second->gameCarCheck);
}

TEST_F(CatalogueTest, DrivenOnlyLevelIsMadeOnFirstUseAndReusedOnceReturned) {
  fish->Side_Cars_List_Set();
  GameCar* champion = fish->LevelCar_Get(88, true);
  ASSERT_EQ(CarCount(), static_cast<std::size_t>(kPoolSize + 1));
  EXPECT_EQ(champion, Entry(kPoolSize));
  EXPECT_EQ(fish->LevelCarLevelNum_List.back(), 88);
  EXPECT_EQ(champion->gameObject().name(), "Car 88");

  champion->ObjectSetActive(false);
  EXPECT_EQ(fish->LevelCar_Get(88, false), champion);
  EXPECT_EQ(CarCount(), static_cast<std::size_t>(kPoolSize + 1));
  EXPECT_FALSE(champion->gameCarCheck);
}

TEST_F(CatalogueTest, ReturnedCarComesBackWithItsRotationResetAndItsPositionKept) {
  fish->Side_Cars_List_Set();
  GameCar* car = fish->LevelCar_Get(12, true);
  car->gameObject().SetPose({3.0f, 0.0f, 40.0f}, rt::EulerDeg(0, 30, 0));
  car->ObjectSetActive(false);  // parked and passed: back to the pool

  // Handed out as a parked car it faces back along the road.
  EXPECT_EQ(fish->LevelCar_Get(12, false), car);
  ExpectSameRotation(car->gameObject().rotation(), rt::EulerDeg(0, 180, 0));
  ExpectNear(car->gameObject().position(), {3.0f, 0.0f, 40.0f});
  EXPECT_FALSE(car->gameCarCheck);

  car->ObjectSetActive(false);
  EXPECT_EQ(fish->LevelCar_Get(12, true), car);
  ExpectSameRotation(car->gameObject().rotation(), rt::kIdentity);
  ExpectNear(car->gameObject().position(), {3.0f, 0.0f, 40.0f});
}

TEST_F(CatalogueTest, LevelOutsideTheCatalogueFailsLoudly) {
  fish->Side_Cars_List_Set();
  EXPECT_ANY_THROW(fish->LevelCar_Get(89, true));
  EXPECT_ANY_THROW(fish->LevelCar_Get(-1, true));
}

TEST_F(CatalogueTest, SideCarSearchWrapsToTheStartOfThePool) {
  fish->Side_Cars_List_Set();
  Entry(kPoolSize - 1)->ObjectSetActive(true);
  GameCar* car = fish->SideCar_Get(kPoolSize - 1);
  EXPECT_EQ(car, Entry(0));
  EXPECT_TRUE(Shown(0));
  ExpectNear(car->gameObject().forward(), {0.0f, 0.0f, -1.0f});  // 180° about y
  EXPECT_FALSE(car->gameCarCheck);
  EXPECT_TRUE(car->carRigidbody->isKinematic());

  // From the middle it takes the car at the index itself when that one is hidden.
  EXPECT_EQ(fish->SideCar_Get(40), Entry(40));
  // And steps past shown ones.
  EXPECT_EQ(fish->SideCar_Get(40), Entry(41));
  EXPECT_EQ(CarCount(), static_cast<std::size_t>(kPoolSize));
}

TEST_F(CatalogueTest, SideCarsHandOutEveryPoolCarBeforeMakingAnyMore) {
  fish->Side_Cars_List_Set();
  std::set<GameCar*> handedOut;
  for (int i = 0; i < kPoolSize; ++i) handedOut.insert(fish->SideCar_Get(i * 7));
  EXPECT_EQ(handedOut.size(), static_cast<std::size_t>(kPoolSize));
  EXPECT_EQ(CarCount(), static_cast<std::size_t>(kPoolSize));
  for (int i = 0; i < kPoolSize; ++i) EXPECT_TRUE(Shown(i)) << i;
}

TEST_F(CatalogueTest, ExhaustedPoolStillReturnsACarAndReusesHiddenExtras) {
  fish->Side_Cars_List_Set();
  for (int i = 0; i < kPoolSize; ++i) Entry(i)->ObjectSetActive(true);  // all driven in a long run
  // A hidden extra of a model that never parks must not be put in a bay.
  GameCar* drivenOnly = fish->LevelCar_Get(83, true);
  drivenOnly->ObjectSetActive(false);
  ASSERT_EQ(CarCount(), static_cast<std::size_t>(kPoolSize + 1));

  // Nothing hidden that parks: a new car of the model of pool entry 10 (level 10).
  GameCar* extra = fish->SideCar_Get(10);
  ASSERT_EQ(CarCount(), static_cast<std::size_t>(kPoolSize + 2));
  EXPECT_EQ(extra, Entry(kPoolSize + 1));
  EXPECT_EQ(fish->LevelCarLevelNum_List.back(), 10);
  EXPECT_TRUE(extra->gameObject().activeSelf());
  ExpectSameRotation(extra->gameObject().rotation(), rt::EulerDeg(0, 180, 0));
  EXPECT_EQ(extra->mainCamera, mainCamera);
  EXPECT_EQ(extra->carRigidbody, extra->gameObject().GetComponent<rt::RigidBody>());
  EXPECT_FALSE(extra->gameCarCheck);
  EXPECT_FALSE(drivenOnly->gameObject().activeSelf());

  // Once the extra is passed and hidden it is the next bay's car, whatever the index.
  extra->ObjectSetActive(false);
  EXPECT_EQ(fish->SideCar_Get(50), extra);
  EXPECT_EQ(CarCount(), static_cast<std::size_t>(kPoolSize + 2));

  // A long run with at most four extra bays filled at once (the oldest returned after each
  // new one) never makes more than four parked extras.
  std::vector<GameCar*> inUse{extra};
  for (int bay = 0; bay < 300; ++bay) {
    inUse.push_back(fish->SideCar_Get(bay % kPoolSize));
    ASSERT_TRUE(inUse.back()->gameObject().activeSelf());
    if (inUse.size() > 3) {
      inUse.front()->ObjectSetActive(false);
      inUse.erase(inUse.begin());
    }
  }
  EXPECT_EQ(CarCount(), static_cast<std::size_t>(kPoolSize + 1 + 4));  // with the driven-only one
  for (std::size_t i = kPoolSize; i < CarCount(); ++i) {
    if (Entry(i) == drivenOnly) continue;
    EXPECT_TRUE(FishObject::IsParkedCarLevel(fish->LevelCarLevelNum_List[i])) << i;
  }
}

// ---- Celebration effects ----

TEST_F(CatalogueTest, CelebrationKindsPickTheirPoolAndAnyOtherIndexIsTheThird) {
  struct Case {
    int index;
    std::vector<rt::ParticleSystem*>* pool;
    rt::ParticleSystem::Kind kind;
  };
  const Case cases[] = {{0, &fish->jumpParticleList_00, rt::ParticleSystem::Kind::Confetti},
                        {1, &fish->jumpParticleList_01, rt::ParticleSystem::Kind::Stars},
                        {7, &fish->jumpParticleList_02, rt::ParticleSystem::Kind::Fountain}};
  for (const Case& c : cases) {
    const rt::Vec3 at{1.0f * c.index, 2.0f, 30.0f};
    fish->jumpParticleInstanceSet(c.index, at);
    ASSERT_EQ(c.pool->size(), 1u) << c.index;
    rt::ParticleSystem* effect = c.pool->front();
    EXPECT_EQ(effect->kind, c.kind);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(fish->jumpParticleInstance, effect);
    EXPECT_EQ(fish->jumpParticleList, c.pool);
    // The copy stands at the point, turned to face up (its effect may sit on a child).
    rt::GameObject* root = &effect->gameObject();
    while (root->parent()) root = root->parent();
    ExpectNear(root->position(), at);
    ExpectSameRotation(root->rotation(), rt::EulerDeg(-90, 0, 0));
  }
  EXPECT_EQ(fish->jumpParticleList_02.size(), 1u);  // index 7 went nowhere else
}

TEST_F(CatalogueTest, CelebrationReusesAFinishedEffectAndAddsOneOnlyWhenAllPlay) {
  fish->jumpParticleInstanceSet(0, {0, 0, 10});
  fish->jumpParticleInstanceSet(0, {0, 0, 20});  // the first still plays
  ASSERT_EQ(fish->jumpParticleList_00.size(), 2u);
  rt::ParticleSystem* first = fish->jumpParticleList_00[0];
  rt::ParticleSystem* second = fish->jumpParticleList_00[1];
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());

  // Past one play (duration + particle lifetime) both are done.
  for (int i = 0; i < 110; ++i) scene.Frame(kFrame);
  ASSERT_FALSE(first->isPlaying());
  fish->jumpParticleInstanceSet(0, {4, 0, 50});
  EXPECT_EQ(fish->jumpParticleList_00.size(), 2u);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_EQ(first->timesPlayed(), 2);
  ExpectNear(first->gameObject().position(), {4, 0, 50});
  EXPECT_FALSE(second->isPlaying());
}

// ---- The purse ----

using PurseTest = CatalogueTest;

TEST_F(PurseTest, PurseShowsTheBalanceInGroupsOfDigits) {
  struct Case {
    std::int64_t coins;
    std::vector<std::string> shown;  // millions, thousands, units
    std::int64_t thousands, units;
  };
  const Case cases[] = {
      {0, {"", "", "0"}, 0, 0},
      {999, {"", "", "999"}, 0, 999},
      {1000, {"", "1", "0"}, 1, 0},
      {1000000, {"1", "", "0"}, 0, 0},
      {1002003, {"1", "2", "3"}, 2, 3},
      {12345678, {"12", "345", "678"}, 345, 678},
      {9999999999, {"9999", "999", "999"}, 999, 999},
      {10000000000, {"9999+", "", "0"}, 0, 0},
      {std::numeric_limits<std::int64_t>::max(), {"9999+", "775", "807"}, 775, 807},
  };
  for (const Case& c : cases) {
    Data::fishCoin = c.coins;
    fish->FishCoinUI_Set();
    EXPECT_EQ(Purse(), c.shown) << c.coins;
    EXPECT_EQ(fish->fishCoin_quotient, c.thousands) << c.coins;
    EXPECT_EQ(fish->fishCoin_remainder, c.units) << c.coins;
    EXPECT_EQ(Data::fishCoin, c.coins);
  }
}

TEST_F(PurseTest, OverflowedBalanceBecomesTheLargestAndReadsAsSuch) {
  Data::fishCoin = std::numeric_limits<std::int64_t>::min();
  fish->FishCoinUI_Set();
  EXPECT_EQ(Data::fishCoin, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(Purse(), (std::vector<std::string>{"9999+", "775", "807"}));
}

TEST_F(PurseTest, PurseIsWrittenWhenTheCatalogueStartsAndSkipsAMissingText) {
  Data::fishCoin = 4321;
  scene.Frame(kFrame);
  EXPECT_EQ(Purse(), (std::vector<std::string>{"", "4", "321"}));

  fish->FishCoinTextUIList[1] = nullptr;
  Data::fishCoin = 7008009;
  fish->FishCoinUI_Set();
  EXPECT_EQ(fish->FishCoinTextUIList[2]->text, "7");
  EXPECT_EQ(fish->FishCoinTextUIList[0]->text, "9");
}

// ---- Stage progress ----

TEST_F(CatalogueTest, ProgressShowsCountOfTargetOrTheChampionshipCountAgainstTheBest) {
  struct Case {
    std::int32_t stage, parked, target, best;
    std::string text;
    float fill;
  };
  const Case cases[] = {
      {5, 3, 10, 30, "3 / 10", 0.3f},
      {0, 0, 8, 0, "0 / 8", 0.0f},
      {88, 15, 15, 0, "15 / 15", 1.0f},  // the last numbered stage still has a target
      // The championship has no target: the bar runs towards the best count.
      {89, 12, 0, 0, "12", 1.0f},  // no best yet: full once one is made
      {89, 0, 40, 0, "0", 0.0f},
      {89, 6, 0, 24, "6 / BEST 24", 0.25f},
      {89, 0, 0, 24, "0 / BEST 24", 0.0f},
      {89, 30, 0, 24, "30 / BEST 24", 1.0f},  // past the best: full
  };
  for (const Case& c : cases) {
    MainCamera::game_Level = c.stage;
    MainCamera::parkingSuccessCount = c.parked;
    MainCamera::parkingTargetFullCount = c.target;
    Data::ChampionCar_Count = c.best;
    fish->GameCarCountUI_Set();
    EXPECT_EQ(fish->GameCarCountTxt->text, c.text);
    EXPECT_FLOAT_EQ(fish->GameCarCountProgress->fillAmount, c.fill) << c.text;
  }
}

// ---- Video bonus ----

TEST_F(CatalogueTest, VideoBonusIsAMinuteOfTheMiddleCarsCoinsScaledWithAFloor) {
  struct Case {
    std::int32_t down, up, limit;
    float createTime;
    std::int32_t coin;  // the coin value at the middle level
    std::size_t middle;
    bool fromView;
    float expected;
  };
  const Case cases[] = {
      {0, 0, 6, 6.0f, 3, 0, true, 1000.0f},    // 810 is raised to the floor
      {0, 0, 6, 6.0f, 3, 0, false, 1000.0f},   // 720 likewise
      {0, 0, 6, 6.0f, 5, 0, true, 1350.0f},
      {0, 0, 6, 6.0f, 5, 0, false, 1200.0f},
      {10, 15, 6, 6.0f, 100, 12, false, 24000.0f},  // middle 10 + int(2.5)
      {10, 15, 6, 3.0f, 100, 12, true, 54000.0f},   // coins twice as often
      {20, 21, 2, 6.0f, 50, 20, true, 4500.0f},     // middle 20 + int(0.5)
  };
  for (const Case& c : cases) {
    Data::eggToFishLevel_Down = c.down;
    Data::eggToFishLevel_Up = c.up;
    Data::fishcountLimit = c.limit;
    Data::fishCoinCreateTime = c.createTime;
    fish->FishEachCoinValue_List.assign(90, 1);
    fish->FishEachCoinValue_List[c.middle] = c.coin;
    EXPECT_FLOAT_EQ(fish->MovieRewardCoin_Value_Get(c.fromView), c.expected)
        << c.down << ".." << c.up << " coin " << c.coin << " view " << c.fromView;
  }
}

// ---- Reward markers ----

class RewardMarkerTest : public CatalogueTest {
 protected:
  RewardMarkerTest() {
    coin = std::make_shared<rt::Sprite>(rt::Sprite{"CoinMany"});
    ruby = std::make_shared<rt::Sprite>(rt::Sprite{"RubyMany"});
    diamond = std::make_shared<rt::Sprite>(rt::Sprite{"DiamondMany"});
  }

  // A marker as the game keeps it: hidden until a reward is shown.
  RewardItemValue& Marker(const std::string& name) {
    rt::GameObject& o = scene.CreateObject(name);
    auto& marker = o.AddComponent<RewardItemValue>();
    marker.CoinManyImage = coin;
    marker.RubyManyImage = ruby;
    marker.DiamondManyImage = diamond;
    marker.RewardItemValue_Image = &scene.CreateObject("Image", &o);
    marker.RewardItemValue_Image->AddComponent<rt::SpriteRenderer>();
    marker.ValueText = &scene.CreateObject("ValueText", &o).AddComponent<rt::TextMesh>();
    marker.ValueText_Back = &scene.CreateObject("ValueText_Back", &o).AddComponent<rt::TextMesh>();
    marker.FishObject = fish;
    o.SetActive(false);
    return marker;
  }

  static const rt::Sprite* Icon(const RewardItemValue& m) {
    return m.RewardItemValue_Image->GetComponent<rt::SpriteRenderer>()->sprite.get();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kFrame);
  }

  std::shared_ptr<rt::Sprite> coin, ruby, diamond;
};

TEST_F(RewardMarkerTest, AmountIsShownInCoinsRubiesOrDiamonds) {
  RewardItemValue& marker = Marker("RewardItemValue");
  struct Case {
    int value;
    std::string shown;
    const rt::Sprite* icon;
  };
  const Case cases[] = {{9999, "9999", coin.get()},         {10000, "1", ruby.get()},
                        {25000, "2", ruby.get()},           {99999999, "9999", ruby.get()},
                        {100000000, "1", diamond.get()},    {350000000, "3", diamond.get()},
                        {0, "0", coin.get()}};
  for (const Case& c : cases) {
    marker.Insert(c.value);
    EXPECT_EQ(marker.coinValue, c.value);
    EXPECT_EQ(marker.ValueText->text, c.shown) << c.value;
    EXPECT_EQ(marker.ValueText_Back->text, c.shown) << c.value;
    EXPECT_EQ(std::to_string(marker.ViewCoinValue), c.shown);
    EXPECT_EQ(Icon(marker), c.icon) << c.value;
    EXPECT_TRUE(marker.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(marker.leftTime_remove, 2.5f);
  }
}

TEST_F(RewardMarkerTest, MarkerRisesForTwoAndAHalfSecondsThenCreditsOnceAndHides) {
  RewardItemValue& marker = Marker("RewardItemValue");
  marker.position = {150.0f, 37.0f, 16.5f};
  marker.Insert(25000);
  ExpectNear(marker.gameObject().position(), {150.0f, 37.0f, 16.5f});
  ASSERT_EQ(Data::fishCoin, 100);

  Frames(120);  // 2.4 s
  EXPECT_TRUE(marker.gameObject().activeSelf());
  EXPECT_EQ(Data::fishCoin, 100);
  // 2 units a second; 120 single-precision steps add up a little rounding.
  ExpectNear(marker.gameObject().position(), {150.0f, 37.0f + 2.0f * 2.4f, 16.5f}, 1e-3f);

  Frames(10);  // past 2.5 s
  EXPECT_FALSE(marker.gameObject().activeSelf());
  EXPECT_EQ(Data::fishCoin, 25100);
  EXPECT_EQ(Purse(), (std::vector<std::string>{"", "25", "100"}));
  EXPECT_FLOAT_EQ(marker.leftTime_remove, 2.5f);

  Frames(200);  // hidden: no second credit
  EXPECT_EQ(Data::fishCoin, 25100);
}

TEST_F(RewardMarkerTest, TwoMarkersCreditIndependently) {
  RewardItemValue& a = Marker("RewardItemValue");
  RewardItemValue& b = Marker("RewardItemValue (1)");
  a.Insert(9999);
  Frames(60);  // 1.2 s later the second one appears
  b.Insert(100000000);
  EXPECT_EQ(b.ValueText->text, "1");
  EXPECT_EQ(Icon(b), diamond.get());
  EXPECT_EQ(a.ValueText->text, "9999");
  EXPECT_EQ(Icon(a), coin.get());

  Frames(70);  // 2.6 s after the first
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_TRUE(b.gameObject().activeSelf());
  EXPECT_EQ(Data::fishCoin, 100 + 9999);

  Frames(70);  // 2.8 s after the second
  EXPECT_FALSE(b.gameObject().activeSelf());
  EXPECT_EQ(Data::fishCoin, 100 + 9999 + 100000000);
  EXPECT_EQ(Purse(), (std::vector<std::string>{"100", "10", "99"}));
}

TEST_F(RewardMarkerTest, CreditPastTheLargestBalanceLeavesTheLargest) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::int64_t balance;
    int value;
    bool purse;  // a purse on screen to show it (its display fixes a negative balance)
    std::int64_t expected;
  };
  const Case cases[] = {
      {kMax - 25000, 25000, true, kMax},  // exactly the largest: no clamping needed
      {kMax - 24999, 25000, true, kMax},  // one coin past it
      {kMax - 24999, 25000, false, kMax}, // with no purse to hide a wrapped balance
      {kMax, std::numeric_limits<std::int32_t>::max(), false, kMax},
      {kMax, 0, false, kMax},
  };
  RewardItemValue& marker = Marker("RewardItemValue");
  for (const Case& c : cases) {
    Data::fishCoin = c.balance;
    marker.FishObject = c.purse ? fish : nullptr;
    marker.Insert(c.value);
    Frames(130);  // past the 2.5 s float
    ASSERT_FALSE(marker.gameObject().activeSelf());
    EXPECT_EQ(Data::fishCoin, c.expected) << c.balance << " + " << c.value;
    if (c.purse) {
      EXPECT_EQ(Purse(), (std::vector<std::string>{"9999+", "775", "807"})) << c.balance;
    }
  }
}

TEST(CoinSum, SaturatesAtBothEndsAndIsExactBetween) {
  using L = std::numeric_limits<std::int64_t>;
  struct Case {
    std::int64_t a, b, sum;
  };
  const Case cases[] = {
      {100, 25000, 25100},           {-5, 3, -2},
      {L::max() - 1, 1, L::max()},   {L::max() - 1, 2, L::max()},
      {L::max(), L::max(), L::max()}, {L::max(), L::min(), -1},
      {L::min() + 1, -1, L::min()},  {L::min() + 1, -2, L::min()},
      {L::min(), L::min(), L::min()}, {L::min(), 0, L::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
  // The run's coins are 32-bit.
  using S = std::numeric_limits<std::int32_t>;
  EXPECT_EQ(rt::SaturatingAdd<std::int32_t>(S::max() - 349, 350), S::max());
  EXPECT_EQ(rt::SaturatingAdd<std::int32_t>(S::max() - 350, 350), S::max());
  EXPECT_EQ(rt::SaturatingAdd<std::int32_t>(S::min(), -1), S::min());
  EXPECT_EQ(rt::SaturatingAdd<std::int32_t>(S::max() - 351, 350), S::max() - 1);
}

}  // namespace
