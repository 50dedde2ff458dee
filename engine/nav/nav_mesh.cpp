/*
 * Bakes level triangles into a Detour mesh, or takes the baked tile from the cache folder, and
 * answers nearest-point, path and straight-line queries on it. A build clears the old mesh, gets
 * tile data from either source and hands it to adoptTile, which installs mesh and query together.
 * Queries snap their points to polygons first, then search from those polygons. They are const but
 * write to the search nodes and scratch arrays shared with the agents, so they must not overlap.
 */
#include "engine/nav/nav_mesh.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/cache_folder.h"
#include "engine/core/hash.h"

#include "engine/core/log.h"
#include "engine/nav/nav_detour.h"
#include "engine/nav/nav_recast_build.h"

namespace engine::nav {

using detail::DetourMesh;
using detail::ptr;
using detail::vec;

namespace {
// Raise when what a cached mesh holds changes.
constexpr uint64_t kCacheFormat = 1;
// Where path ends are looked for: a point held at chest height or a step off the
// mesh still finds its floor, never the floor above or below.
constexpr Vec3 kPathEndHalfExtents{1.0f, 2.0f, 1.0f};
}  // namespace

// Defaulted here, where DetourMesh is a complete type, so the code that destroys m_detour can see
// its destructor.
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

bool NavMesh::build(const NavMeshBuildInput& input, const NavMeshSettings& settings) {
  return build(input, settings, nullptr);
}

// Hashes the geometry, the areas, the bake settings and Detour's own data version, so a change in
// one of them leads to a different entry. A new setting that affects the bake must join this list,
// or stale meshes would be loaded.
uint64_t NavMesh::cacheKey(const NavMeshBuildInput& input, const NavMeshSettings& settings) {
  core::Hasher h;
  h.u64(kCacheFormat).u64(DT_NAVMESH_MAGIC).u64(DT_NAVMESH_VERSION);
  h.span(std::span<const Vec3>(input.vertices)).span(std::span<const int>(input.indices));
  h.span(std::span<const uint8_t>(input.areas));
  for (float f : {settings.cellSize, settings.cellHeight, settings.agentRadius, settings.agentHeight,
                  settings.agentMaxClimb, settings.agentMaxSlope, settings.minRegionArea, settings.mergeRegionArea,
                  settings.maxEdgeLength, settings.maxSimplificationError})
    h.f32(f);
  return h.value();
}

bool NavMesh::build(const NavMeshBuildInput& input, const NavMeshSettings& settings, const core::CacheFolder* cache) {
  // The old mesh goes first, so a failed build leaves none, and the version rises even then.
  clear();
  const bool useCache = cache && cache->enabled();
  const uint64_t key = useCache ? cacheKey(input, settings) : 0;
  if (useCache) {
    // The entry: the polygon count, then Detour's tile data as Detour made it.
    std::vector<std::byte> bytes;
    // An entry must be longer than its 4-byte count, which keeps the tile size below at 1 or more.
    if (cache->read("navmesh", key, bytes) == core::CacheFolder::ReadResult::Hit && bytes.size() > sizeof(int32_t)) {
      int32_t polygons = 0;
      std::memcpy(&polygons, bytes.data(), sizeof polygons);
      const int size = int(bytes.size() - sizeof polygons);
      // Detour frees this buffer itself later (DT_TILE_FREE_DATA), so it has to come from Detour's
      // allocator.
      auto* data = static_cast<unsigned char*>(dtAlloc(size_t(size), DT_ALLOC_PERM));
      if (data) {
        std::memcpy(data, bytes.data() + sizeof polygons, size_t(size));
        if (adoptTile(data, size, polygons, settings, true)) {
          m_fromCache = true;
          return true;
        }
      }
      core::logWarning("core.cache_damaged", "cached navigation mesh %s is not one Detour takes; baking it again",
                       cache->pathOf("navmesh", key).c_str());
    }
  }
  detail::DetourTileData tile;
  if (!detail::buildDetourTile(input, settings, tile)) return false;
  // Written before adoptTile, because Detour links polygons inside this same buffer once it takes
  // it. A 1000-byte tile makes a 1004-byte entry.
  if (useCache) {
    std::vector<std::byte> bytes(sizeof(int32_t) + size_t(tile.size));
    const int32_t polygons = tile.polygonCount;
    std::memcpy(bytes.data(), &polygons, sizeof polygons);
    std::memcpy(bytes.data() + sizeof polygons, tile.data, size_t(tile.size));
    cache->write("navmesh", key, bytes);
  }
  return adoptTile(tile.data, tile.size, tile.polygonCount, settings, false);
}

// Builds into a local DetourMesh and assigns the members only at the end, so a failure midway
// leaves the cleared state and frees what was allocated. With `quiet`, refused data logs no error
// here, since the caller can still bake.
bool NavMesh::adoptTile(unsigned char* data, int size, int polygonCount, const NavMeshSettings& settings, bool quiet) {
  auto dm = std::make_unique<DetourMesh>();
  dm->mesh = dtAllocNavMesh();
  if (!dm->mesh) {
    dtFree(data);
    core::logError("nav.build_failed", "out of memory for the navigation mesh");
    return false;
  }
  // From here the mesh owns the tile data, also when init fails.
  if (dtStatusFailed(dm->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    if (!quiet) core::logError("nav.build_failed", "Detour refused the navigation mesh data");
    return false;
  }
  dm->query = dtAllocNavMeshQuery();
  if (!dm->query || dtStatusFailed(dm->query->init(dm->mesh, detail::kMaxQueryNodes))) {
    core::logError("nav.build_failed", "navigation query set-up failed");
    return false;
  }
  detail::measurePolygons(*dm);
  m_detour = std::move(dm);
  m_settings = settings;
  m_polygonCount = polygonCount;
  return true;
}

void NavMesh::clear() {
  m_detour.reset();
  m_fromCache = false;
  m_polygonCount = 0;
  // Polygon references from the old mesh mean nothing in the next one; the changed number lets
  // their holders notice.
  ++m_version;
}

bool NavMesh::samplePosition(Vec3 point, float maxDistance, uint32_t areaMask, NavMeshHit& hit) const {
  hit = {};
  if (!detail::isFinite(point) || !std::isfinite(maxDistance) || maxDistance < 0.0f) {
    core::logError("nav.nan", "nearest-point query at (%g, %g, %g) within %g", double(point.x), double(point.y),
                   double(point.z), double(maxDistance));
    return false;
  }
  if (!m_detour) return false;
  const dtQueryFilter filter = detail::makeFilter(areaMask);
  // The search box reaches at most 1 m up or down, however large maxDistance is.
  const Vec3 halfExtents(maxDistance, std::min(maxDistance, 1.0f), maxDistance);
  Vec3 nearest;
  const dtPolyRef ref = detail::findNearest(*m_detour, point, halfExtents, filter, nearest);
  if (!ref) return false;
  const float distance = glm::length(nearest - point);
  // The box test is looser than a distance. With maxDistance 2, a point 1.8 m off along both x and
  // z passes the box but lies about 2.55 m away, so it is rejected.
  if (distance > maxDistance) return false;
  unsigned char area = 0;
  m_detour->mesh->getPolyArea(ref, &area);
  hit = {.position = nearest, .distance = distance, .mask = areaBit(area), .hit = true};
  return true;
}

NavPathResult NavMesh::findPath(Vec3 from, Vec3 to, uint32_t areaMask, std::span<Vec3> corners) const {
  NavPathResult result;
  if (!detail::isFinite(from) || !detail::isFinite(to)) {
    core::logError("nav.nan", "path query between non-finite points");
    return result;
  }
  if (!m_detour) return result;
  DetourMesh& dm = *m_detour;
  const dtQueryFilter filter = detail::makeFilter(areaMask);
  Vec3 start, end;
  const dtPolyRef startRef = detail::findNearest(dm, from, kPathEndHalfExtents, filter, start);
  const dtPolyRef endRef = detail::findNearest(dm, to, kPathEndHalfExtents, filter, end);
  if (!startRef || !endRef) return result;

  int count = 0;
  const dtStatus status = dm.query->findPath(startRef, endRef, ptr(start), ptr(end), &filter, dm.pathScratch, &count,
                                            detail::kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return result;
  // A path that stops short ends at the reachable point nearest the destination.
  const dtPolyRef last = dm.pathScratch[count - 1];
  // A corridor cut off at kMaxPathPolys also ends on another polygon than endRef, so it counts as
  // partial too.
  const bool reached = last == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  if (last != endRef) {
    // The copy keeps the query's input apart from `end`, which the call overwrites.
    const Vec3 wanted = end;
    dm.query->closestPointOnPoly(last, ptr(wanted), ptr(end), nullptr);
  }

  int cornerCount = 0;
  dm.query->findStraightPath(ptr(start), ptr(end), dm.pathScratch, count, dm.cornerScratch, nullptr, nullptr,
                             &cornerCount, detail::kMaxCorners);
  float length = 0.0f;
  int written = 0;
  for (int i = 0; i < cornerCount; ++i) {
    const Vec3 c = vec(dm.cornerScratch + 3 * i);
    if (i > 0) length += glm::length(c - vec(dm.cornerScratch + 3 * (i - 1)));
    // The length covers the whole path even when the span is too small for its corners. Three
    // corners 5 m and 3 m apart with room for two give cornerCount 2 and length 8; an empty span
    // just measures.
    if (written < int(corners.size())) corners[size_t(written++)] = c;
  }
  result.status = reached ? NavPathStatus::Complete : NavPathStatus::Partial;
  result.cornerCount = written;
  result.length = length;
  return result;
}

// Casts a ray along the mesh surface from the start polygon, so mesh borders and polygons outside
// areaMask block it.
bool NavMesh::hasClearPath(Vec3 from, Vec3 to, uint32_t areaMask) const {
  if (!detail::isFinite(from) || !detail::isFinite(to)) {
    core::logError("nav.nan", "clear-path query between non-finite points");
    return false;
  }
  if (!m_detour) return false;
  const dtQueryFilter filter = detail::makeFilter(areaMask);
  Vec3 start, end;
  const dtPolyRef startRef = detail::findNearest(*m_detour, from, kPathEndHalfExtents, filter, start);
  if (!startRef || !detail::findNearest(*m_detour, to, kPathEndHalfExtents, filter, end)) return false;
  float t = 0.0f;
  float normal[3];
  int visited = 0;
  const dtStatus status = m_detour->query->raycast(startRef, ptr(start), ptr(end), &filter, &t, normal,
                                                   m_detour->pathScratch, &visited, detail::kMaxPathPolys);
  // Detour sets t to a huge value when the ray reaches the end, and to the fraction travelled when
  // it hits a wall: a wall 4 m into a 10 m line gives 0.4, so the path is not clear.
  return dtStatusSucceed(status) && t > 1.0f;
}

}  // namespace engine::nav
