#pragma once
// A level's navigation mesh: built once from the level's static geometry, then asked
// for nearest points, paths and clear lines. Owned by NavSystem; tests make their own.

#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "engine/core/math.h"
#include "engine/nav/nav_area.h"
#include "engine/nav/nav_mesh_input.h"
#include "engine/nav/nav_mesh_settings.h"

namespace engine::core {
class CacheFolder;
}

namespace engine::nav {

namespace detail {
struct DetourMesh;
}

/// The answer of a nearest-point query.
struct NavMeshHit {
  Vec3 position{0};
  float distance = std::numeric_limits<float>::infinity();
  /// Area bit of the polygon found (0 when nothing was found).
  uint32_t mask = 0;
  bool hit = false;
};

enum class NavPathStatus {
  Complete,  ///< reaches the destination
  Partial,   ///< ends at the reachable point nearest the destination
  Invalid,   ///< no path (an end off the mesh, or no mesh)
};

struct NavPathResult {
  NavPathStatus status = NavPathStatus::Invalid;
  /// Corners written to the caller's span: the start, the turns, the end.
  int cornerCount = 0;
  /// Length of the whole straightened path (also the part beyond the span), metres.
  float length = std::numeric_limits<float>::infinity();
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(NavMesh&&) noexcept;
  NavMesh& operator=(NavMesh&&) noexcept;

  /// Replaces the mesh with one built from `input`. On bad or empty input, or a
  /// failed stage, logs a "nav.*" error and leaves the mesh empty.
  bool build(const NavMeshBuildInput& input, const NavMeshSettings& settings = {});
  /// The same, but the baked mesh is kept in `cache` under a hash of the input and the
  /// settings: a level built before is read back instead of baked again, and a changed
  /// level or setting bakes a new one. A damaged entry is logged and baked again.
  bool build(const NavMeshBuildInput& input, const NavMeshSettings& settings, const core::CacheFolder* cache);
  /// The last build was read from the cache.
  bool builtFromCache() const { return m_fromCache; }
  /// What the cache keys a mesh by.
  static uint64_t cacheKey(const NavMeshBuildInput& input, const NavMeshSettings& settings);
  void clear();
  bool valid() const { return m_detour != nullptr; }
  int polygonCount() const { return m_polygonCount; }
  const NavMeshSettings& settings() const { return m_settings; }
  /// Changes on every build and clear, so holders of polygon references notice.
  uint32_t version() const { return m_version; }

  /// The mesh point nearest `point`, searched in a box of half extents
  /// (d, min(d, 1), d) so a point stays with its own floor, and rejected when farther
  /// than d = maxDistance. @return false (hit.hit false) when there is none.
  bool samplePosition(Vec3 point, float maxDistance, uint32_t areaMask, NavMeshHit& hit) const;

  /// A straightened path between the mesh points nearest `from` and `to` (each looked
  /// for within 1 m across and 2 m up or down). Corners go into `corners`.
  NavPathResult findPath(Vec3 from, Vec3 to, uint32_t areaMask, std::span<Vec3> corners) const;

  /// True when a straight walk along the mesh surface from `from` to `to` meets no
  /// wall or drop (both points snapped to the mesh as in findPath).
  bool hasClearPath(Vec3 from, Vec3 to, uint32_t areaMask) const;

  /// Internal to engine/nav (agents steer on it); null when the mesh is empty.
  detail::DetourMesh* detour() const { return m_detour.get(); }

 private:
  std::unique_ptr<detail::DetourMesh> m_detour;
  NavMeshSettings m_settings;
  bool adoptTile(unsigned char* data, int size, int polygonCount, const NavMeshSettings& settings, bool quiet);
  int m_polygonCount = 0;
  uint32_t m_version = 0;
  bool m_fromCache = false;
};

}  // namespace engine::nav
