/*
 * Builds the road's line and crossing pieces from boxes and cylinders, with their markings,
 * road-side blocks and scenery. BuildRoadPieces makes one set of materials, adds the ground plane,
 * then builds each piece around its own origin, reaching half a piece length either way along z.
 * Parts made through AddSolid get a collider; paint, verges and scenery go through the plain mesh
 * helpers and get none. CheckRoadPieces is a separate step that throws when a set holds too few
 * pieces.
 */
#include "content/RoadPieces.hpp"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "content/Meshes.hpp"
#include "platform/ground_plane.hpp"
#include "platform/physics.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"

namespace content {
namespace {

using Shape = rt::MeshRenderer::Shape;
using MaterialPtr = std::shared_ptr<rt::Material>;

constexpr float kHalfLength = kRoadPieceLength * 0.5f;  // 15.75
constexpr float kBlockX = 8.75f, kBlockWidth = 1.5f;     // blocks cover |x| 8 .. 9.5, clear of the bays
// Centred at 0.005 and 0.01 thick, a mark rests on the road top at y 0 and shows its upper face at
// 0.01, clear of the asphalt so the two don't flicker.
constexpr float kMarkY = 0.005f, kMarkThickness = 0.01f;  // paint just above the surface
constexpr float kGroundTop = -0.05f;                      // the verge sits a little below the road
constexpr float kVergeOuter = 45.0f;                      // far edge of the verge, |x|
// The verge boxes span y -0.15 to -0.05, so this plane meets their undersides and stays 0.1 below
// the visible grass.
constexpr float kGroundPlaneY = -0.15f;                   // the ground to the horizon, under the verge

// The materials of the road and its surroundings, shared by every piece of one scene.
struct RoadPaint {
  MaterialPtr block, asphalt, crossAsphalt, white, yellow, grass, trunk, leaves, leavesDark, pole, lamp, hedge,
      flowers, fence, board, boardFace, walls[4], roofs[2], signalRed, signalGreen;
};

RoadPaint MakePaint(const MaterialPtr& block) {
  RoadPaint p;
  // This is the caller's own material, not a copy, so a change made to it later reaches the blocks
  // of every piece.
  p.block = block;
  p.asphalt = MakeMaterial(Rgb(0x3C3F44));
  p.crossAsphalt = MakeMaterial(Rgb(0x8A5A48));  // brick-paved cross street
  p.white = MakeMaterial(Rgb(0xF2F2EE));
  p.yellow = MakeMaterial(Rgb(0xF5C542));
  p.grass = MakeMaterial(Rgb(0x7CB860));
  p.trunk = MakeMaterial(Rgb(0x7A5230));
  p.leaves = MakeMaterial(Rgb(0x4E9A4A));
  p.leavesDark = MakeMaterial(Rgb(0x2F7A45));
  p.pole = MakeMaterial(Rgb(0x6F7680));
  // Passing false makes the material unlit, as for the billboard face and the two signal lights
  // below.
  p.lamp = MakeMaterial(Rgb(0xFFF3C0), false);
  p.hedge = MakeMaterial(Rgb(0x3E8E41));
  p.flowers = MakeMaterial(Rgb(0xF06292));
  p.fence = MakeMaterial(Rgb(0xEFE6D8));
  p.board = MakeMaterial(Rgb(0x455A64));
  p.boardFace = MakeMaterial(Rgb(0xFFB74D), false);
  p.walls[0] = MakeMaterial(Rgb(0xF3E5C8));
  p.walls[1] = MakeMaterial(Rgb(0xBFD8E8));
  p.walls[2] = MakeMaterial(Rgb(0xF4C7B8));
  p.walls[3] = MakeMaterial(Rgb(0xD7E8C4));
  p.roofs[0] = MakeMaterial(Rgb(0xB0473A));
  p.roofs[1] = MakeMaterial(Rgb(0x5B6470));
  p.signalRed = MakeMaterial(Rgb(0xFF3030), false);
  p.signalGreen = MakeMaterial(Rgb(0x30E060), false);
  return p;
}

// Appends a two-digit number: "Block" and 3 give "Block_03". The buffer holds 47 characters, so
// keep stems short or the number is cut off.
std::string Numbered(const char* stem, int i) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s_%02d", stem, i);
  return buf;
}

// A solid part a car can touch: a unit cube stretched to `size`, drawn and collided as one,
// static, tagged as road.
rt::GameObject& AddSolid(rt::Scene& scene, rt::GameObject& piece, std::string name, rt::Vec3 center, rt::Vec3 size,
                         const MaterialPtr& material) {
  rt::GameObject& o = AddBox(scene, piece, std::move(name), center, size, material);
  o.tag = "Load";
  o.AddComponent<rt::BoxCollider>();  // unit size, scaled with the object
  return o;
}

// Starts a piece as a hidden root object with its asphalt slab. The slab is 1 unit thick and
// centred at y -0.5, which puts its top at y 0, the level that marks and blocks are placed from.
rt::GameObject& NewPiece(rt::Scene& scene, std::string name, const RoadPaint& p) {
  rt::GameObject& piece = scene.CreateObject(std::move(name));
  piece.tag = "Load";
  piece.SetActive(false);  // the run shows the pieces it lays
  AddSolid(scene, piece, "Surface", {0.0f, -0.5f, 0.0f}, {2 * kRoadHalfWidth, 1.0f, kRoadPieceLength}, p.asphalt);
  return piece;
}

// Lays a flat painted box on the road; x and z are its centre, sizeX and sizeZ its full extents.
void AddMark(rt::Scene& scene, rt::GameObject& piece, std::string name, float x, float z, float sizeX, float sizeZ,
             const MaterialPtr& paint) {
  AddBox(scene, piece, std::move(name), {x, kMarkY, z}, {sizeX, kMarkThickness, sizeZ}, paint);
}

// Verge strips on both sides over z from z0 to z1.
void AddVerges(rt::Scene& scene, rt::GameObject& piece, const RoadPaint& p, float z0, float z1, const char* name) {
  // Each strip fills the space from the road edge out to kVergeOuter, so its centre lies half a
  // strip width beyond the edge, mirrored by side.
  const float width = kVergeOuter - kRoadHalfWidth;
  for (float side : {-1.0f, 1.0f})
    AddBox(scene, piece, std::string(name) + (side < 0 ? "_L" : "_R"),
           {side * (kRoadHalfWidth + width * 0.5f), kGroundTop - 0.05f, (z0 + z1) * 0.5f}, {width, 0.1f, z1 - z0},
           p.grass);
}

// `count` blocks of `length` and `height` per side, evenly spread over z0..z1.
void AddBlocks(rt::Scene& scene, rt::GameObject& piece, const RoadPaint& p, int count, float length, float height,
               float z0, float z1, int& serial) {
  // Blocks sit in the middle of equal shares of the range. Three over the full 31.5 give a pitch
  // of 10.5 and centres at -10.5, 0 and 10.5, so blocks 10 long leave gaps of 0.5.
  const float pitch = (z1 - z0) / count;
  for (int i = 0; i < count; ++i) {
    const float z = z0 + pitch * (i + 0.5f);
    // The serial belongs to the caller and runs on across calls, so the blocks at both ends of a
    // crossing get different names. Half the height as centre puts each base at y 0.
    for (float side : {-1.0f, 1.0f})
      AddSolid(scene, piece, Numbered("Block", serial++), {side * kBlockX, height * 0.5f, z}, {kBlockWidth, height, length},
               p.block);
  }
}

// ---- Scenery beyond the blocks: visual only, nothing to collide with ----

void AddTree(rt::Scene& scene, rt::GameObject& piece, const RoadPaint& p, float x, float z, float scale, bool dark) {
  rt::GameObject& tree = scene.CreateObject("Tree", &piece);
  // The origin is on the verge top, so parts are measured up from there. At scale 1 the trunk
  // reaches 1.8 and the crown spans 1.5 to 3.7, overlapping so that no gap shows.
  tree.SetLocalPosition({x, kGroundTop, z});
  AddMesh(scene, tree, "Trunk", Shape::Cylinder, {0, 0.9f * scale, 0}, {0.35f * scale, 1.8f * scale, 0.35f * scale}, p.trunk);
  AddMesh(scene, tree, "Crown", Shape::Cylinder, {0, 2.6f * scale, 0}, {2.4f * scale, 2.2f * scale, 2.4f * scale},
          dark ? p.leavesDark : p.leaves);
}

// Here side is -1 for left and 1 for right, and -side turns the arm towards the road. The arm runs
// 1.4 inward from the pole, and the light hangs under its tip at |x| 9, above the blocks.
void AddLamp(rt::Scene& scene, rt::GameObject& piece, const RoadPaint& p, float side, float z) {
  rt::GameObject& lamp = scene.CreateObject("Lamp", &piece);
  lamp.SetLocalPosition({side * 10.3f, kGroundTop, z});
  AddMesh(scene, lamp, "Pole", Shape::Cylinder, {0, 2.6f, 0}, {0.18f, 5.2f, 0.18f}, p.pole);
  AddBox(scene, lamp, "Arm", {-side * 0.7f, 5.1f, 0}, {1.4f, 0.12f, 0.12f}, p.pole);
  AddBox(scene, lamp, "Light", {-side * 1.3f, 4.98f, 0}, {0.6f, 0.14f, 0.35f}, p.lamp);
}

// Takes w across the road, d along it and h as the wall height. The centre moves out by half of w,
// so the wall facing the road stands at |x| 13 for any width. The look picks wall and roof colours
// by remainder, so it must not be negative: 3 gives walls[3] and roofs[1].
void AddHouse(rt::Scene& scene, rt::GameObject& piece, const RoadPaint& p, float side, float z, float w, float d, float h,
              int look) {
  rt::GameObject& house = scene.CreateObject("House", &piece);
  house.SetLocalPosition({side * (13.0f + w * 0.5f), kGroundTop, z});
  AddBox(scene, house, "Walls", {0, h * 0.5f, 0}, {w, h, d}, p.walls[look % 4]);
  AddBox(scene, house, "Roof", {0, h + 0.3f, 0}, {w + 0.6f, 0.6f, d + 0.6f}, p.roofs[look % 2]);
  // The door stands 0.02 proud of the wall facing the road, so the two faces never share a plane.
  AddBox(scene, house, "Door", {-side * (w * 0.5f + 0.01f), 1.0f, 0}, {0.02f, 2.0f, 1.0f}, p.roofs[1]);
}

void AddBillboard(rt::Scene& scene, rt::GameObject& piece, const RoadPaint& p, float side, float z) {
  rt::GameObject& sign = scene.CreateObject("Billboard", &piece);
  sign.SetLocalPosition({side * 12.5f, kGroundTop, z});
  for (float dz : {-2.0f, 2.0f})
    AddMesh(scene, sign, "Post", Shape::Cylinder, {0, 2.0f, dz}, {0.25f, 4.0f, 0.25f}, p.pole);
  AddBox(scene, sign, "Board", {0, 4.6f, 0}, {0.3f, 2.4f, 6.0f}, p.board);
  // The board is 0.3 thick, so the face starts at its surface, 0.15 from the centre, on the side
  // towards the road.
  AddBox(scene, sign, "Face", {-side * 0.16f, 4.6f, 0}, {0.02f, 2.1f, 5.7f}, p.boardFace);
}

// ---- Markings ----

void AddCentreDashes(rt::Scene& scene, rt::GameObject& piece, const RoadPaint& p, float z0, float z1, int count) {
  // A dash fills half its pitch, centred, leaving a quarter pitch free at each end. Four over 31.5
  // give a pitch of 7.875, and two line pieces laid end to end keep the same gap across the joint.
  const float pitch = (z1 - z0) / count;
  for (int i = 0; i < count; ++i)
    AddMark(scene, piece, Numbered("CentreDash", i), 0.0f, z0 + pitch * (i + 0.5f), 0.18f, pitch * 0.5f, p.white);
}

void AddBayMarkings(rt::Scene& scene, rt::GameObject& piece, const RoadPaint& p) {
  // Separators between the bays (z = ±5.25) and at the piece ends, and an edge line behind.
  int n = 0;
  for (float side : {-1.0f, 1.0f}) {
    // The lines at ±5.25 cut the 31.5 length into three bays of 10.5. The end lines are pulled in
    // by half their 0.15 width to stay within the piece. Each spans |x| 5 to 7.7 and so touches
    // the edge line.
    for (float z : {-kHalfLength + 0.075f, -5.25f, 5.25f, kHalfLength - 0.075f})
      AddMark(scene, piece, Numbered("BayLine", n++), side * 6.35f, z, 2.7f, 0.15f, p.white);
    AddMark(scene, piece, side < 0 ? "EdgeLine_L" : "EdgeLine_R", side * 7.75f, 0.0f, 0.12f, kRoadPieceLength, p.white);
  }
}

void AddZebra(rt::Scene& scene, rt::GameObject& piece, const RoadPaint& p, float z) {
  rt::GameObject& zebra = scene.CreateObject("Zebra", &piece);
  // The group stays at y 0 because AddMark adds the paint height itself. Fifteen stripes centred
  // from x -7 to 7 cover 7.25 to each side.
  zebra.SetLocalPosition({0, 0, z});
  for (int i = 0; i < 15; ++i)
    AddMark(scene, zebra, Numbered("Stripe", i), -7.0f + i * 1.0f, 0.0f, 0.5f, 3.0f, p.white);
}

// ---- Line pieces ----

struct LineLook {
  int blocks;           // per side
  // Keep this no greater than the piece length divided by blocks, or neighbours overlap: seven
  // blocks have a pitch of 4.5 and are 3.4 long.
  float blockLength;    // world units along z
  float blockHeight;    // world units
};

// The index picks both the row of looks and the scenery case, so it must be 0 to 5. The last row
// uses the default case.
rt::GameObject& BuildLinePiece(rt::Scene& scene, const RoadPaint& p, int index) {
  static const LineLook looks[] = {
      {3, 10.0f, 0.45f},  // low kerb, trees
      {7, 3.4f, 0.8f},    // chunky blocks, street lamps
      {2, 15.2f, 0.6f},   // low wall, houses
      {4, 7.4f, 1.0f},    // barriers, billboards
      {9, 1.3f, 1.1f},    // posts, hedges and flowers
      {5, 5.6f, 0.7f},    // planters, lamps and trees
  };
  const LineLook& look = looks[index];
  rt::GameObject& piece = NewPiece(scene, Numbered("Load_Line", index), p);
  AddVerges(scene, piece, p, -kHalfLength, kHalfLength, "Verge");
  AddCentreDashes(scene, piece, p, -kHalfLength, kHalfLength, 4);
  AddBayMarkings(scene, piece, p);
  int serial = 0;
  AddBlocks(scene, piece, p, look.blocks, look.blockLength, look.blockHeight, -kHalfLength, kHalfLength, serial);

  switch (index) {
    case 0:
      // The rows are shifted 2 units in opposite directions so that trees don't stand in facing
      // pairs: z -12.5, -2 and 8.5 on the left, -8.5, 2 and 12.5 on the right. The middle tree of
      // each row is the dark one, tested before the shift.
      for (float side : {-1.0f, 1.0f})
        for (float z : {-10.5f, 0.0f, 10.5f}) AddTree(scene, piece, p, side * 12.5f, z + side * 2.0f, 1.0f, z == 0.0f);
      break;
    case 1:
      // A quarter piece length from the centre keeps lamps 15.75 apart, also across the joint when
      // this piece follows itself.
      for (float side : {-1.0f, 1.0f})
        for (float z : {-7.875f, 7.875f}) AddLamp(scene, piece, p, side, z);
      break;
    case 2:
      AddHouse(scene, piece, p, -1.0f, -7.0f, 7.0f, 9.0f, 4.0f, 0);
      AddHouse(scene, piece, p, -1.0f, 8.0f, 6.0f, 8.0f, 5.0f, 1);
      AddHouse(scene, piece, p, 1.0f, 0.0f, 8.0f, 12.0f, 4.5f, 2);
      break;
    case 3:
      AddBillboard(scene, piece, p, -1.0f, 4.0f);
      AddBillboard(scene, piece, p, 1.0f, -6.0f);
      AddTree(scene, piece, p, 14.0f, 10.0f, 1.3f, true);
      break;
    case 4:
      // The hedge covers |x| 10.1 to 11.1 and the flowers 11.3 to 12.3, so the two don't overlap.
      // Each centre is raised by half its height to stand on the verge.
      for (float side : {-1.0f, 1.0f}) {
        AddBox(scene, piece, side < 0 ? "Hedge_L" : "Hedge_R", {side * 10.6f, kGroundTop + 0.6f, 0}, {1.0f, 1.2f, 30.0f}, p.hedge);
        AddBox(scene, piece, side < 0 ? "Flowers_L" : "Flowers_R", {side * 11.8f, kGroundTop + 0.15f, 0}, {1.0f, 0.3f, 28.0f},
               p.flowers);
      }
      break;
    default:
      for (int i = 0; i < look.blocks; ++i) {  // shrubs growing out of the planters
        // This repeats the spacing of AddBlocks, so change both together. Five blocks give a pitch
        // of 6.3 and shrubs at -12.6, -6.3, 0, 6.3 and 12.6, each resting on the top of its block.
        const float z = -kHalfLength + kRoadPieceLength / look.blocks * (i + 0.5f);
        for (float side : {-1.0f, 1.0f})
          AddBox(scene, piece, "Shrub", {side * kBlockX, look.blockHeight + 0.35f, z}, {1.1f, 0.7f, 1.6f}, p.hedge);
      }
      AddLamp(scene, piece, p, -1.0f, 0.0f);
      AddTree(scene, piece, p, 12.5f, -8.0f, 0.9f, false);
      AddTree(scene, piece, p, 12.5f, 8.0f, 1.1f, true);
      break;
  }
  return piece;
}

// ---- Crossing pieces ----

rt::GameObject& BuildCrossPiece(rt::Scene& scene, const RoadPaint& p, int index) {
  constexpr float kStreetHalf = 6.0f;  // the cross street covers z −6 .. +6
  rt::GameObject& piece = NewPiece(scene, Numbered("Load_Cross", index), p);
  const float streetLength = kVergeOuter - kRoadHalfWidth;
  const MaterialPtr& street = index == 2 ? p.crossAsphalt : p.asphalt;
  // The street is two side slabs joined by the piece's own surface. All their tops lie at y 0, so
  // the junction is level, and the side slabs are solid like the road.
  for (float side : {-1.0f, 1.0f})
    AddSolid(scene, piece, side < 0 ? "CrossStreet_L" : "CrossStreet_R",
             {side * (kRoadHalfWidth + streetLength * 0.5f), -0.5f, 0.0f}, {streetLength, 1.0f, 2 * kStreetHalf}, street);
  AddVerges(scene, piece, p, kStreetHalf, kHalfLength, "Verge_Front");
  AddVerges(scene, piece, p, -kHalfLength, -kStreetHalf, "Verge_Back");

  // Kerb blocks stop at the corners; the centre line stops short of the junction.
  int serial = 0;
  // This is 6.5, half a unit past the street edge. One block per side then fills the 9.25 left at
  // each end of the piece.
  const float cornerGap = kStreetHalf + 0.5f;
  AddBlocks(scene, piece, p, 1, kHalfLength - cornerGap, 0.45f, cornerGap, kHalfLength, serial);
  AddBlocks(scene, piece, p, 1, kHalfLength - cornerGap, 0.45f, -kHalfLength, -cornerGap, serial);
  // The dash range starts at z 10, beyond a zebra that ends at 9.6, and its single dash covers
  // about 11.4 to 14.3.
  AddCentreDashes(scene, piece, p, cornerGap + 3.5f, kHalfLength, 1);
  AddCentreDashes(scene, piece, p, -kHalfLength, -cornerGap - 3.5f, 1);
  for (float side : {-1.0f, 1.0f})
    for (float x : {14.0f, 24.0f, 34.0f})
      AddMark(scene, piece, side < 0 ? "StreetDash_L" : "StreetDash_R", side * x, 0.0f, 5.0f, 0.18f, p.yellow);

  switch (index) {
    case 0:
      // A zebra is 3 deep, so centred at z -8.1 it covers -9.6 to -6.6, clear of the street edge
      // at -6.
      AddZebra(scene, piece, p, -cornerGap - 1.6f);
      AddZebra(scene, piece, p, cornerGap + 1.6f);
      for (float side : {-1.0f, 1.0f}) AddTree(scene, piece, p, side * 13.0f, side * 11.0f, 1.1f, side > 0);
      break;
    case 1:
      // Stop lines and traffic lights at the corners.
      AddZebra(scene, piece, p, -cornerGap - 1.6f);
      // The line covers z -10.3 to -9.9, between the outer edge of the zebra and the centre dash.
      AddMark(scene, piece, "StopLine", 0.0f, -cornerGap - 3.6f, 2 * 7.5f, 0.4f, p.white);
      for (float side : {-1.0f, 1.0f}) {
        rt::GameObject& signal = scene.CreateObject("TrafficLight", &piece);
        // Using -side for z puts the lights on diagonal corners, the left one at 7.5 and the right
        // one at -7.5. Both show their signals on the -z face, the side where the stop line is.
        signal.SetLocalPosition({side * 10.3f, kGroundTop, -side * (kStreetHalf + 1.5f)});
        AddMesh(scene, signal, "Pole", Shape::Cylinder, {0, 2.0f, 0}, {0.2f, 4.0f, 0.2f}, p.pole);
        AddBox(scene, signal, "Head", {0, 4.4f, 0}, {0.5f, 1.3f, 0.5f}, p.board);
        AddBox(scene, signal, "Red", {0, 4.75f, -0.26f}, {0.3f, 0.3f, 0.02f}, p.signalRed);
        AddBox(scene, signal, "Green", {0, 4.1f, -0.26f}, {0.3f, 0.3f, 0.02f}, p.signalGreen);
      }
      // With a depth of 6 the walls cover z 8.5 to 14.5, which keeps the house on the verge and
      // off the street.
      AddHouse(scene, piece, p, 1.0f, 11.5f, 6.0f, 6.0f, 4.0f, 3);
      break;
    default:
      AddZebra(scene, piece, p, cornerGap + 1.6f);
      for (float side : {-1.0f, 1.0f})
        for (float z : {-11.0f, 11.0f}) AddLamp(scene, piece, p, side, z);
      AddHouse(scene, piece, p, -1.0f, -11.5f, 7.0f, 6.0f, 5.0f, 0);
      break;
  }
  return piece;
}

// Keep these in step with the looks table and the switch cases: a line count above 6 would index
// past the end of the table.
constexpr int kLinePieceCount = 6, kCrossPieceCount = 3;

}  // namespace

