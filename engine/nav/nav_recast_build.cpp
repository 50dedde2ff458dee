/*
 * Turns a world-space triangle soup into one block of Detour tile data by running Recast's stages
 * in sequence. Input and settings are checked first, since the later code indexes vertices and
 * divides by cell sizes without looking again. Triangles are then classed by slope and area,
 * voxelized, filtered, eroded, split into regions and traced into polygons with a height detail
 * mesh. Each stage reads what the previous ones left in one shared holder, which frees the
 * intermediates on success and on early return alike. Only the finished tile data passes to the
 * caller.
 */
#include "engine/nav/nav_recast_build.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>

#include "engine/core/log.h"

namespace engine::nav::detail {
namespace {

// Beyond this many columns the voxel grid alone would take hundreds of megabytes:
// a level that large is a content mistake (a stray vertex far away), not a house.
constexpr long long kMaxGridCells = 4096LL * 4096LL;

/// Recast reports its failures through the context; they become our log lines.
class LogContext : public rcContext {
 public:
  LogContext() : rcContext(true) {}

 protected:
  // The length bounds the print, and warnings or progress messages from Recast are dropped.
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR) core::logError("nav.recast", "%.*s", length, message);
  }
};

/// Every intermediate stage, freed together whatever stage failed.
struct Stages {
  // The pointers start null so that the destructor can run after a failure at any stage; Recast's
  // free functions accept null.
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polys = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~Stages() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The order matters: triangleCount() rounds down, so whole triangles are established before the
// areas are counted against it.
bool validateInput(const NavMeshBuildInput& input) {
  if (input.empty() || input.vertices.empty()) {
    core::logError("nav.empty_input", "no triangles to build a navigation mesh from");
    return false;
  }
  if (input.indices.size() % 3 != 0) {
    core::logError("nav.bad_input", "%zu indices do not make whole triangles", input.indices.size());
    return false;
  }
  if (!input.areas.empty() && input.areas.size() != size_t(input.triangleCount())) {
    core::logError("nav.bad_input", "%zu areas for %d triangles", input.areas.size(), input.triangleCount());
    return false;
  }
  const int vertexCount = int(input.vertices.size());
  for (size_t i = 0; i < input.indices.size(); ++i) {
    // Catches the -1 that appendMesh stores for an index outside its own mesh, before
    // classifyTriangles uses indices as subscripts.
    if (input.indices[i] < 0 || input.indices[i] >= vertexCount) {
      core::logError("nav.bad_input", "index %d at %zu is outside the %d vertices", input.indices[i], i, vertexCount);
      return false;
    }
  }
  for (size_t i = 0; i < input.vertices.size(); ++i) {
    if (!finite(input.vertices[i])) {
      core::logError("nav.bad_input", "vertex %zu is not a finite point", i);
      return false;
    }
  }
  for (size_t i = 0; i < input.areas.size(); ++i) {
    if (input.areas[i] >= kMaxAreas) {
      core::logError("nav.bad_input", "triangle %zu has area %d (areas are 0 to %d)", i, int(input.areas[i]),
                     kMaxAreas - 1);
      return false;
    }
  }
  return true;
}

bool validateSettings(const NavMeshSettings& s) {
  // A NaN fails every comparison, so it is refused also in the fields that have no isfinite test.
  // The slope range is open at both ends, which keeps its cosine strictly between 0 and 1.
  const bool ok = std::isfinite(s.cellSize) && s.cellSize > 0.0f && std::isfinite(s.cellHeight) &&
                  s.cellHeight > 0.0f && std::isfinite(s.agentRadius) && s.agentRadius >= 0.0f &&
                  std::isfinite(s.agentHeight) && s.agentHeight > 0.0f && std::isfinite(s.agentMaxClimb) &&
                  s.agentMaxClimb >= 0.0f && s.agentMaxSlope > 0.0f && s.agentMaxSlope < 90.0f &&
                  s.minRegionArea >= 0.0f && s.mergeRegionArea >= 0.0f && s.maxEdgeLength >= 0.0f &&
                  s.maxSimplificationError >= 0.0f;
  if (!ok) core::logError("nav.bad_settings", "navigation mesh settings out of range");
  return ok;
}

/// Recast area ids: 0 is "solid, never walked on"; navigation area a becomes a + 1.
void classifyTriangles(const NavMeshBuildInput& input, float maxSlopeDegrees, std::vector<unsigned char>& out) {
  // The y part of a unit normal is the cosine of the triangle's tilt. At 45 degrees the limit is
  // about 0.707: a flat floor scores 1 and passes, a wall scores 0, and a ceiling's underside is
  // negative.
  const float minUp = std::cos(maxSlopeDegrees * kDegToRad);
  const int count = input.triangleCount();
  out.resize(size_t(count));
  for (int t = 0; t < count; ++t) {
    const Vec3 a = input.vertices[size_t(input.indices[size_t(3 * t)])];
    const Vec3 b = input.vertices[size_t(input.indices[size_t(3 * t + 1)])];
    const Vec3 c = input.vertices[size_t(input.indices[size_t(3 * t + 2)])];
    // Counter-clockwise from above gives an upward normal: a (0,0,0), b (0,0,1), c (1,0,0) yields
    // (0,1,0).
    const Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    const uint8_t area = input.areas.empty() ? kWalkableArea : input.areas[size_t(t)];
    // The length test comes before the division, so a triangle without area is marked unwalkable
    // instead of dividing by zero.
    const bool walkable = area != kNotWalkableArea && len > 0.0f && n.y / len > minUp;
    out[size_t(t)] = walkable ? static_cast<unsigned char>(area + 1) : RC_NULL_AREA;
  }
}

rcConfig makeConfig(const NavMeshSettings& s, const float* bmin, const float* bmax) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Metres become voxels, rounded to the cautious side: headroom and radius up, climb down. The
  // defaults give 36 cells of headroom, 8 of climb and 3 of radius.
  cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
  // 1.2 m at 0.1 m cells is 12 cells; a setting of 0 stays 0, meaning no limit.
  cfg.maxEdgeLen = int(s.maxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = s.maxSimplificationError;
  // Square metres divided by the area of one cell give a cell count, with the fraction dropped.
  cfg.minRegionArea = int(s.minRegionArea / (s.cellSize * s.cellSize));
  cfg.mergeRegionArea = int(s.mergeRegionArea / (s.cellSize * s.cellSize));
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  // The grid lies in the x-z plane, so cfg.height counts cells along z, not upwards.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

}  // namespace

// Any pointer already in `out` is overwritten, not freed, so the caller must have passed it on
// before. On failure `out` stays empty.
bool buildDetourTile(const NavMeshBuildInput& input, const NavMeshSettings& settings, DetourTileData& out) {
  out = {};
  if (!validateInput(input) || !validateSettings(settings)) return false;

  static_assert(sizeof(Vec3) == 3 * sizeof(float), "vertices are read as packed float triples");
  const float* verts = &input.vertices[0].x;
  const int vertexCount = int(input.vertices.size());
  const int triangleCount = input.triangleCount();

  float bmin[3], bmax[3];
  rcCalcBounds(verts, vertexCount, bmin, bmax);
  rcConfig cfg = makeConfig(settings, bmin, bmax);
  // The cast widens the product before it can overflow an int. At 0.1 m cells the limit equals a
  // square of about 410 m; a level too thin to fill a cell is refused too.
  if ((long long)cfg.width * cfg.height > kMaxGridCells || cfg.width <= 0 || cfg.height <= 0) {
    core::logError("nav.too_large", "level of %.0f x %.0f m gives a %d x %d grid at cell size %.2f",
                   double(bmax[0] - bmin[0]), double(bmax[2] - bmin[2]), cfg.width, cfg.height,
                   double(cfg.cs));
    return false;
  }

  LogContext ctx;
  Stages st;
  auto failed = [](const char* stage) {
    core::logError("nav.build_failed", "navigation mesh build failed at %s", stage);
    return false;
  };

  // Voxelize: every triangle is solid; up-facing walkable ones mark the span on top.
  {
    st.solid = rcAllocHeightfield();
    if (!st.solid || !rcCreateHeightfield(&ctx, *st.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
      return failed("heightfield");
    std::vector<unsigned char> areas;
    classifyTriangles(input, settings.agentMaxSlope, areas);
    // Unwalkable triangles are rasterized as well, so walls and ceilings still block. The climb
    // height decides when merging spans combine their area ids.
    if (!rcRasterizeTriangles(&ctx, verts, vertexCount, input.indices.data(), areas.data(), triangleCount,
                              *st.solid, cfg.walkableClimb))
      return failed("rasterization");
  }

  // Filter: low obstacles are stepped over, ledges and low ceilings are not walkable.
  {
    // This runs before the ledge filter, so a span it makes walkable can still be ruled out as a
    // ledge.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *st.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *st.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *st.solid);
  }

  // Regions: keep the agent's radius from walls and drops, then watershed partitioning
  // (the best polygons for rooms; the build is fast enough at house scale).
  {
    st.compact = rcAllocCompactHeightfield();
    if (!st.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *st.solid, *st.compact))
      return failed("compact heightfield");
    // The compact field now holds what later stages need, so the voxel memory goes early. The
    // pointer must be nulled or the destructor would free it twice.
    rcFreeHeightField(st.solid);
    st.solid = nullptr;
    // Erosion precedes the regions so that outlines already include the agent's radius, and paths
    // can treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *st.compact)) return failed("erosion");
    if (!rcBuildDistanceField(&ctx, *st.compact)) return failed("distance field");
    // Regions grow from the distance field built just above. The border is 0 because a single tile
    // has no neighbours to overlap.
    if (!rcBuildRegions(&ctx, *st.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return failed("regions");
  }

  // Polygons: region outlines, convex polygons, and a detail mesh for true heights.
  {
    st.contours = rcAllocContourSet();
    if (!st.contours ||
        !rcBuildContours(&ctx, *st.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *st.contours))
      return failed("contours");
    st.polys = rcAllocPolyMesh();
    if (!st.polys || !rcBuildPolyMesh(&ctx, *st.contours, cfg.maxVertsPerPoly, *st.polys)) return failed("polygons");
    st.detail = rcAllocPolyMeshDetail();
    // Heights are sampled from the compact field, so it must stay alive until here.
    if (!st.detail || !rcBuildPolyMeshDetail(&ctx, *st.polys, *st.compact, cfg.detailSampleDist,
                                             cfg.detailSampleMaxError, *st.detail))
      return failed("detail mesh");
  }
  // Every stage can succeed and still leave nothing, for example when erosion removes all of a
  // narrow floor.
  if (st.polys->npolys == 0) {
    core::logError("nav.empty_mesh", "the level has no walkable surface for an agent of radius %.2f and height %.2f",
                   double(settings.agentRadius), double(settings.agentHeight));
    return false;
  }

  // Detour data: polygon area a (0-15) carries flag bit a, so an area mask is a filter.
  {
    rcPolyMesh& pm = *st.polys;
    for (int i = 0; i < pm.npolys; ++i) {
      // Undoes the + 1 of classifyTriangles: area 2 was voxelized as 3, returns to 2 and gets flag
      // 4. This must happen before the arrays are handed to Detour.
      const unsigned char area = static_cast<unsigned char>(pm.areas[i] - 1);
      pm.areas[i] = area;
      pm.flags[i] = static_cast<unsigned short>(1u << area);
    }
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = st.detail->meshes;
    params.detailVerts = st.detail->verts;
    params.detailVertsCount = st.detail->nverts;
    params.detailTris = st.detail->tris;
    params.detailTriCount = st.detail->ntris;
    // These are metres, not the cell counts in cfg. The climb is read back from the tile header by
    // findNearest.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // Detour copies the arrays into its own allocation, so the tile data outlives the stages freed
    // on return.
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return failed("detour data");
    out.polygonCount = pm.npolys;
  }
  return true;
}

}  // namespace engine::nav::detail
