#include "engine/nav/nav_mesh.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/nav/nav_detour.h"
#include "engine/nav/nav_recast_build.h"

namespace engine::nav {

using detail::DetourMesh;
using detail::ptr;
using detail::vec;

namespace {
// Where path ends are looked for: a point held at chest height or a step off the
// mesh still finds its floor, never the floor above or below.
constexpr Vec3 kPathEndHalfExtents{1.0f, 2.0f, 1.0f};
}  // namespace

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

bool NavMesh::build(const NavMeshBuildInput& input, const NavMeshSettings& settings) {
  clear();
  detail::DetourTileData tile;
  if (!detail::buildDetourTile(input, settings, tile)) return false;

  auto dm = std::make_unique<DetourMesh>();
  dm->mesh = dtAllocNavMesh();
  if (!dm->mesh) {
    dtFree(tile.data);
    core::logError("nav.build_failed", "out of memory for the navigation mesh");
    return false;
  }
  // From here the mesh owns the tile data, also when init fails.
  if (dtStatusFailed(dm->mesh->init(tile.data, tile.size, DT_TILE_FREE_DATA))) {
    core::logError("nav.build_failed", "Detour refused the navigation mesh data");
    return false;
  }
  dm->query = dtAllocNavMeshQuery();
  if (!dm->query || dtStatusFailed(dm->query->init(dm->mesh, detail::kMaxQueryNodes))) {
    core::logError("nav.build_failed", "navigation query set-up failed");
    return false;
  }
  m_detour = std::move(dm);
  m_settings = settings;
  m_polygonCount = tile.polygonCount;
  return true;
}

void NavMesh::clear() {
  m_detour.reset();
  m_polygonCount = 0;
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
  const Vec3 halfExtents(maxDistance, std::min(maxDistance, 1.0f), maxDistance);
  Vec3 nearest;
  const dtPolyRef ref = detail::findNearest(*m_detour, point, halfExtents, filter, nearest);
  if (!ref) return false;
  const float distance = glm::length(nearest - point);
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
  const bool reached = last == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  if (last != endRef) {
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
    if (written < int(corners.size())) corners[size_t(written++)] = c;
  }
  result.status = reached ? NavPathStatus::Complete : NavPathStatus::Partial;
  result.cornerCount = written;
  result.length = length;
  return result;
}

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
  return dtStatusSucceed(status) && t > 1.0f;
}

}  // namespace engine::nav
