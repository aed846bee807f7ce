/*
 * Turns a table of car rows, one per level, into templates that can build each car as a scene
 * object. A row passes through the proportions of its body style into a full model definition, and
 * CarModels keeps the finished definitions in one list. CarTemplate takes a definition from that
 * list, makes its materials once and packs both into a build function. Running that function
 * creates the car with its gameplay and physics components, then adds the visible pieces as
 * children. The level is the one index shared by rows, definitions, smoke choice and templates, so
 * the row order matters throughout.
 */
#include "content/CarModels.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "content/Effects.hpp"
#include "content/Meshes.hpp"
#include "content/Tables.hpp"
#include "platform/blob_shadow.hpp"
#include "platform/particles.hpp"
#include "platform/physics.hpp"
#include "platform/widgets.hpp"
#include "run/GameCar.hpp"

namespace content {
namespace {

// A car's blob shadow against its collider box: across, along.
constexpr float kShadowWidthScale = 1.7f, kShadowLengthScale = 1.3f;
// Only the shadow's rest height uses this, so it has to follow the height at which the run parks
// its cars; it does not move a car by itself.
constexpr float kParkedLift = 0.4f;  // a parked car's origin over a driving one's, world units

using Shape = rt::MeshRenderer::Shape;

// The proportions of each body style, applied to the default before a level's own values.
CarModelDef StyleModel(CarStyle style) {
  // Starts from the defaults so that fields no style touches, such as the glass colour of a sedan,
  // still hold a value.
  CarModelDef d = DefaultCarModel();
  d.style = style;
  // cabinLength and cabinOffset are shares of the car's length and cabinHeight a share of its
  // height, while clearance and wheelRadius are world units. Hatchback at length 4.05 gives a
  // cabin 0.52 * 4.05 = 2.106 long, centred 0.405 behind the middle.
  struct P { float cabinLength, cabinHeight, cabinOffset, clearance, wheelRadius; };
  // Zeroed, because a style without a case below falls through with no cabin and wheels of radius
  // 0. A new style needs its own case.
  P p{};
  switch (style) {
    case CarStyle::Sedan:     p = {0.46f, 0.40f, -0.04f, 0.18f, 0.34f}; break;
    case CarStyle::Hatchback: p = {0.52f, 0.42f, -0.10f, 0.16f, 0.32f}; break;
    case CarStyle::Coupe:     p = {0.40f, 0.38f, -0.06f, 0.15f, 0.34f}; break;
    case CarStyle::Wagon:     p = {0.62f, 0.40f, -0.12f, 0.18f, 0.34f}; break;
    case CarStyle::Van:       p = {0.78f, 0.42f, -0.07f, 0.20f, 0.36f}; break;
    // The positive offset moves the cab forward: it covers -0.02 to 0.30 of the length, measured
    // from the middle, and leaves the rest of the tail for the open bed.
    case CarStyle::Pickup:    p = {0.32f, 0.40f, 0.14f, 0.30f, 0.42f}; break;
    case CarStyle::Suv:       p = {0.60f, 0.38f, -0.08f, 0.30f, 0.42f}; break;
    case CarStyle::Sports:    p = {0.36f, 0.38f, -0.10f, 0.12f, 0.33f}; break;
    case CarStyle::Bus:       p = {0.94f, 0.34f, 0.00f, 0.30f, 0.48f}; break;
    // BuildBody sets a truck's cab flush with the front and does not read this offset. The 0.38
    // agrees with that place: 0.5 - 0.24 / 2.
    case CarStyle::Truck:     p = {0.24f, 0.30f, 0.38f, 0.32f, 0.48f}; break;
  }
  d.cabinLength = p.cabinLength;
  d.cabinHeight = p.cabinHeight;
  d.cabinOffset = p.cabinOffset;
  d.clearance = p.clearance;
  d.wheelRadius = p.wheelRadius;
  // Tinted glass on the sporty styles, clear on the working ones.
  if (style == CarStyle::Sports || style == CarStyle::Coupe) d.cabin = Rgb(0x10161E);
  if (style == CarStyle::Bus || style == CarStyle::Van) d.cabin = Rgb(0x34495A);
  return d;
}

// The rows fill these members by position, so a reordered or inserted member changes the meaning
// of every row. Too many rows fail to compile, but too few leave zeroed cars at the end of the
// table.
struct Row {
  CarStyle style;
  float length, width, height;
  // Packed colours, unpacked by Rgb when CarModels builds the definitions. The glass colour is not
  // here; it comes from the style.
  std::uint32_t body, trim;
  bool spoiler;
  // A bit mask of the feature flags, joined with | and tested one by one in BuildBody. The spoiler
  // is a separate bool, not a bit.
  unsigned features;
};

using S = CarStyle;
// One row a level. The first stages are small, plain, faded cars (some smoking); the middle
// brings vans, pickups, taxis and emergency cars; the last are loud sports cars, buses and
// trucks in saturated colours with stripes and lights. Lengths 4.05..6.5 (two cars'
// half-lengths always add up to more than 4, so a turn ending less than 4 along the road
// from a parked car meets it), widths 1.7..2.4.
constexpr Row kRows[kCarLevels] = {
    /*  0 */ {S::Hatchback, 4.05f, 1.70f, 1.45f, 0xC9B79C, 0x8A8A8A, false, 0},
    /*  1 */ {S::Sedan, 4.20f, 1.75f, 1.40f, 0xA8C3A0, 0x8A8A8A, false, 0},
    /*  2 */ {S::Hatchback, 4.10f, 1.72f, 1.48f, 0x8DA9C4, 0x7A7A7A, false, 0},
    /*  3 */ {S::Sedan, 4.30f, 1.76f, 1.40f, 0xE8DDB5, 0x9A9A9A, false, 0},
    /*  4 */ {S::Hatchback, 4.10f, 1.74f, 1.46f, 0xD98880, 0x707070, false, 0},
    /*  5 */ {S::Coupe, 4.20f, 1.76f, 1.30f, 0x5FA8A0, 0x606060, false, 0},
    /*  6 */ {S::Wagon, 4.50f, 1.78f, 1.46f, 0x8B6B4A, 0xB0B0B0, false, 0},
    /*  7 */ {S::Sedan, 4.40f, 1.78f, 1.40f, 0xB8BCC2, 0x505050, false, 0},
    /*  8 */ {S::Van, 4.60f, 1.85f, 1.95f, 0x8E8C5A, 0x606060, false, 0},
    /*  9 */ {S::Pickup, 4.90f, 1.85f, 1.75f, 0xA0522D, 0x404040, false, 0},
    /* 10 */ {S::Pickup, 5.00f, 1.88f, 1.78f, 0x2F5D3A, 0x404040, false, kBullBar},
    /* 11 */ {S::Van, 4.80f, 1.88f, 2.00f, 0x6E7F99, 0x3A3A3A, false, kRoofRack},
    /* 12 */ {S::Truck, 5.60f, 2.10f, 2.70f, 0x7A7D80, 0xC8A040, false, kExhaustStack},
    /* 13 */ {S::Hatchback, 4.10f, 1.74f, 1.46f, 0xF2D04A, 0x505050, false, 0},
    /* 14 */ {S::Sedan, 4.50f, 1.80f, 1.42f, 0x2B3F6B, 0xC0C0C0, false, 0},
    /* 15 */ {S::Wagon, 4.60f, 1.80f, 1.48f, 0xC9A545, 0x6A6A6A, false, 0},
    /* 16 */ {S::Van, 4.70f, 1.86f, 1.98f, 0xA9CBE0, 0xFFFFFF, false, 0},
    /* 17 */ {S::Coupe, 4.30f, 1.80f, 1.28f, 0xC62828, 0xFFFFFF, false, kStripe},
    /* 18 */ {S::Suv, 4.60f, 1.88f, 1.80f, 0xF0F0F0, 0x404040, false, 0},
    /* 19 */ {S::Sedan, 4.50f, 1.80f, 1.42f, 0xFFC72C, 0x202020, false, kRoofSign},
    /* 20 */ {S::Hatchback, 4.15f, 1.76f, 1.48f, 0x9ACD32, 0x303030, false, 0},
    /* 21 */ {S::Pickup, 5.10f, 1.90f, 1.80f, 0xE67E22, 0x303030, false, kRoofRack},
    /* 22 */ {S::Sedan, 4.60f, 1.82f, 1.44f, 0xF5F5F5, 0x1A1A1A, false, kRoofLight | kSideStripe},
    /* 23 */ {S::Van, 4.90f, 1.90f, 2.05f, 0xB56576, 0xE0E0E0, false, 0},
    /* 24 */ {S::Sedan, 4.40f, 1.78f, 1.40f, 0x6B8E23, 0x909090, false, 0},
    /* 25 */ {S::Pickup, 5.00f, 1.88f, 1.78f, 0x8C6D46, 0x404040, false, kBullBar},
    /* 26 */ {S::Truck, 5.80f, 2.15f, 2.80f, 0x3C6E71, 0xE0E0E0, false, kExhaustStack},
    /* 27 */ {S::Wagon, 4.70f, 1.80f, 1.50f, 0x9C7A54, 0xE8D8B0, false, kRoofRack},
    /* 28 */ {S::Coupe, 4.30f, 1.80f, 1.28f, 0x1E88E5, 0xFFFFFF, false, kTwinStripe},
    /* 29 */ {S::Suv, 4.70f, 1.90f, 1.82f, 0x37474F, 0xFF7043, false, kRoofRack},
    /* 30 */ {S::Sports, 4.30f, 1.88f, 1.15f, 0xD32F2F, 0x111111, true, 0},
    /* 31 */ {S::Hatchback, 4.15f, 1.76f, 1.48f, 0xFF8A65, 0xFFFFFF, false, kStripe},
    /* 32 */ {S::Sedan, 4.70f, 1.84f, 1.42f, 0x4A148C, 0xD4AF37, false, 0},
    /* 33 */ {S::Van, 5.00f, 1.92f, 2.10f, 0xFFFFFF, 0xE53935, false, kSideStripe | kRoofLight},
    /* 34 */ {S::Pickup, 5.20f, 1.95f, 1.82f, 0x1565C0, 0xFFFFFF, false, kTwinStripe},
    /* 35 */ {S::Sports, 4.40f, 1.90f, 1.14f, 0xFFEB3B, 0x111111, true, kStripe},
    /* 36 */ {S::Suv, 4.80f, 1.95f, 1.85f, 0x2E7D32, 0xFFD54F, false, kBullBar | kRoofRack},
    /* 37 */ {S::Wagon, 4.80f, 1.82f, 1.50f, 0x00897B, 0xFFFFFF, false, kSideStripe},
    /* 38 */ {S::Coupe, 4.40f, 1.82f, 1.26f, 0xFF6F00, 0x000000, true, kTwinStripe},
    /* 39 */ {S::Truck, 6.00f, 2.20f, 2.85f, 0xECEFF1, 0x0D47A1, false, kSideStripe},
    /* 40 */ {S::Sedan, 4.80f, 1.85f, 1.42f, 0x1B1B1B, 0xD4AF37, false, kSideStripe},
    /* 41 */ {S::Hatchback, 4.10f, 1.78f, 1.50f, 0xE91E63, 0xFFFFFF, false, kTwinStripe},
    /* 42 */ {S::Sports, 4.40f, 1.92f, 1.12f, 0x00BCD4, 0x111111, true, kSideStripe},
    /* 43 */ {S::Van, 5.10f, 1.95f, 2.15f, 0xFFCDD2, 0x8D6E63, false, kRoofSign},
    /* 44 */ {S::Pickup, 5.30f, 2.00f, 1.85f, 0x212121, 0xFF1744, false, kBullBar | kBeacon},
    /* 45 */ {S::Suv, 4.80f, 1.95f, 1.85f, 0x795548, 0xFFB300, false, kRoofRack | kSideStripe},
    /* 46 */ {S::Coupe, 4.50f, 1.84f, 1.25f, 0x76FF03, 0x111111, true, kStripe},
    /* 47 */ {S::Bus, 6.20f, 2.30f, 2.80f, 0xFFB300, 0x111111, false, 0},
    /* 48 */ {S::Sedan, 4.90f, 1.86f, 1.44f, 0x8E24AA, 0xFFFFFF, false, kStripe},
    /* 49 */ {S::Sports, 4.50f, 1.94f, 1.12f, 0xF44336, 0xFFFFFF, true, kTwinStripe},
    /* 50 */ {S::Truck, 6.00f, 2.25f, 2.90f, 0x5D4037, 0xFFC107, false, kExhaustStack},
    /* 51 */ {S::Wagon, 4.90f, 1.84f, 1.52f, 0x3949AB, 0xFFFFFF, false, kRoofRack | kSideStripe},
    /* 52 */ {S::Suv, 4.90f, 2.00f, 1.88f, 0xFF5722, 0x212121, false, kBullBar | kBeacon},
    /* 53 */ {S::Van, 5.20f, 2.00f, 2.20f, 0x43A047, 0xFFFFFF, false, kRoofRack | kStripe},
    /* 54 */ {S::Hatchback, 4.10f, 1.80f, 1.50f, 0x18FFFF, 0x212121, true, 0},
    /* 55 */ {S::Pickup, 5.40f, 2.05f, 1.90f, 0xD50000, 0xFFFFFF, false, kRoofLight | kBullBar},
    /* 56 */ {S::Coupe, 4.60f, 1.86f, 1.24f, 0xFFD600, 0x000000, true, kTwinStripe},
    /* 57 */ {S::Sports, 4.60f, 1.96f, 1.10f, 0x651FFF, 0x00E5FF, true, kSideStripe},
    /* 58 */ {S::Sedan, 5.00f, 1.88f, 1.44f, 0x006064, 0xFFAB00, false, kRoofSign | kSideStripe},
    /* 59 */ {S::Bus, 6.30f, 2.35f, 2.90f, 0x1976D2, 0xFFFFFF, false, kSideStripe},
    /* 60 */ {S::Suv, 5.00f, 2.05f, 1.90f, 0xFAFAFA, 0xE53935, false, kRoofLight | kBullBar | kSideStripe},
    /* 61 */ {S::Truck, 6.20f, 2.30f, 2.95f, 0xE53935, 0xFFFFFF, false, kRoofLight | kExhaustStack},
    /* 62 */ {S::Sports, 4.60f, 1.98f, 1.10f, 0xFF4081, 0xFFFFFF, true, kTwinStripe},
    /* 63 */ {S::Van, 5.30f, 2.05f, 2.25f, 0xFF9800, 0x263238, false, kBeacon | kRoofRack},
    /* 64 */ {S::Coupe, 4.70f, 1.88f, 1.24f, 0x00E676, 0x000000, true, kSideStripe},
    /* 65 */ {S::Pickup, 5.50f, 2.10f, 1.95f, 0x1A237E, 0xFFEA00, false, kBullBar | kTwinStripe | kBeacon},
    /* 66 */ {S::Wagon, 5.00f, 1.86f, 1.52f, 0xD500F9, 0xFFFFFF, false, kRoofRack | kTwinStripe},
    /* 67 */ {S::Suv, 5.10f, 2.10f, 1.95f, 0x263238, 0x76FF03, false, kBullBar | kRoofRack | kSideStripe},
    /* 68 */ {S::Sports, 4.70f, 2.00f, 1.08f, 0xFFFF00, 0x000000, true, kStripe | kSideStripe},
    /* 69 */ {S::Bus, 6.40f, 2.35f, 3.00f, 0xB71C1C, 0xFFEB3B, false, kSideStripe},
    /* 70 */ {S::Sedan, 5.10f, 1.90f, 1.44f, 0x0D47A1, 0xFFFFFF, false, kRoofLight | kTwinStripe},
    /* 71 */ {S::Truck, 6.30f, 2.35f, 3.00f, 0x00ACC1, 0xFFFFFF, false, kTwinStripe | kExhaustStack},
    /* 72 */ {S::Coupe, 4.80f, 1.90f, 1.22f, 0xFF1744, 0xFFD600, true, kTwinStripe | kSideStripe},
    /* 73 */ {S::Van, 5.40f, 2.10f, 2.30f, 0x7C4DFF, 0xFFFFFF, false, kRoofSign | kSideStripe},
    /* 74 */ {S::Sports, 4.80f, 2.02f, 1.08f, 0x00E5FF, 0xFF00FF, true, kTwinStripe},
    /* 75 */ {S::Pickup, 5.60f, 2.15f, 2.00f, 0xFF6D00, 0x000000, false, kBullBar | kRoofLight | kStripe},
    /* 76 */ {S::Suv, 5.20f, 2.15f, 2.00f, 0xFDD835, 0x000000, false, kBullBar | kBeacon | kRoofRack | kSideStripe},
    /* 77 */ {S::Bus, 6.50f, 2.40f, 3.00f, 0x388E3C, 0xFFFFFF, false, kTwinStripe | kRoofSign},
    /* 78 */ {S::Sports, 4.90f, 2.04f, 1.06f, 0xF50057, 0x00E5FF, true, kStripe | kSideStripe},
    /* 79 */ {S::Truck, 6.40f, 2.40f, 3.05f, 0xFFC400, 0x212121, false, kBeacon | kExhaustStack | kSideStripe},
    /* 80 */ {S::Coupe, 4.90f, 1.92f, 1.22f, 0xAEEA00, 0x6200EA, true, kTwinStripe | kSideStripe},
    /* 81 */ {S::Van, 5.50f, 2.15f, 2.35f, 0xFF3D00, 0xFFFFFF, false, kRoofLight | kSideStripe | kStripe},
    /* 82 */ {S::Sports, 5.00f, 2.06f, 1.05f, 0x6200EA, 0xFFEA00, true, kTwinStripe | kSideStripe},
    /* 83 */ {S::Suv, 5.30f, 2.20f, 2.05f, 0x00C853, 0x000000, false, kBullBar | kRoofLight | kRoofRack | kTwinStripe},
    /* 84 */ {S::Bus, 6.50f, 2.40f, 3.10f, 0xAA00FF, 0xFFEA00, false, kSideStripe | kTwinStripe | kBeacon},
    /* 85 */ {S::Truck, 6.50f, 2.40f, 3.10f, 0x2979FF, 0xFFEA00, false, kRoofLight | kExhaustStack | kTwinStripe},
    /* 86 */ {S::Sports, 5.10f, 2.10f, 1.05f, 0xFFAB00, 0x000000, true, kStripe | kSideStripe},
    /* 87 */ {S::Sports, 5.20f, 2.15f, 1.04f, 0xFF0033, 0xFFFFFF, true, kTwinStripe | kSideStripe},
    /* 88 */ {S::Sports, 5.40f, 2.20f, 1.04f, 0xFFD700, 0x000000, true, kTwinStripe | kSideStripe | kRoofLight},
};

// The materials of one model, shared by every copy of it.
struct CarPaint {
  std::shared_ptr<rt::Material> body, glass, trim, tyre, hub, headlight, taillight, red, blue, amber, sign;
};

// Only body, glass and trim differ between models. The set is made whole even when a car has no
// beacon or sign, so BuildBody can use each entry without a null check.
CarPaint MakePaint(const CarModelDef& d) {
  CarPaint p;
  p.body = MakeMaterial(d.body);
  p.glass = MakeMaterial(d.cabin);
  p.trim = MakeMaterial(d.trim);
  p.tyre = MakeMaterial(Rgb(0x1C1C1E));
  p.hub = MakeMaterial(Rgb(0xB8BEC6));
  // Lamps glow: unlit, so they read at any camera angle.
  p.headlight = MakeMaterial(Rgb(0xFFF6D0), false);
  p.taillight = MakeMaterial(Rgb(0xE0201E), false);
  p.red = MakeMaterial(Rgb(0xFF2A2A), false);
  p.blue = MakeMaterial(Rgb(0x2A6BFF), false);
  p.amber = MakeMaterial(Rgb(0xFFA000), false);
  p.sign = MakeMaterial(Rgb(0xFFF9E6), false);
  return p;
}

// The emitter gets a child object of its own, placed in the car's local space. The video screen
// switches off objects that carry a particle system on its display copies, and this way the car
// itself is not the object switched off.
void AddSmoke(rt::Scene& scene, rt::GameObject& car, const char* name, rt::Vec3 at, bool black) {
  rt::GameObject& o = scene.CreateObject(name, &car);
  o.SetLocalPosition(at);
  auto& ps = o.AddComponent<rt::ParticleSystem>();
  ps.kind = rt::ParticleSystem::Kind::Smoke;
  ps.loop = true;
  ps.duration = 1.0f;
  // Lifetime times rate gives the puffs alive at once: 1.4 * 14, about 20, for black smoke and 1.1
  // * 10 = 11 for grey. A car with four grey emitters therefore carries about 44.
  ps.lifetime = black ? 1.4f : 1.1f;  // seconds
  ps.color = black ? rt::Vec4{0.08f, 0.08f, 0.09f, 0.75f} : rt::Vec4{0.62f, 0.62f, 0.64f, 0.55f};
  ps.size = black ? 0.45f : 0.35f;  // world units
  ps.rate = black ? 14.0f : 10.0f;  // puffs per second
  ps.speed = 0.8f;                  // world units per second
  o.AddComponent<PlayOnStart>();
}

// Builds the visual children of `car` for model `d`.
void BuildBody(rt::Scene& scene, rt::GameObject& car, const CarModelDef& d, const CarPaint& p) {
  // In the car's space x runs across with the left side negative, y is up and z runs along the car
  // with the front positive. The origin is midway along the length.
  const float L = d.length, W = d.width, H = d.height;
  const float floorY = kCarBottom, topY = kCarBottom + H;
  // The clearance lifts the body's underside off the road, while the height is still counted from
  // the wheels' bottoms, so more clearance makes a thinner body and not a taller car.
  const float bodyBottom = floorY + d.clearance;
  const bool truck = d.style == CarStyle::Truck;
  const float front = L * 0.5f, rear = -L * 0.5f;

  // Wheels: cylinders turned so their axis runs across the car, bottoms on the road.
  const rt::Quat axle = rt::EulerDeg(0.0f, 0.0f, 90.0f);
  // The wider tyre starts strictly above 2.15, so the cars that are exactly 2.15 wide keep the
  // 0.28 one.
  const float r = d.wheelRadius, tyreWidth = W > 2.15f ? 0.34f : 0.28f;
  // Puts the tyre's outer face 0.02 inside the body's side. At width 1.70 the wheel's centre is at
  // 0.85 - 0.14 - 0.02 = 0.69 and its outer face at 0.83.
  const float wheelX = W * 0.5f - tyreWidth * 0.5f - 0.02f;
  // The distance from each end to its axle. The 0.65 floor matters only below a length of about
  // 3.82, shorter than the table's shortest car, so 17 % of the length decides for the present
  // rows.
  const float inset = std::max(0.65f, L * 0.17f);
  struct Axle { const char* left; const char* right; float z; };
  std::vector<Axle> axles = {{"Wheel_FL", "Wheel_FR", front - inset}, {"Wheel_RL", "Wheel_RR", rear + inset}};
  // The extra axle sits ahead of the rear one by 2.2 radii. Two wheels need 2 radii to clear each
  // other, so at radius 0.48 the spacing is 1.056 and the gap 0.096.
  if (truck || d.style == CarStyle::Bus) axles.push_back({"Wheel_RL2", "Wheel_RR2", rear + inset + 2.2f * r});
  for (const Axle& a : axles) {
    for (float side : {-1.0f, 1.0f}) {
      rt::GameObject& wheel = AddMesh(scene, car, side < 0 ? a.left : a.right, Shape::Cylinder,
                                      {side * wheelX, floorY + r, a.z}, {2 * r, tyreWidth, 2 * r}, p.tyre, axle);
      // The hub is a child of the wheel, so its numbers are shares of the tyre's size. The axle
      // turn points the wheel's own +y to the car's left, hence the minus sign. Centred at 0.52
      // and 0.04 thick, it covers 0.50 to 0.54 and stands just proud of the tyre's face.
      AddMesh(scene, wheel, "Hub", Shape::Cylinder, {0.0f, -side * 0.52f, 0.0f}, {0.55f, 0.04f, 0.55f}, p.hub);  // outer face
    }
  }

  // Lower body, the glass house and its roof. A truck's cab sits at the front with its cargo
  // box behind it.
  float beltY = topY - d.cabinHeight * H;
  // For level 0, 4.05 long, the house is 2.106 long at z -0.405, so it spans -1.458 to 0.648 on a
  // body reaching 2.025 each way. A truck overwrites houseZ and roofY below.
  float houseLength = d.cabinLength * L, houseZ = d.cabinOffset * L, roofY = topY;
  if (truck) {
    // The side stripe further down repeats this 0.45 to find the cargo box's lower edge, so the
    // two have to change together.
    const float chassisTop = bodyBottom + 0.45f;
    AddBox(scene, car, "Chassis", {0, (bodyBottom + chassisTop) * 0.5f, 0}, {W * 0.9f, chassisTop - bodyBottom, L}, p.tyre);
    // The cab is lower than the cargo box, which reaches the full height. At height 2.70 the cab's
    // roof is 2.106 above the wheels' bottoms and its belt is 0.81 lower, at 1.296.
    const float cabTop = floorY + H * 0.78f;
    houseZ = front - houseLength * 0.5f;
    beltY = cabTop - d.cabinHeight * H;
    // From here on beltY and roofY describe the cab, and the roof, stripes, roof items and stacks
    // follow them. Only topY still marks the top of the whole truck.
    roofY = cabTop;
    AddBox(scene, car, "Body", {0, (chassisTop + beltY) * 0.5f, houseZ}, {W, beltY - chassisTop, houseLength}, p.body);
    // Leaves a 0.12 slot between cab and cargo, where the exhaust stacks go. At length 5.60 the
    // cab is 1.344 long, so the box runs from 1.336 back to -2.80.
    const float cargoFront = front - houseLength - 0.12f;
    AddBox(scene, car, "Cargo", {0, (chassisTop + topY) * 0.5f, (rear + cargoFront) * 0.5f},
           {W, topY - chassisTop, cargoFront - rear}, p.trim);
  } else {
    AddBox(scene, car, "Body", {0, (bodyBottom + beltY) * 0.5f, 0}, {W, beltY - bodyBottom, L}, p.body);
  }
  // The roof is cut out of the house's height and not added to it, so the car keeps its height.
  // The 20 % limit protects low cabins: level 0 has 0.609 of cabin and gets the full 0.1, while a
  // sports car 1.04 high has 0.395 and gets about 0.079.
  const float roofThickness = std::min(0.1f, (roofY - beltY) * 0.2f);
  AddBox(scene, car, "Cabin", {0, (beltY + roofY - roofThickness) * 0.5f, houseZ},
         {W * 0.9f, roofY - roofThickness - beltY, houseLength}, p.glass);
  AddBox(scene, car, "Roof", {0, roofY - roofThickness * 0.5f, houseZ}, {W * 0.92f, roofThickness, houseLength * 0.98f},
         p.body);

  if (d.style == CarStyle::Pickup) {
    // The open bed behind the cab: a dark floor walled by the body colour.
    const float bedFront = houseZ - houseLength * 0.5f - 0.08f, bedRear = rear + 0.06f;
    // At length 4.90 the cab ends at -0.098, the bed runs from -0.178 to -2.39, and bedL is 2.212.
    const float bedZ = (bedFront + bedRear) * 0.5f, bedL = bedFront - bedRear;
    // The body below is a solid box up to the belt, so the bed is a thin dark sheet lying on it,
    // and the walls rising 0.28 make it look open. The 0.16 taken from the width is the room for
    // two walls of 0.08.
    AddBox(scene, car, "Bed", {0, beltY + 0.005f, bedZ}, {W - 0.16f, 0.01f, bedL}, p.tyre);
    for (float side : {-1.0f, 1.0f})
      AddBox(scene, car, side < 0 ? "BedWall_L" : "BedWall_R", {side * (W * 0.5f - 0.04f), beltY + 0.14f, bedZ},
             {0.08f, 0.28f, bedL}, p.body);
    AddBox(scene, car, "Tailgate", {0, beltY + 0.14f, rear + 0.04f}, {W, 0.28f, 0.08f}, p.body);
  }

  // Bumpers and lamps.
  const float lampY = truck ? bodyBottom + 0.75f : bodyBottom + (beltY - bodyBottom) * 0.62f;
  // Bumpers end 0.02 beyond the body and the lamps 0.04, so their faces do not share a plane with
  // it and flicker. The collider stops at the body's length, so these overhangs are for the eye
  // only.
  AddBox(scene, car, "Bumper_Front", {0, bodyBottom + 0.08f, front - 0.05f}, {W * 0.98f, 0.18f, 0.14f}, p.trim);
  AddBox(scene, car, "Bumper_Rear", {0, bodyBottom + 0.08f, rear + 0.05f}, {W * 0.98f, 0.18f, 0.14f}, p.trim);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (W * 0.5f - 0.3f);
    AddBox(scene, car, side < 0 ? "Headlight_L" : "Headlight_R", {x, lampY, front + 0.01f}, {0.36f, 0.14f, 0.06f}, p.headlight);
    AddBox(scene, car, side < 0 ? "Taillight_L" : "Taillight_R", {x, lampY, rear - 0.01f}, {0.32f, 0.14f, 0.06f}, p.taillight);
  }

