// The game's content as the run relies on it: tables, car models, road pieces, effects,
// the run's interface and sounds, and their wiring into the scene.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/FishObject.hpp"
#include "catalogue/RewardItemValue.hpp"
#include "content/CarModels.hpp"
#include "content/Effects.hpp"
#include "content/RoadPieces.hpp"
#include "menus/Game_Continue_Menu.hpp"
#include "platform/audio.hpp"
#include "platform/camera.hpp"
#include "platform/particles.hpp"
#include "platform/physics.hpp"
#include "platform/widgets.hpp"
#include "run/GameCar.hpp"
#include "run/GameCarCoin_Object.hpp"
#include "run/MainCamera.hpp"
#include "run/Sound_Control.hpp"
#include "support/game_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

// Appends the objects below o depth-first, each parent before its own children, and leaves o
// itself out. A root with children A and B, where A holds A1, yields A, A1, B. The vector is only
// added to, so entries already in it stay.
void Descendants(rt::GameObject& o, std::vector<rt::GameObject*>& out) {
  for (rt::GameObject* c : o.children()) {
    out.push_back(c);
    Descendants(*c, out);
  }
}
// Seeds the list with the root before Descendants runs, because components on the root count too:
// a car's single collider sits there.
std::vector<rt::GameObject*> Tree(rt::GameObject& root) {
  std::vector<rt::GameObject*> all{&root};
  Descendants(root, all);
  return all;
}

// A collider's box in the world, for unrotated objects: min and max corners.
struct Box {
  rt::Vec3 lo, hi;
};
// Applies the object's own scale per axis to the collider's centre and size, with no parent scale
// or rotation taken in. The absolute value keeps lo below hi even for a mirrored, negatively
// scaled object. At y = -0.5, with size 1, scale 1 and a zero centre offset, the box spans -1 to
// 0, so its top is level with the road.
Box WorldBox(const rt::GameObject& o, const rt::BoxCollider& c) {
  const rt::Vec3 s = o.localScale();
  const rt::Vec3 centre = o.position() + c.center * s;
  const rt::Vec3 half = glm::abs(c.size * s) * 0.5f;
  return {centre - half, centre + half};
}

// Where the run parks cars on a line piece, in the piece's frame (world units).
const float kBayZ[] = {-10.5f, 0.0f, 10.5f};
// Centre of a parked car on either side, used with both signs. Half the widest car, 1.2, puts its
// outer flank at 7.45, and the block test adds 0.3 of clearance to that.
constexpr float kBayX = 6.25f;
// Upper limits on every model's collider. The width also decides how close road-side blocks may
// stand, so raising it tightens the road test as well.
constexpr float kWidestCar = 2.4f, kLongestCar = 7.0f;

class ContentTest : public GameFixture {
 protected:
  // Googletest runs this before each test body on a new fixture object, so tests may instantiate
  // and deactivate objects without restoring them. run() depends on the camera pointer being set
  // by then.
  void SetUp() override { Build(); }
  MainCamera& run() { return *game.mainCamera; }
};

