#pragma once
// The road pieces the run lays end to end: 31.5 long (z from −15.75 to +15.75), the road
// surface's top at y = 0. Line pieces have the six parking bays (x = ±6.25 at z = −10.5, 0,
// +10.5); crossing pieces have a cross street and no bays. Every collider on a piece is
// tagged "Load" (the road), so a car touching it never counts as a crash; everything else on
// a piece is visual only.
#include <memory>
#include <vector>

namespace rt {
class GameObject;
class Scene;
struct Material;
}  // namespace rt

namespace content {

inline constexpr float kRoadPieceLength = 31.5f;  // world units along z
inline constexpr float kRoadHalfWidth = 9.5f;     // the surface runs x −9.5 .. +9.5
inline constexpr int kMinLinePieces = 5, kMinCrossPieces = 2;

struct RoadPieces {
  std::vector<rt::GameObject*> lines;
  std::vector<rt::GameObject*> crossings;
};

// Builds every piece as a hidden root object at the origin, and the shown "Ground" (an
// rt::GroundPlane under the verges, reaching the horizon). The road-side blocks all use
// `blockMaterial`, so recolouring it recolours every block.
RoadPieces BuildRoadPieces(rt::Scene& scene, const std::shared_ptr<rt::Material>& blockMaterial);
// Throws std::logic_error unless there are enough pieces of each kind for the run to lay a
// road (it picks pieces not in use and would otherwise run out).
void CheckRoadPieces(const RoadPieces& pieces);

}  // namespace content