  // Extras.
  const float bonnetY = beltY + 0.006f;
  if (d.spoiler) {
    // The posts reach 0.22 above the belt and the wing's underside is at 0.215, a small overlap
    // that leaves no gap between them.
    const float wingY = beltY + 0.24f, wingZ = rear + 0.28f;
    AddBox(scene, car, "Spoiler", {0, wingY, wingZ}, {W * 0.92f, 0.05f, 0.36f}, p.trim);
    for (float side : {-1.0f, 1.0f})
      AddBox(scene, car, side < 0 ? "SpoilerPost_L" : "SpoilerPost_R", {side * W * 0.3f, beltY + 0.11f, wingZ},
             {0.06f, 0.22f, 0.12f}, p.trim);
  }
  // Lays one strip along the body at belt height and another on the roof, each raised by half its
  // 0.012 thickness so that it rests on the surface. A truck gets just the roof strip, since its
  // belt is the cab's and a full-length strip would run into the cargo box.
  auto stripe = [&](const char* name, float x, float width) {
    if (!truck) AddBox(scene, car, name, {x, bonnetY, 0}, {width, 0.012f, L * 0.98f}, p.trim);
    AddBox(scene, car, std::string(name) + "_Roof", {x, roofY + 0.006f, houseZ}, {width, 0.012f, houseLength * 0.96f}, p.trim);
  };
  if (d.features & kStripe) stripe("Stripe", 0.0f, 0.34f);
  // The pair covers 0.15 to 0.33 on each side, while the single stripe reaches 0.17. The two flags
  // together would overlap in one plane; no row sets both.
  if (d.features & kTwinStripe) {
    stripe("Stripe_L", -0.24f, 0.18f);
    stripe("Stripe_R", 0.24f, 0.18f);
  }
  if (d.features & kSideStripe) {
    // A truck wears the stripe halfway up its cargo box, other cars at 45 % of the body's side.
    const float y = truck ? (bodyBottom + 0.45f + topY) * 0.5f : bodyBottom + (beltY - bodyBottom) * 0.45f;
    const float zc = truck ? (rear + front - houseLength) * 0.5f : 0.0f;
    // For a truck of length 6.00 the cab takes 1.44, so the stripe is 4.104 long around z -0.72.
    // That is -2.772 to 1.332, inside a box that runs from -3.00 to 1.44.
    const float len = truck ? (L - houseLength) * 0.9f : L * 0.9f;
    for (float side : {-1.0f, 1.0f})
      AddBox(scene, car, side < 0 ? "SideStripe_L" : "SideStripe_R", {side * (W * 0.5f + 0.006f), y, zc},
             {0.012f, 0.14f, len}, p.trim);
  }
  // Roof-top items stand on the glass house's roof (a truck's cab roof).
  const float onRoof = roofY;
  if (d.features & kRoofLight) {
    AddBox(scene, car, "RoofLight", {0, onRoof + 0.05f, houseZ}, {W * 0.62f, 0.1f, 0.3f}, p.trim);
    // The lamps start 0.085 above the roof and the base ends at 0.1, so they sit slightly sunk in
    // it with no gap.
    AddBox(scene, car, "RoofLight_Red", {-W * 0.17f, onRoof + 0.13f, houseZ}, {W * 0.26f, 0.09f, 0.26f}, p.red);
    AddBox(scene, car, "RoofLight_Blue", {W * 0.17f, onRoof + 0.13f, houseZ}, {W * 0.26f, 0.09f, 0.26f}, p.blue);
  }
  if (d.features & kBeacon)
    AddMesh(scene, car, "Beacon", Shape::Cylinder, {0, onRoof + 0.1f, houseZ + houseLength * 0.3f}, {0.26f, 0.2f, 0.26f}, p.amber);
  // The sign takes the same spot as the roof light, the middle of the house, so a row should ask
  // for one or the other, as the present ones do.
  if (d.features & kRoofSign)
    AddBox(scene, car, "RoofSign", {0, onRoof + 0.13f, houseZ}, {0.72f, 0.26f, 0.34f}, p.sign);
  if (d.features & kRoofRack) {
    for (float side : {-1.0f, 1.0f})
      AddBox(scene, car, side < 0 ? "RoofRail_L" : "RoofRail_R", {side * W * 0.38f, onRoof + 0.05f, houseZ},
             {0.06f, 0.1f, houseLength * 0.9f}, p.trim);
    for (float f : {-0.3f, 0.3f})
      AddBox(scene, car, f < 0 ? "RoofBar_Rear" : "RoofBar_Front", {0, onRoof + 0.1f, houseZ + f * houseLength},
             {W * 0.8f, 0.05f, 0.06f}, p.trim);
  }
  if (d.features & kBullBar)
    AddBox(scene, car, "BullBar", {0, bodyBottom + 0.35f, front - 0.02f}, {W * 0.78f, 0.55f, 0.07f}, p.trim);
  // Declared outside the block because the chimney smoke below needs them. The zeros are not used
  // as a position: without stacks that smoke falls back to the tail pipe.
  float stackTop = 0.0f, stackZ = 0.0f;
  if (d.features & kExhaustStack) {
    // The middle of the slot behind a truck's cab. The place makes sense only with the cab at the
    // front, and in the table only trucks carry this flag.
    stackZ = front - houseLength - 0.06f;
    const float stackBottom = beltY - 0.4f;
    // At height 2.70 the cab's roof is at 2.106, so the stacks end at 2.556, still under the cargo
    // box's top.
    stackTop = roofY + 0.45f;
    for (float side : {-1.0f, 1.0f})
      AddMesh(scene, car, side < 0 ? "Stack_L" : "Stack_R", Shape::Cylinder,
              {side * (W * 0.5f - 0.14f), (stackBottom + stackTop) * 0.5f, stackZ}, {0.16f, stackTop - stackBottom, 0.16f},
              p.hub);
  }