TEST_F(ContentTest, TablesGrowSmoothlyAndCoverEveryLevel) {
  const std::vector<std::int32_t>& speed = run().CarSpeed_List;
  const std::vector<std::int32_t>& coins = game.fishObject->FishEachCoinValue_List;
  // Sizes are asserted rather than expected because front(), back() and the fixed index 88 below
  // are undefined on a shorter table. Coins has one entry more than speed: index 89.
  ASSERT_EQ(speed.size(), 89u);
  ASSERT_EQ(coins.size(), 90u);
  EXPECT_TRUE(std::is_sorted(speed.begin(), speed.end()));
  EXPECT_TRUE(std::is_sorted(coins.begin(), coins.end()));  // the championship (89) included
  EXPECT_NEAR(speed.front(), 30, 2);
  EXPECT_NEAR(speed.back(), 60, 3);
  // Together with the sorted check, each step can only be 0, 1 or 2. Equal neighbours are normal,
  // since the whole climb of about 30 is spread over 88 steps.
  for (std::size_t i = 1; i < speed.size(); ++i) EXPECT_LE(speed[i] - speed[i - 1], 2) << "a jump at level " << i;
  EXPECT_GE(coins.front(), 3);
  EXPECT_LE(coins.front(), 5);
  // Level 88 must pay a three-digit amount, 100 to 999. Entry 89 is held only by the ordering
  // check and may be larger.
  EXPECT_GE(coins[88], 100);
  EXPECT_LT(coins[88], 1000);

  ASSERT_GE(run().Block_MaterialColor_List.size(), 6u);
  std::set<std::tuple<float, float, float>> distinct;
  for (const rt::Vec4& c : run().Block_MaterialColor_List) {
    // Written as two comparisons joined by "and", so a NaN component fails as well.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(c[i] >= 0.0f && c[i] <= 1.0f);
    EXPECT_EQ(c.a, 1.0f);
    // The set drops repeated colours, so equal sizes at the end mean no two entries match. Alpha
    // is left out of the key because each colour must have it at 1 anyway.
    distinct.insert({c.r, c.g, c.b});
  }
  EXPECT_EQ(distinct.size(), run().Block_MaterialColor_List.size());
}

// The smoke children the catalogue looks for, by level.
std::set<std::string> ExpectedSmoke(int level) {
  // Built once, on the first call, by a lambda run in place, and then shared by all later lookups.
  static const std::map<int, std::set<std::string>> smoke = [] {
    const std::set<std::string> four{"Smoke_Grey", "Smoke_Grey (1)", "Smoke_Grey (2)", "Smoke_Grey (3)"};
    std::map<int, std::set<std::string>> m;
    for (int l : {0, 1, 2, 8, 15, 16, 24, 27}) m[l] = four;
    for (int l : {9, 10, 11, 12}) m[l] = {"Smoke_Black"};
    for (int l : {23, 25, 26}) m[l] = {"Smoke_Grey (2)", "Smoke_Grey (3)"};
    m[50] = {"Smoke_Grey"};
    return m;
  }();
  auto it = smoke.find(level);
  // A level absent from the table expects no smoke at all: level 9 gives Smoke_Black, level 13 an
  // empty set. Uses find, so a lookup never adds an entry.
  return it == smoke.end() ? std::set<std::string>{} : it->second;
}

