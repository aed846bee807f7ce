#pragma once
// The 89 car models, one per level: what each looks like, and the template that builds it.
//
// A model's object tree: the root (tag "Car") carries GameCar, a kinematic RigidBody and
// one BoxCollider around the whole car; its children are visual only (meshes and exhaust
// smoke). Local frame: origin at the car's centre, +z its front, the wheels' bottoms and the
// collider's bottom 0.6 below the origin, so a car placed at y = 0.6 stands on the road.
// Meshes are unit shapes (box: a unit cube; cylinder: unit diameter and height along y)
// stretched by their object's scale.
#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/scene.hpp"

namespace content {

inline constexpr float kCarBottom = -0.6f;  // the collider's and wheels' bottom, local y

enum class CarStyle { Sedan, Hatchback, Coupe, Wagon, Van, Pickup, Suv, Sports, Bus, Truck };

// Exhaust smoke a model trails; the child names are what the catalogue looks for.
enum class CarSmoke {
  None,
  GreyFour,  // "Smoke_Grey" .. "Smoke_Grey (3)": an old banger smoking from bonnet and exhaust
  GreyRear,  // "Smoke_Grey (2)", "Smoke_Grey (3)": from the two exhaust pipes
  Black,     // "Smoke_Black": a diesel's exhaust
  Chimney,   // "Smoke_Grey": from the top of a truck's exhaust stack
};

// Extras on the body, one bit each.
enum CarFeature : unsigned {
  kStripe = 1u << 0,        // one racing stripe over bonnet, roof and boot
  kTwinStripe = 1u << 1,    // two racing stripes
  kSideStripe = 1u << 2,    // a band along each flank
  kRoofLight = 1u << 3,     // a red-and-blue light bar
  kBeacon = 1u << 4,        // an amber work beacon
  kRoofSign = 1u << 5,      // a lit roof sign (taxi, ice cream)
  kRoofRack = 1u << 6,      // rails and cross bars on the roof
  kBullBar = 1u << 7,       // a guard in front of the grille
  kExhaustStack = 1u << 8,  // two upright pipes behind a truck's cab
};

struct CarModelDef {
  CarStyle style = CarStyle::Sedan;
  // The collider box, world units: along z, along x, along y.
  float length = 4.4f, width = 1.9f, height = 1.4f;
  rt::Vec4 body{0.80f, 0.80f, 0.82f, 1.0f};   // paint
  rt::Vec4 cabin{0.16f, 0.20f, 0.26f, 1.0f};  // window glass
  rt::Vec4 trim{0.30f, 0.30f, 0.32f, 1.0f};   // bumpers, stripes, spoiler, racks
  // The glass house: its length as a fraction of the car's length, its height as a fraction
  // of the car's height, and its centre's z as a fraction of the length (+ towards the front).
  float cabinLength = 0.46f, cabinHeight = 0.40f, cabinOffset = -0.04f;
  float clearance = 0.18f;    // world units from the road to the body's underside
  float wheelRadius = 0.34f;  // world units
  bool spoiler = false;
  unsigned features = 0;  // CarFeature bits
  CarSmoke smoke = CarSmoke::None;
};

CarModelDef DefaultCarModel();
// The 89 models, by level 0..88.
const std::vector<CarModelDef>& CarModels();
// The smoke each level's car trails.
CarSmoke CarSmokeForLevel(int level);
// "Car_07" for level 7.
std::string CarObjectName(int level);

// The template of one level's car. Copies built from one template share its materials.
rt::Template CarTemplate(int level);
// All 89, by level.
std::vector<rt::Template> CarTemplates();

}  // namespace content