  // Smoke, where each kind comes from.
  const rt::Vec3 exhaustL{-W * 0.3f, bodyBottom + 0.05f, rear - 0.15f}, exhaustR{W * 0.3f, bodyBottom + 0.05f, rear - 0.15f};
  // These points lie 0.7 behind the nose and 0.1 above the belt, so the puffs start over the
  // bonnet and not inside it.
  const rt::Vec3 bonnetL{-0.35f, beltY + 0.1f, front - 0.7f}, bonnetR{0.35f, beltY + 0.1f, front - 0.7f};
  switch (d.smoke) {
    case CarSmoke::None: break;
    case CarSmoke::GreyFour:
      AddSmoke(scene, car, "Smoke_Grey", bonnetL, false);
      AddSmoke(scene, car, "Smoke_Grey (1)", bonnetR, false);
      AddSmoke(scene, car, "Smoke_Grey (2)", exhaustL, false);
      AddSmoke(scene, car, "Smoke_Grey (3)", exhaustR, false);
      break;
    case CarSmoke::GreyRear:
      // The names keep the numbers these two tail pipes have in the four-emitter case, so a name
      // means the same place on both kinds of car.
      AddSmoke(scene, car, "Smoke_Grey (2)", exhaustL, false);
      AddSmoke(scene, car, "Smoke_Grey (3)", exhaustR, false);
      break;
    // Black smoke leaves the right tail pipe alone, even on level 12, whose truck also has stacks.
    case CarSmoke::Black: AddSmoke(scene, car, "Smoke_Black", exhaustR, true); break;
    case CarSmoke::Chimney:
      AddSmoke(scene, car, "Smoke_Grey", (d.features & kExhaustStack) ? rt::Vec3{W * 0.5f - 0.14f, stackTop + 0.1f, stackZ} : exhaustR,
               false);
      break;
  }
}

}  // namespace