TEST_F(ContentTest, EveryCarModelBuildsABodyTheRunCanDrive) {
  const std::vector<rt::Template>& models = game.fishObject->LevelFishPrefab_List;
  ASSERT_EQ(models.size(), 89u);
  std::set<std::tuple<float, float, float>> paints;
  for (int level = 0; level < 89; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    rt::GameObject& car = scene->Instantiate(models[level]);
    EXPECT_EQ(car.tag, "Car");
    EXPECT_NE(car.GetComponent<GameCar>(), nullptr);
    rt::RigidBody* body = car.GetComponent<rt::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->mass(), 1.0f);

    // One collider, on the root, its bottom 0.6 below the origin; nothing else collides.
    const rt::BoxCollider* box = car.GetComponent<rt::BoxCollider>();
    ASSERT_NE(box, nullptr);
    int colliders = 0, meshes = 0;
    std::set<std::string> smoke;
    for (rt::GameObject* o : Tree(car)) {
      // Walks the component list instead of calling GetComponent, so two box colliders on the same
      // object count as two.
      for (const auto& c : o->components()) colliders += dynamic_cast<rt::BoxCollider*>(c.get()) != nullptr;
      if (o != &car) {
        EXPECT_EQ(o->GetComponent<rt::RigidBody>(), nullptr) << o->name();
      }
      if (auto* mesh = o->GetComponent<rt::MeshRenderer>()) {
        ++meshes;
        EXPECT_NE(mesh->material, nullptr) << o->name();
      }
      // A match at position 0 means the name starts with the prefix. Collecting whatever carries
      // it, not just the expected names, lets the set comparison below catch surplus smoke
      // children as well as missing ones.
      if (o->name().rfind("Smoke_", 0) == 0) {
        smoke.insert(o->name());
        const rt::ParticleSystem* ps = o->GetComponent<rt::ParticleSystem>();
        ASSERT_NE(ps, nullptr) << o->name();
        EXPECT_EQ(ps->kind, rt::ParticleSystem::Kind::Smoke);
        EXPECT_TRUE(ps->loop);
        EXPECT_NEAR(ps->color.r, ps->color.b, 0.05f) << "grey or black";
      }
    }
    EXPECT_EQ(colliders, 1);
    EXPECT_GE(meshes, 7) << "body, glass and four wheels at least";
    EXPECT_EQ(smoke, ExpectedSmoke(level));
    // Ties the root's height to the ground: with the road's top at y = 0, a car resting on this
    // collider has its origin at 0.6, the height the physics test expects. A box 1.2 high would
    // need its centre at y = 0.
    EXPECT_NEAR(box->center.y - box->size.y * 0.5f, -0.6f, 1e-4f);
    EXPECT_EQ(box->center.x, 0.0f);
    EXPECT_EQ(box->center.z, 0.0f);

    // Fair sizes: room in a bay between neighbours 21 apart, inside the road-side blocks.
    EXPECT_GE(box->size.z, 3.8f);
    EXPECT_LE(box->size.z, kLongestCar);
    EXPECT_GE(box->size.x, 1.6f);
    EXPECT_LE(box->size.x, kWidestCar);
    EXPECT_LE(box->size.z + kLongestCar, 21.0f - 4.0f);

    // The wheels stand on the ground line: the lowest mesh reaches 0.6 below the origin.
    const rt::GameObject* wheel = car.FindChild("Wheel_FL");
    ASSERT_NE(wheel, nullptr);
    // Takes the wheel's x scale as its diameter. A 0.7 wheel centred at -0.25 reaches down to
    // -0.6, level with the collider's bottom, so it neither floats above the road nor sinks into
    // it.
    EXPECT_NEAR(wheel->localPosition().y - wheel->localScale().x * 0.5f, -0.6f, 1e-4f);

    const rt::GameObject* paint = car.FindChild("Body");
    ASSERT_NE(paint, nullptr);
    const rt::Vec4 c = paint->GetComponent<rt::MeshRenderer>()->material->color;
    paints.insert({c.r, c.g, c.b});
    // Put away before the next model is built, so the 89 cars are not active together.
    car.SetActive(false);
  }
  EXPECT_EQ(paints.size(), 89u) << "every level's car has its own paint";
}

TEST_F(ContentTest, CopiesOfAModelShareItsMaterials) {
  const rt::Template& model = game.fishObject->LevelFishPrefab_List[40];
  rt::GameObject& a = scene->Instantiate(model);
  rt::GameObject& b = scene->Instantiate(model);
  rt::GameObject& other = scene->Instantiate(game.fishObject->LevelFishPrefab_List[41]);
  // Returns the material pointer itself, so the comparisons below are about identity, not equal
  // colours. Each named part must exist and have a mesh renderer, since both results are
  // dereferenced.
  const auto material = [](rt::GameObject& car, const char* part) {
    return car.FindChild(part)->GetComponent<rt::MeshRenderer>()->material;
  };
  for (const char* part : {"Body", "Cabin", "Wheel_FL", "Headlight_L"}) {
    EXPECT_EQ(material(a, part), material(b, part)) << part;
    EXPECT_NE(material(a, part), material(other, part)) << part;
  }
  EXPECT_NE(&a, &b);
  EXPECT_EQ(a.name(), "Car_40");
}

