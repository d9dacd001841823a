/*
 * Bakes triangle geometry into a tiled Detour navigation mesh. build() checks the settings, turns
 * world lengths into cell counts, chooses a tile grid and marks the triangles flat enough to walk
 * on. It then runs Recast's stages for one tile after another and adds each tile's data to the
 * mesh. Recast's errors reach the result through one shared context. The mesh is handed over only
 * if at least one tile was added and none failed.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavSettings.h"

namespace od {

// Detour allocated the mesh, so Detour must free it, along with the tile data the mesh has taken
// over.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}

namespace {

constexpr unsigned short kWalkFlag = 1;

// Keeps Recast's first error for our one log line.
class BuildContext final : public rcContext {
 public:
  // Passing false switches off both logging and timers; logging alone is switched back on, since
  // doLog needs it.
  BuildContext() : rcContext(false) { enableLog(true); }
  std::string error;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && error.empty()) error.assign(msg, static_cast<std::size_t>(len));
  }
};

// Makes a Recast free function into a deleter, so each early return in buildTile releases what was
// allocated so far.
template <class T, void (*Free)(T*)>
struct RecastFree {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield,
                                RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using Detail =
    std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// A length in whole cells; the slack keeps 0.3 / 0.15 at 2 despite rounding.
int cellsUp(float length, float cell) {
  // 0.31 / 0.15 is about 2.07 and gives 3, while a ratio of 2.0000002 still gives 2.
  return std::max(0, static_cast<int>(std::ceil(length / cell - 1e-3f)));
}
// The slack works the other way here: 1.9999999 counts as 2, and 2.5 gives 2.
int cellsDown(float length, float cell) {
  return std::max(0, static_cast<int>(std::floor(length / cell + 1e-3f)));
}

// The fewest bits that can number n things: 1 needs 0, 5 and 8 both need 3.
int bitsFor(int n) {
  int bits = 0;
  while ((1 << bits) < n) ++bits;
  return bits;
}

struct TileOutput {
  // Allocated by Detour and owned by nobody until addTile takes it. It stays null for a tile with
  // nothing to walk on.
  unsigned char* data = nullptr;
  int size = 0;
  int polygons = 0;
};

// One tile: the whole soup is handed in, Recast skips what lies outside the tile's box.
bool buildTile(BuildContext& ctx, const rcConfig& base, const NavGeometry& geometry,
               const std::vector<unsigned char>& areas, int tx, int ty, const float* origin,
               const NavSettings& s, TileOutput& out) {
  rcConfig cfg = base;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // The box reaches one border past the tile on each side. With 64 cells of 0.5 and a border of 5,
  // tile 1 runs from 29.5 to 66.5 past the origin: 74 cells, which is the width set in build().
  cfg.bmin[0] = origin[0] + static_cast<float>(tx) * tileWorld - border;
  cfg.bmin[2] = origin[2] + static_cast<float>(ty) * tileWorld - border;
  cfg.bmax[0] = origin[0] + static_cast<float>(tx + 1) * tileWorld + border;
  cfg.bmax[2] = origin[2] + static_cast<float>(ty + 1) * tileWorld + border;

  Heightfield solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;
  if (!rcRasterizeTriangles(&ctx, geometry.vertices().data(), geometry.vertexCount(),
                            geometry.triangles().data(), areas.data(), geometry.triangleCount(),
                            *solid, cfg.walkableClimb))
    return false;
  // This filter opens low obstacles a walker can step onto. The next two remove ledges and spots
  // without headroom, so they run after it and also judge what it opened.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Compact chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return false;
  // The compact field has all that the later stages need, so the large solid one is released
  // early.
  solid.reset();
  // Pulls the walkable area in by the agent's radius, so a path can treat the agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  // rcBuildRegions grows its regions from this distance field, so it has to be built first.
  if (!rcBuildDistanceField(&ctx, *chf)) return false;
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return false;

  Contours cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return false;
  // Returns success with `out.data` still null, and build() passes over the tile.
  if (cset->nconts == 0) return true;  // nothing walkable here

  PolyMesh pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
  // Without height samples Detour takes the polygons' corners for their surface; Recast's
  // detail pass is then not run at all (with no sample distance it read out of bounds here).
  const bool detail = cfg.detailSampleDist > 0.f;
  Detail dmesh;
  if (detail) {
    dmesh.reset(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
      return false;
  }
  if (pmesh->npolys == 0) return true;

  // Detour's standard query filter refuses a polygon whose flags are 0, so walkable ones need a
  // bit set.
  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params;
  // The zeros stand for absent parts, such as off-mesh links and, without the detail pass, the
  // detail mesh.
  std::memset(&params, 0, sizeof(params));
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  if (detail) {
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
  }
  // These three are in world units, unlike the cell counts of the same names in `cfg`.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = tx;
  params.tileY = ty;
  params.tileLayer = 0;
  // Recast has already taken the border off these bounds, so neighbouring tiles meet edge to edge;
  // those in `cfg` would overlap.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
    // Detour does not log to the Recast context, so the reason is set by hand.
    ctx.error = "the tile's polygons did not fit a navigation mesh tile";
    return false;
  }
  out.polygons = pmesh->npolys;
  return true;
}

}  // namespace

NavMeshBuilder::Result NavMeshBuilder::build(const NavGeometry& geometry, const NavSettings& s) {
  Result result;
  // No geometry is not an error: the result has neither a mesh nor a message.
  if (geometry.empty()) return result;
  if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f) || !(s.agentHeight > 0.f) ||
      s.agentRadius < 0.f || s.tileSize < 16) {
    result.error =
        "the navigation settings are out of range (cell sizes, agent height and "
        "radius, tile size of at least 16 cells)";
    return result;
  }

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.f, 90.f);
  // Recast needs at least 3 cells of height. An agent of 1.8 with cells of 0.2 gets 9; one of 0.4
  // would get 2 and is raised to 3.
  cfg.walkableHeight = std::max(3, cellsUp(s.agentHeight, cfg.ch));
  // Climb rounds down while height and radius round up, so whole cells do not make the agent more
  // able than its settings, apart from the small slack.
  cfg.walkableClimb = cellsDown(s.agentMaxClimb, cfg.ch);
  cfg.walkableRadius = cellsUp(s.agentRadius, cfg.cs);
  cfg.maxEdgeLen = cellsDown(s.edgeMaxLength, cfg.cs);
  cfg.maxSimplificationError = std::max(0.f, s.edgeMaxError / cfg.cs);
  // Areas are counted in cells: 2 square units with cells of 0.5 make 8.
  cfg.minRegionArea = std::max(0, static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs)));
  cfg.mergeRegionArea = std::max(0, static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs)));
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // A distance under 0.9 of a cell becomes 0, which turns off the detail pass in buildTile.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f * cfg.cs ? 0.f : s.detailSampleDistance;
  cfg.detailSampleMaxError = std::max(0.f, s.detailSampleMaxError);
  // Tiles see this far past their edges, so the carved margin matches across tile seams.
  cfg.borderSize = cfg.walkableRadius + 3;

  glm::vec3 lo = geometry.min();
  glm::vec3 hi = geometry.max();
  // A little headroom above the highest top, so a walker on it still has a span over its head.
  hi.y += s.agentHeight;
  float origin[3] = {lo.x, lo.y, lo.z};
  // Only the vertical bounds are common to all tiles; buildTile sets x and z.
  cfg.bmin[1] = lo.y;
  cfg.bmax[1] = hi.y;

  int gw = 0, gh = 0;
  const float bmin[3] = {lo.x, lo.y, lo.z};
  const float bmax[3] = {hi.x, hi.y, hi.z};
  rcCalcGridSize(bmin, bmax, cfg.cs, &gw, &gh);
  // Polygon references have 22 bits for tile and polygon: a large area takes larger tiles.
  int ts = s.tileSize;
  int tw = 0, th = 0;
  for (;;) {
    tw = (gw + ts - 1) / ts;
    th = (gh + ts - 1) / ts;
    // A grid of 200 by 100 tiles needs 15 bits, so the tile side doubles. The 100 by 50 that
    // remain need 13, leaving 9 bits, or 512 polygons a tile. Stopping at 14 keeps at least 8 bits
    // for polygons.
    if (bitsFor(tw * th) <= 14) break;
    ts *= 2;
  }
  cfg.tileSize = ts;
  cfg.width = ts + cfg.borderSize * 2;
  cfg.height = ts + cfg.borderSize * 2;
  const int tileBits = bitsFor(tw * th);
  const int polyBits = 22 - tileBits;

  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  rcVcopy(params.orig, origin);
  params.tileWidth = static_cast<float>(ts) * cfg.cs;
  params.tileHeight = static_cast<float>(ts) * cfg.cs;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << polyBits;
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    result.error = "Detour refused the mesh's tile grid";
    return result;
  }

  // Starts at 0, not walkable, because the marking call only sets triangles within the slope limit
  // and leaves the rest as they are.
  std::vector<unsigned char> areas(static_cast<std::size_t>(geometry.triangleCount()), 0);
  BuildContext ctx;
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices().data(),
                          geometry.vertexCount(), geometry.triangles().data(),
                          geometry.triangleCount(), areas.data());

  for (int ty = 0; ty < th; ++ty) {
    for (int tx = 0; tx < tw; ++tx) {
      TileOutput tile;
      if (!buildTile(ctx, cfg, geometry, areas, tx, ty, origin, s, tile)) {
        result.error = ctx.error.empty() ? "Recast could not build a tile" : ctx.error;
        return result;
      }
      if (!tile.data) continue;
      if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        // The mesh owns the data only once addTile succeeds, so a refused tile is freed here.
        dtFree(tile.data);
        result.error = "Detour refused a tile";
        return result;
      }
      ++result.tiles;
      result.polygons += tile.polygons;
    }
  }
  // Moved out only after the last tile, so a failure on the way never hands back half a mesh.
  if (result.tiles > 0) result.mesh = std::move(mesh);
  return result;
}

}  // namespace od