CarModelDef DefaultCarModel() { return CarModelDef{}; }

// The choice hangs on the level number, not on the style or the row, so inserting or moving a row
// in the table means renumbering these cases. Levels outside the table get no smoke.
CarSmoke CarSmokeForLevel(int level) {
  switch (level) {
    case 0: case 1: case 2: case 8: case 15: case 16: case 24: case 27: return CarSmoke::GreyFour;
    case 9: case 10: case 11: case 12: return CarSmoke::Black;
    case 23: case 25: case 26: return CarSmoke::GreyRear;
    case 50: return CarSmoke::Chimney;
    default: return CarSmoke::None;
  }
}

// The list is built on the first call and kept for the rest of the program, so references into it
// stay valid. Indexing it is unchecked; callers must bring a level from 0 to kCarLevels - 1.
const std::vector<CarModelDef>& CarModels() {
  static const std::vector<CarModelDef> models = [] {
    std::vector<CarModelDef> v;
    v.reserve(kCarLevels);
    for (int level = 0; level < kCarLevels; ++level) {
      const Row& row = kRows[level];
      // This has to come first, since it returns a whole definition and would wipe the row's
      // values if it ran after them.
      CarModelDef d = StyleModel(row.style);
      d.length = row.length;
      d.width = row.width;
      d.height = row.height;
      d.body = Rgb(row.body);
      d.trim = Rgb(row.trim);
      d.spoiler = row.spoiler;
      d.features = row.features;
      d.smoke = CarSmokeForLevel(level);
      v.push_back(d);
    }
    return v;
  }();
  return models;
}