TEST_F(ContentTest, RoadPiecesAreAllRoadToACar) {
  const std::vector<rt::GameObject*>& lines = run().Load_Line_List;
  const std::vector<rt::GameObject*>& crossings = run().Load_Cross_List;
  ASSERT_GE(lines.size(), 5u);
  ASSERT_GE(crossings.size(), 2u);
  ASSERT_NE(run().BlockMaterial, nullptr);

  std::vector<rt::GameObject*> pieces = lines;
  pieces.insert(pieces.end(), crossings.begin(), crossings.end());
  for (rt::GameObject* piece : pieces) {
    SCOPED_TRACE(piece->name());
    EXPECT_EQ(piece->parent(), nullptr);
    EXPECT_FALSE(piece->activeSelf()) << "hidden until the run lays it";
    // Lines and crossings are merged into one list above, so the kind is recovered by looking the
    // pointer up among the lines.
    const bool isLine = std::find(lines.begin(), lines.end(), piece) != lines.end();
    bool surface = false, crossStreet = false;
    int blocks = 0;
    for (rt::GameObject* o : Tree(*piece)) {
      const rt::BoxCollider* c = o->GetComponent<rt::BoxCollider>();
      // Only objects a car can touch are judged here; parts without a box collider are passed
      // over.
      if (!c) continue;
      EXPECT_EQ(o->tag, "Load") << o->name();
      EXPECT_EQ(o->GetComponent<rt::RigidBody>(), nullptr) << o->name() << " is static";
      // The limits below are measured around zero, so they suit a piece standing at the origin.
      const Box b = WorldBox(*o, *c);
      // One single box must cover the road, at least 19 wide and 31.4 long, with its top at zero.
      // Several smaller boxes side by side would not count.
      if (std::abs(b.hi.y) < 1e-4f && b.lo.x <= -9.5f && b.hi.x >= 9.5f && b.lo.z <= -15.7f && b.hi.z >= 15.7f)
        surface = true;
      // A flat box lying wholly beyond the road's edge at 9.5. The small tolerance admits one that
      // starts exactly at the edge: x from 9.5 to 30 counts, -9.5 to 9.5 does not.
      if (std::abs(b.hi.y) < 1e-4f && (b.lo.x >= 9.5f - 1e-3f || b.hi.x <= -9.5f + 1e-3f)) crossStreet = true;
      // Anything rising more than 0.01 is treated as a block, so a raised collider in the driving
      // lanes fails the position check below.
      if (b.hi.y > 0.01f) {
        // A road-side block: the shared colour, outside the widest parked car.
        ++blocks;
        const rt::MeshRenderer* mesh = o->GetComponent<rt::MeshRenderer>();
        ASSERT_NE(mesh, nullptr) << o->name();
        EXPECT_EQ(mesh->material, run().BlockMaterial) << o->name();
        // The limit is 6.25 + 1.2 + 0.3 = 7.75. With the outer bound of 9.5 that follows, blocks
        // are left a strip 1.75 wide on each side.
        EXPECT_TRUE(b.lo.x >= kBayX + kWidestCar * 0.5f + 0.3f || b.hi.x <= -(kBayX + kWidestCar * 0.5f + 0.3f))
            << o->name() << " stands in the road";
        EXPECT_LE(std::max(std::abs(b.lo.x), std::abs(b.hi.x)), 9.5f + 1e-4f) << o->name() << " off the road";
        EXPECT_GE(b.lo.y, -1e-4f);
      }
    }
    EXPECT_TRUE(surface) << "a road surface with its top at y = 0";
    EXPECT_EQ(crossStreet, !isLine) << "a cross street only on crossings";
    EXPECT_GT(blocks, 1) << "blocks on both sides";
  }
}

TEST(RoadPieceCheck, TooFewPiecesFailLoudly) {
  content::RoadPieces pieces;
  std::vector<rt::GameObject*> five(5, nullptr), two(2, nullptr);
  // One line short, one crossing short, and nothing at all. Null pointers will do, as the cases
  // vary only the counts.
  const std::pair<std::size_t, std::size_t> cases[] = {{4, 2}, {5, 1}, {0, 0}};
  for (auto [lineCount, crossCount] : cases) {
    pieces.lines.assign(lineCount, nullptr);
    pieces.crossings.assign(crossCount, nullptr);
    EXPECT_THROW(content::CheckRoadPieces(pieces), std::logic_error) << lineCount << " + " << crossCount;
  }
  // Exactly five lines and two crossings is the smallest accepted set, which fixes the boundary
  // from the passing side.
  pieces.lines = five;
  pieces.crossings = two;
  EXPECT_NO_THROW(content::CheckRoadPieces(pieces));
}

