// The nearest polygon to a point. Detour's findNearestPoly measures every polygon
// whose box overlaps the query box (the closest point on its detail mesh); the
// enemy asks where the player stands every frame, and a box of 2 by 4 by 2 m holds a
// dozen polygons. Here each candidate first gets a cheap lower bound of its distance
// from its own box, and only those that could beat the best one are measured. Detour
// keeps the first polygon, in its query order, with the smallest distance; leaving out
// polygons that are certainly farther than some measured one keeps exactly that one.

#include <cfloat>

#include "engine/nav/nav_detour.h"

namespace engine::nav::detail {

namespace {

/// More candidates than this (a query box far larger than the game uses) go to Detour.
constexpr int kMaxCandidates = 256;
/// Boxes are widened by this much (metres) before bounding: a closest point or a
/// point-in-polygon test that rounds a hair outside its polygon's box still lies well
/// inside, and a bound that prunes is larger than the real distance by far more than
/// any rounding.
constexpr float kBoundsSlack = 0.01f;

/// The polygons Detour's query visits, in its order.
struct Candidates final : dtPolyQuery {
  explicit Candidates(const dtMeshTile* measured) : measuredTile(measured) {}
  void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int n) override {
    if (tile != measuredTile) unmeasured = true;
    for (int i = 0; i < n && !unmeasured; ++i) {
      if (count == kMaxCandidates) {
        unmeasured = true;
        break;
      }
      ref[count] = refs[i];
      index[count] = int(polys[i] - tile->polys);
      ++count;
    }
  }
  const dtMeshTile* measuredTile;
  dtPolyRef ref[kMaxCandidates];
  int index[kMaxCandidates];
  int count = 0;
  bool unmeasured = false;  // a polygon without bounds, or too many: ask Detour
};

float above(float v, float lo, float hi) { return v < lo ? lo - v : (v > hi ? v - hi : 0.0f); }

/// At most the squared distance Detour measures for a polygon with box `b`: straight
/// to its closest point, or, over the polygon, only what lies beyond the climb height.
float lowerBound(const float* b, const Vec3& p, float climb) {
  const float dx = above(p.x, b[0] - kBoundsSlack, b[3] + kBoundsSlack);
  const float dy = above(p.y, b[1] - kBoundsSlack, b[4] + kBoundsSlack);
  const float dz = above(p.z, b[2] - kBoundsSlack, b[5] + kBoundsSlack);
  if (dx == 0.0f && dz == 0.0f) {
    const float over = dy - climb;
    return over > 0.0f ? over * over : 0.0f;
  }
  return dx * dx + dy * dy + dz * dz;
}

/// Detour's own measure of one polygon (dtFindNearestPolyQuery), to the last bit.
float measure(const DetourMesh& dm, dtPolyRef ref, const Vec3& p, float climb, Vec3& closest) {
  bool over = false;
  dm.query->closestPointOnPoly(ref, ptr(p), ptr(closest), &over);
  const float diff[3] = {p.x - closest.x, p.y - closest.y, p.z - closest.z};
  if (over) {
    const float d = std::abs(diff[1]) - climb;
    return d > 0 ? d * d : 0;
  }
  return diff[0] * diff[0] + diff[1] * diff[1] + diff[2] * diff[2];
}

dtPolyRef askDetour(const DetourMesh& dm, Vec3 point, Vec3 halfExtents, const dtQueryFilter& filter, Vec3& nearest) {
  dtPolyRef ref = 0;
  if (dtStatusFailed(dm.query->findNearestPoly(ptr(point), ptr(halfExtents), &filter, &ref, ptr(nearest)))) return 0;
  return ref;
}

}  // namespace

void measurePolygons(DetourMesh& dm) {
  dm.polyBounds.clear();
  const dtNavMesh& mesh = *dm.mesh;
  if (mesh.getMaxTiles() < 1) return;
  const dtMeshTile* tile = mesh.getTile(0);
  if (!tile || !tile->header) return;
  for (int t = 1; t < mesh.getMaxTiles(); ++t)
    if (const dtMeshTile* other = mesh.getTile(t); other && other->header) return;  // one tile only
  const int polys = tile->header->polyCount;
  dm.polyBounds.resize(size_t(polys) * 6);
  for (int i = 0; i < polys; ++i) {
    const dtPoly& poly = tile->polys[i];
    float* b = &dm.polyBounds[size_t(i) * 6];
    auto grow = [b](const float* v) {
      for (int k = 0; k < 3; ++k) {
        b[k] = std::min(b[k], v[k]);
        b[3 + k] = std::max(b[3 + k], v[k]);
      }
    };
    b[0] = b[1] = b[2] = FLT_MAX;
    b[3] = b[4] = b[5] = -FLT_MAX;
    for (int v = 0; v < poly.vertCount; ++v) grow(&tile->verts[poly.verts[v] * 3]);
    if (poly.getType() != DT_POLYTYPE_OFFMESH_CONNECTION && tile->detailMeshes) {
      const dtPolyDetail& detail = tile->detailMeshes[i];
      for (unsigned v = 0; v < detail.vertCount; ++v) grow(&tile->detailVerts[(detail.vertBase + v) * 3]);
    }
  }
}

dtPolyRef findNearest(const DetourMesh& dm, Vec3 point, Vec3 halfExtents, const dtQueryFilter& filter, Vec3& nearest) {
  const dtNavMesh& mesh = *dm.mesh;
  const dtMeshTile* tile = dm.polyBounds.empty() ? nullptr : mesh.getTile(0);
  if (!tile) return askDetour(dm, point, halfExtents, filter, nearest);
  Candidates c(tile);
  if (dtStatusFailed(dm.query->queryPolygons(ptr(point), ptr(halfExtents), &filter, &c))) return 0;
  if (c.unmeasured) return askDetour(dm, point, halfExtents, filter, nearest);
  if (c.count == 0) return 0;

  // The candidate with the smallest bound is measured first: no polygon whose bound
  // lies beyond its distance can be the nearest.
  const float climb = tile->header->walkableClimb;
  float bound[kMaxCandidates];
  int likely = 0;
  for (int i = 0; i < c.count; ++i) {
    bound[i] = lowerBound(&dm.polyBounds[size_t(c.index[i]) * 6], point, climb);
    if (bound[i] < bound[likely]) likely = i;
  }
  Vec3 likelyPoint;
  const float reach = measure(dm, c.ref[likely], point, climb, likelyPoint);

  // Then Detour's rule over those left, in its order: the first of the smallest wins.
  float best = FLT_MAX;
  dtPolyRef bestRef = 0;
  for (int i = 0; i < c.count; ++i) {
    if (i != likely && bound[i] > reach) continue;
    Vec3 closest = likelyPoint;
    const float d = i == likely ? reach : measure(dm, c.ref[i], point, climb, closest);
    if (d < best) {
      best = d;
      bestRef = c.ref[i];
      nearest = closest;
    }
  }
  return bestRef;
}

}  // namespace engine::nav::detail
