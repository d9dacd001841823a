#pragma once
#include <memory>
#include <string>

class dtNavMesh;

namespace od {

class NavGeometry;
struct NavSettings;

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Bakes a tiled Detour navigation mesh from triangles with Recast: rasterise into voxels, keep
// the spans a walker fits on, carve the walker's radius off the walls, then trace polygons tile
// by tile. Detour's types stay inside the navigation concern.
class NavMeshBuilder {
 public:
  struct Result {
    NavMeshPtr mesh;  // null when nothing walkable came out or Recast failed
    int tiles = 0;    // tiles holding polygons
    int polygons = 0;
    std::string error;  // why Recast failed; empty when it did not
  };

  static Result build(const NavGeometry& geometry, const NavSettings& settings);
};

}  // namespace od