// Real physics on a bare scene: a road piece and one car at a time, made dynamic.
class CarOnRoadTest : public ::testing::Test {
 protected:
  // Must stay declared before scene: members are initialised in this order, so the path exists
  // when the scene takes it, and the scene is destroyed before the directory.
  TempDir dir;
  rt::Scene scene{rt::SceneConfig{dir.path(), 3}};
};

TEST_F(CarOnRoadTest, DrivingCarsRestOnTheRoadAndParkedOnesDropOntoIt) {
  const content::RoadPieces road = content::BuildRoadPieces(scene, std::make_shared<rt::Material>());
  rt::GameObject& piece = *road.lines[0];
  piece.SetPosition({0.0f, 0.0f, 1000.0f});
  // Pieces are built hidden, so without this the cars would have no road to land on.
  piece.SetActive(true);
  struct Case {
    rt::Vec3 at;
    float yaw;  // degrees
  };
  // The driving car starts at its resting height of 0.6. The two parked ones start at 1.0 and fall
  // 0.4, facing the other way, at z 1010.5 on the right and 989.5 on the left.
  const Case cases[] = {{{0.0f, 0.6f, 1000.0f}, 0.0f}, {{kBayX, 1.0f, 1000.0f + kBayZ[2]}, 180.0f},
                        {{-kBayX, 1.0f, 1000.0f + kBayZ[0]}, 180.0f}};
  for (int level : {0, 12, 30, 47, 50, 88}) {
    for (const Case& k : cases) {
      SCOPED_TRACE("level " + std::to_string(level) + " at x " + std::to_string(k.at.x));
      rt::GameObject& car = scene.Instantiate(content::CarTemplate(level));
      car.SetPose(k.at, rt::EulerDeg(0.0f, k.yaw, 0.0f));
      // Car templates come kinematic, and such a body ignores gravity and contacts. Left that way,
      // a parked car would hang at 1.0.
      car.GetComponent<rt::RigidBody>()->SetKinematic(false);
      // 75 frames of 0.02 make 1.5 seconds. Under ordinary gravity a fall of 0.4 takes about 0.3,
      // leaving the rest for settling.
      for (int i = 0; i < 75; ++i) scene.Frame(0.02f);
      EXPECT_NEAR(car.position().y, 0.6f, 0.03f) << "resting on the road";
      EXPECT_NEAR(car.position().x, k.at.x, 0.05f) << "nothing pushed it sideways";
      EXPECT_NEAR(car.position().z, k.at.z, 0.05f);
      // Later levels use the same three places, so a car left active would be in the next one's
      // way.
      car.SetActive(false);
    }
  }
}

