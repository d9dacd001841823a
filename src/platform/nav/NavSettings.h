#pragma once
#include <glm/glm.hpp>

namespace od {

// How the navigation mesh is baked and how agents find it. Plain data: hand a copy to
// NavWorld::setSettings, which re-bakes with it. The defaults fit the game's people (about 1.8
// tall, 0.3 around, through doors 1.2 wide) in a town of boxes.
struct NavSettings {
  // The walker the mesh is carved for: the mesh keeps `agentRadius` from walls, leaves out
  // places lower than `agentHeight`, steps over ledges up to `agentMaxClimb` and walks slopes up
  // to `agentMaxSlope`. A door 1.2 wide leaves a lane of 1.2 - 2 x agentRadius.
  float agentRadius = 0.3f;    // units; rounded up to whole cells
  float agentHeight = 1.8f;    // units
  float agentMaxClimb = 0.3f;  // units: a kerb or a stair step
  float agentMaxSlope = 45.f;  // degrees from level

  // The voxel grid the colliders are rasterised into. Finer cells follow the walls more closely
  // and take longer to bake; agents' feet follow the mesh within one cellHeight.
  float cellSize = 0.15f;    // units across (x and z)
  float cellHeight = 0.05f;  // units (y)
  int tileSize = 128;        // cells along a tile's side; a bigger area takes more tiles

  float minRegionArea = 1.f;    // square units: walkable patches smaller than this are dropped
  float mergeRegionArea = 9.f;  // square units: patches smaller than this join a neighbour
  float edgeMaxLength = 12.f;   // units: longest edge of a mesh polygon along a wall
  float edgeMaxError = 0.2f;    // units the mesh outline may stray from the wall outline
  // Height samples over the polygons, for ground that bends inside a polygon; 0 (or less than
  // 0.9 cellSize): none, the polygons' corners give the surface. A town of flat and sloping
  // boxes needs none (agents' feet are put on the collider below anyway), and they were about
  // a third of the town's bake, which holds up the frame that first needs the mesh.
  float detailSampleDistance = 0.f;    // units between the samples
  float detailSampleMaxError = 0.05f;  // units the mesh surface may stray from the ground

  // What is baked: the enabled, solid colliders of active objects on `layerMask`, that no
  // dynamic body carries and no agent or path follower moves.
  int layerMask = -1;  // layer bits
  bool bakeKinematic =
      true;  // kinematic bodies (parked cars, doors) are obstacles where they stand

  // A destination farther than this from the mesh (half extents of a box around it) is off it.
  glm::vec3 snapExtents{1.f, 2.f, 1.f};  // units

  int maxAgents = 128;        // crowd capacity to start with; it grows when more agents come
  int maxSearchNodes = 2048;  // nodes one path search may visit
};

}  // namespace od