// Returns plain pointers to objects created in the scene, in index order, so lines[i] is the piece
// built for look i. The paint set is local, but its materials live on through the renderers that
// share them.
RoadPieces BuildRoadPieces(rt::Scene& scene, const std::shared_ptr<rt::Material>& blockMaterial) {
  const RoadPaint paint = MakePaint(blockMaterial);
  RoadPieces pieces;
  // The grass to the horizon under the verges, and the road's asphalt carrying on along it
  // past the pieces laid so far (both fade into the sky before the road camera's far plane).
  rt::GameObject& ground = scene.CreateObject("Ground");
  ground.SetPosition({0.0f, kGroundPlaneY, 0.0f});
  auto& plane = ground.AddComponent<rt::GroundPlane>();
  // Using the pieces' own grass and asphalt colours and road width lets the plane carry on from
  // them without a visible change.
  plane.color = paint.grass->color;
  plane.stripColor = paint.asphalt->color;
  plane.stripHalfWidth = kRoadHalfWidth;
  for (int i = 0; i < kLinePieceCount; ++i) pieces.lines.push_back(&BuildLinePiece(scene, paint, i));
  for (int i = 0; i < kCrossPieceCount; ++i) pieces.crossings.push_back(&BuildCrossPiece(scene, paint, i));
  return pieces;
}

// Throws std::logic_error naming the required and actual counts. BuildRoadPieces doesn't call it,
// so whoever needs the minimum must.
void CheckRoadPieces(const RoadPieces& pieces) {
  if (static_cast<int>(pieces.lines.size()) < kMinLinePieces || static_cast<int>(pieces.crossings.size()) < kMinCrossPieces)
    throw std::logic_error("the road needs at least " + std::to_string(kMinLinePieces) + " line and " +
                           std::to_string(kMinCrossPieces) + " crossing pieces, have " +
                           std::to_string(pieces.lines.size()) + " and " + std::to_string(pieces.crossings.size()));
}

}  // namespace content