TEST_F(ContentTest, EffectsSoundsAndInterfaceAreWired) {
  MainCamera& r = run();
  // Every reference the run uses is set.
  const void* refs[] = {r.FishObject, r.Sound_Control, r.UI_Control, r.Game_Continue_Menu, r.GameCarCoin_Object,
                        r.mainCamera, r.UI_Camera, r.ArrowObject, r.CoinView, r.GetCoinValue_Object,
                        r.GetCoinValue_Text, r.GetCoinValue_Total_Text, r.GetCoinValue_Total_Object_Animation,
                        r.Explosion_Particle_System, r.SkidSmoke_Particle_Object, r.SkidSmoke_Particle_System,
                        r.SkidSmoke_Particle_front_Object, r.SkidSmoke_Particle_front_System, r.FPS_TEST_Text,
                        r.SpeedDownFrontImg, r.LineBlankFrontImg, r.SpeedDown_Text, r.LineBlank_Text,
                        game.fishObject->DataControl, game.fishObject->GameCarCountTxt,
                        game.fishObject->GameCarCountProgress};
  // The printed number is the position in the array above, counted from zero: 7 is ArrowObject.
  // Expecting rather than asserting reports all unset references in one run.
  for (std::size_t i = 0; i < std::size(refs); ++i) EXPECT_NE(refs[i], nullptr) << "reference " << i;
  EXPECT_EQ(r.FishObject, game.fishObject);
  EXPECT_EQ(r.Sound_Control, game.sound);
  EXPECT_EQ(r.Game_Continue_Menu, game.continueMenu);

  // Shown and hidden at start.
  EXPECT_FALSE(game.continueMenu->gameObject().activeSelf());
  EXPECT_FALSE(r.ArrowObject->activeSelf());
  EXPECT_FALSE(r.GetCoinValue_Object->activeSelf());
  EXPECT_FALSE(r.GameCarCoin_Object->gameObject().activeSelf());
  EXPECT_FALSE(r.FPS_TEST_Text->gameObject().activeSelf());
  // Checks the parents' flags too, because the view shows only if its whole chain is active. The
  // hidden objects above need just their own flag off.
  EXPECT_TRUE(r.CoinView->activeInHierarchy());

  // The road camera.
  EXPECT_NEAR(r.mainCamera->fieldOfView, 60.0f, 5.0f);
  EXPECT_GE(r.mainCamera->farClip, 400.0f);

  // Particles: kinds the renderer draws.
  EXPECT_EQ(r.SkidSmoke_Particle_System->kind, rt::ParticleSystem::Kind::Smoke);
  EXPECT_EQ(r.SkidSmoke_Particle_front_System->kind, rt::ParticleSystem::Kind::Smoke);
  EXPECT_EQ(r.Explosion_Particle_System->kind, rt::ParticleSystem::Kind::Explosion);
  const rt::Template* celebrations[] = {&game.fishObject->jumpParticle_Prefab_00, &game.fishObject->jumpParticle_Prefab_01,
                                        &game.fishObject->jumpParticle_Prefab_02};
  std::set<rt::ParticleSystem::Kind> kinds;
  for (const rt::Template* t : celebrations) {
    rt::GameObject& o = scene->Instantiate(*t);
    o.SetRotation(rt::EulerDeg(-90.0f, 0.0f, 0.0f));  // as the catalogue places it
    // Forward is +z without rotation, and pitching by -90 degrees about x turns it to +y. A prefab
    // that emits along its forward axis therefore sprays upwards once placed.
    const rt::Vec3 up = o.forward();
    EXPECT_NEAR(up.y, 1.0f, 1e-4f) << t->name << " emits upwards";
    kinds.insert(o.GetComponent<rt::ParticleSystem>()->kind);
  }
  // Comparing sets demands three different kinds but leaves open which prefab has which.
  EXPECT_EQ(kinds, (std::set<rt::ParticleSystem::Kind>{rt::ParticleSystem::Kind::Confetti,
                                                        rt::ParticleSystem::Kind::Fountain,
                                                        rt::ParticleSystem::Kind::Stars}));

  // The arrow points to +x at identity rotation.
  float tip = -1e9f, tail = 1e9f;
  for (rt::GameObject* part : r.ArrowObject->children()) {
    tip = std::max(tip, part->localPosition().x);
    tail = std::min(tail, part->localPosition().x);
  }
  EXPECT_GT(tip, 0.5f);
  EXPECT_LT(tail, tip);

  // The coin digits over the road.
  GameCarCoin_Object& digits = *r.GameCarCoin_Object;
  ASSERT_EQ(digits.NumSprite_List.size(), 10u);
  // The index is the digit itself, so the order of the sprites matters and not just their
  // presence.
  for (int d = 0; d < 10; ++d) EXPECT_EQ(digits.NumSprite_List[d]->name, "digit_" + std::to_string(d));
  ASSERT_EQ(digits.NumObject_List.size(), 3u);
  ASSERT_EQ(digits.NumSpriteRenderer_List.size(), 3u);
  // The two lists run in parallel: entry i of one must be the renderer on object i of the other.
  for (int place = 0; place < 3; ++place)
    EXPECT_EQ(&digits.NumSpriteRenderer_List[place]->gameObject(), digits.NumObject_List[place]);

  // The purse's three texts, the progress bar, the item covers.
  ASSERT_EQ(game.fishObject->FishCoinTextUIList.size(), 3u);
  for (rt::Text* t : game.fishObject->FishCoinTextUIList) EXPECT_NE(t, nullptr);
  EXPECT_EQ(game.fishObject->GameCarCountProgress->fill, rt::Image::Fill::Horizontal);
  EXPECT_EQ(r.SpeedDownFrontImg->fill, rt::Image::Fill::Radial);
  EXPECT_EQ(r.LineBlankFrontImg->fill, rt::Image::Fill::Radial);
  for (rt::Button* b : {game.speedDownButton, game.lineBlankButton}) {
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->gameObject().GetComponent<rt::Image>(), nullptr);
    EXPECT_NE(b->gameObject().GetComponent<rt::RectTransform>(), nullptr);
  }

  // Sounds: three sources under the sound object, eight distinct effect clips.
  Sound_Control& s = *game.sound;
  for (rt::AudioSource* src : {s.Music_Audio, s.CarSkid_Audio, s.Sound_Audio}) {
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->gameObject().parent(), &s.gameObject());
  }
  EXPECT_TRUE(s.Music_Audio->loop);
  ASSERT_NE(s.CarSkid_Audio->clip, nullptr);
  EXPECT_FALSE(s.CarSkid_Audio->loop);
  EXPECT_NEAR(s.CarSkid_Audio->clip->lengthSeconds, 1.5f, 0.3f);
  std::set<std::string> names;
  for (const auto& clip : {s.CarCrashSound_Clip, s.CarChirpSound_Clip, s.CarChirp2Sound_Clip, s.FishCreate_True_Clip,
                           s.EggCreate_Clip, s.NewFish_Clip, s.Button_Clip, s.LuckItemAppear_Clip}) {
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->lengthSeconds, 0.0f) << clip->name;
    // Eight different names show that no two effects share a clip. The skid clip sits on its own
    // source and is not among them.
    names.insert(clip->name);
  }
  EXPECT_EQ(names.size(), 8u);
  // Only these five names are pinned; the other three clips need just be distinct.
  for (const char* name : {"FishCreate_True", "EggCreate", "NewFish", "LuckItemAppear", "crash"})
    EXPECT_EQ(names.count(name), 1u) << name;
}

TEST_F(ContentTest, RewardMarkerCarriesItsPicturesAndTexts) {
  rt::GameObject& marker = scene->Instantiate(game.rewardMarker);
  const RewardItemValue* v = marker.GetComponent<RewardItemValue>();
  ASSERT_NE(v, nullptr);
  // A copy made from the template must still point at the one live catalogue object.
  EXPECT_EQ(v->FishObject, game.fishObject);
  ASSERT_NE(v->RewardItemValue_Image, nullptr);
  EXPECT_EQ(v->RewardItemValue_Image->parent(), &marker);
  EXPECT_NE(v->RewardItemValue_Image->GetComponent<rt::SpriteRenderer>(), nullptr);
  ASSERT_NE(v->ValueText, nullptr);
  ASSERT_NE(v->ValueText_Back, nullptr);
  EXPECT_NE(v->ValueText, v->ValueText_Back);
  std::set<std::string> icons;
  for (const auto& icon : {v->CoinManyImage, v->RubyManyImage, v->DiamondManyImage}) {
    ASSERT_NE(icon, nullptr);
    icons.insert(icon->name);
  }
  // Three distinct names show that no picture stands in for two kinds of reward.
  EXPECT_EQ(icons.size(), 3u);
}

}  // namespace