// Pads to two digits, so level 7 gives Car_07. The buffer holds the prefix, the longest 32-bit int
// (11 characters) and the terminator, exactly 16.
std::string CarObjectName(int level) {
  char name[16];
  std::snprintf(name, sizeof name, "Car_%02d", level);
  return name;
}

rt::Template CarTemplate(int level) {
  // Checked before the list is indexed, so a bad level throws instead of reading past the end.
  if (level < 0 || level >= kCarLevels) throw std::out_of_range("no car model for level " + std::to_string(level));
  const CarModelDef& d = CarModels()[level];
  // Made once per template and kept alive by the build function's capture, so the copies share one
  // set. A second call for the same level makes a second set.
  auto paint = std::make_shared<const CarPaint>(MakePaint(d));
  std::string name = CarObjectName(level);
  rt::Template t;
  t.name = name;
  // Everything is captured by value, including a copy of the definition, so the template can
  // outlive this call.
  t.build = [name, d, paint](rt::Scene& scene, rt::GameObject* parent) -> rt::GameObject& {
    rt::GameObject& car = scene.CreateObject(name, parent);
    // The video screen strips the tag, GameCar, the rigid body and the collider from its display
    // copies. Another component here that the run or physics would notice has to be removed there
    // as well.
    car.tag = "Car";
    car.AddComponent<GameCar>();
    auto& body = car.AddComponent<rt::RigidBody>();
    // A kinematic body is not moved by gravity or hits, so the car stays where code puts it while
    // this holds.
    body.SetKinematic(true);
    body.SetMass(1.0f);
    auto& box = car.AddComponent<rt::BoxCollider>();
    box.size = {d.width, d.height, d.length};
    // Centres the box so its bottom meets the wheels' bottoms and its top the body's roof; at
    // height 1.45 the centre is 0.725 above the road. Roof items and the spoiler's wing do not
    // enlarge it.
    box.center = {0.0f, kCarBottom + d.height * 0.5f, 0.0f};
    // A soft shadow on the road, a little wider and longer than the body so it shows round
    // it from the road camera above; it fades as a crashed car is thrown up.
    auto& shadow = car.AddComponent<rt::BlobShadow>();
    // For level 0 this gives 1.70 * 1.7 = 2.89 across and 4.05 * 1.3 = 5.265 along.
    shadow.size = {d.width * kShadowWidthScale, d.length * kShadowLengthScale};
    // The driving car stands on the road; the run parks its row 0.4 higher.
    shadow.restHeight = -kCarBottom + kParkedLift;
    BuildBody(scene, car, d, *paint);
    return car;
  };
  return t;
}

// The position in the result is the level. The video screen depends on that match when it scales
// the template of a level by the CarModels entry of the same level. Materials for the whole
// collection are made here, but the objects only when a template is built.
std::vector<rt::Template> CarTemplates() {
  std::vector<rt::Template> v;
  v.reserve(kCarLevels);
  for (int level = 0; level < kCarLevels; ++level) v.push_back(CarTemplate(level));
  return v;
}

}  // namespace content
