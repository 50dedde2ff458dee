#pragma once
// Internal to engine/nav: the Detour objects behind a NavMesh and small helpers that
// the mesh, the system and the agents share. Nothing outside engine/nav includes this.

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine::nav::detail {

/// Longest corridor of polygons a path keeps (a house needs a few dozen).
inline constexpr int kMaxPathPolys = 256;
/// Search nodes of the shared query: enough for any path across a level.
inline constexpr int kMaxQueryNodes = 4096;
/// A straightened corridor has at most one corner per polygon, plus its two ends.
inline constexpr int kMaxCorners = kMaxPathPolys + 1;

struct DetourMesh {
  dtNavMesh* mesh = nullptr;
  /// Shared by the system's queries and every agent: all of them run on the main thread.
  dtNavMeshQuery* query = nullptr;
  /// Scratch space for path searches, so no search allocates.
  dtPolyRef pathScratch[kMaxPathPolys] = {};
  float cornerScratch[3 * kMaxCorners] = {};
  unsigned char cornerFlags[kMaxCorners] = {};
  dtPolyRef cornerPolys[kMaxCorners] = {};
  /// The box around each polygon of the first tile, its detail mesh included (six
  /// floats each: min x y z, max x y z), for findNearest; empty when the mesh has
  /// more than one tile.
  std::vector<float> polyBounds;

  DetourMesh() = default;
  DetourMesh(const DetourMesh&) = delete;
  DetourMesh& operator=(const DetourMesh&) = delete;
  ~DetourMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

inline const float* ptr(const Vec3& v) { return &v.x; }
inline float* ptr(Vec3& v) { return &v.x; }
inline Vec3 vec(const float* p) { return {p[0], p[1], p[2]}; }
inline bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// A filter that lets through the polygons whose area bit is in `areaMask`.
inline dtQueryFilter makeFilter(uint32_t areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFFu));
  filter.setExcludeFlags(0);
  return filter;
}

/// Measures polyBounds after the mesh was made.
void measurePolygons(DetourMesh& dm);

/// The nearest polygon within the box around `point`, and the nearest point on it:
/// exactly what Detour's findNearestPoly answers, with far fewer polygons measured.
/// @return 0 when no polygon overlaps the box (`nearest` is then left as it was).
dtPolyRef findNearest(const DetourMesh& dm, Vec3 point, Vec3 halfExtents, const dtQueryFilter& filter, Vec3& nearest);

}  // namespace engine::nav::detail
