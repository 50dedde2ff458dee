#include "engine/render/occlusion.h"

#include <algorithm>
#include <cmath>

namespace engine::render::detail {

namespace {
/// How far inside every edge a pixel's square must lie to count as covered, in pixels:
/// more than the rounding of the vertices here and in the rasteriser (which snaps them to
/// a fraction of a screen pixel, far finer than one of ours).
constexpr double kEdgeMargin = 0.01;
/// An occluder's depth is kept this much (relatively) farther than computed, and a box's
/// nearest depth this much nearer, so rounding never hides a box that touches a wall.
constexpr float kDepthMargin = 1e-4f;
constexpr float kBoxMargin = 1e-5f;
/// A box's outline is widened by this much of a pixel before the pixels it touches are
/// taken.
constexpr float kOutlineMargin = 0.01f;
}  // namespace

OcclusionBuffer::OcclusionBuffer(int width, int height)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_tilesX((m_width + kTile - 1) / kTile),
      m_tilesY((m_height + kTile - 1) / kTile),
      m_depth(size_t(m_width) * size_t(m_height), 0.0f),
      m_tileDepth(size_t(m_tilesX) * size_t(m_tilesY), 0.0f) {}

void OcclusionBuffer::begin(const Mat4& viewProjection) {
  m_viewProjection = viewProjection;
  std::fill(m_depth.begin(), m_depth.end(), 0.0f);
  m_tilesReady = false;
}

OcclusionBuffer::ScreenVertex OcclusionBuffer::toScreen(const Vec4& clip) const {
  const float invW = 1.0f / clip.w;
  return {(clip.x * invW * 0.5f + 0.5f) * float(m_width), (clip.y * invW * 0.5f + 0.5f) * float(m_height), invW};
}

void OcclusionBuffer::addOccluder(std::span<const Vec3> vertices, std::span<const uint32_t> polygons) {
  for (size_t t = 0; t + kPolygonSize <= polygons.size(); t += kPolygonSize) {
    const int n = polygons[t + 3] == kNoVertex ? 3 : 4;
    Vec4 in[4];
    float d[4];  // distance past the near plane, in clip units (>= 0 is beyond it)
    int before = 0;
    for (int k = 0; k < n; ++k) {
      const uint32_t index = polygons[t + size_t(k)];
      if (index >= vertices.size()) return;  // a damaged range draws nothing more
      in[k] = m_viewProjection * Vec4(vertices[index], 1.0f);
      d[k] = in[k].z + in[k].w;
      before += d[k] < 0.0f;
    }
    if (before == n) continue;
    // Clipped to the near plane, as the rasteriser does, keeping the turning order.
    Vec4 poly[kMaxClipped];
    int m = 0;
    for (int k = 0; k < n; ++k) {
      const int next = (k + 1) % n;
      if (d[k] >= 0.0f) poly[m++] = in[k];
      if ((d[k] >= 0.0f) != (d[next] >= 0.0f)) {
        const float s = d[k] / (d[k] - d[next]);
        poly[m++] = in[k] + (in[next] - in[k]) * s;
      }
    }
    ScreenVertex screen[kMaxClipped];
    bool usable = m >= 3;
    for (int k = 0; k < m && usable; ++k) {
      usable = poly[k].w > 0.0f;
      screen[k] = toScreen(poly[k]);
    }
    if (usable) rasterize(std::span(screen, size_t(m)));
  }
}

void OcclusionBuffer::rasterize(std::span<const ScreenVertex> v) {
  // Set up in double: a polygon reaching far off the buffer has coordinates in the
  // thousands of pixels, where a float's rounding nears the edge margin.
  const size_t n = v.size();
  double area = 0.0;
  float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y, zFloor = v[0].invW;
  for (size_t k = 0; k < n; ++k) {
    const ScreenVertex& p = v[k];
    const ScreenVertex& q = v[(k + 1) % n];
    area += double(p.x) * q.y - double(q.x) * p.y;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    zFloor = std::min(zFloor, p.invW);
  }
  if (!(area > 0.0)) return;  // turned away (the rasteriser culls it too), or edge on
  // Pixels wholly inside the polygon lie wholly inside its bounding box.
  const int x0 = std::max(0, int(std::ceil(std::max(minX, -1.0f))));
  const int x1 = std::min(m_width, int(std::floor(std::min(maxX, float(m_width) + 1))));
  const int y0 = std::max(0, int(std::ceil(std::max(minY, -1.0f))));
  const int y1 = std::min(m_height, int(std::floor(std::min(maxY, float(m_height) + 1))));
  if (x0 >= x1 || y0 >= y1) return;

  // Edge functions e(x, y) = A x + B y + C, positive inside; over a pixel's square the
  // least value is at its centre less half of |A| + |B|.
  struct Edge {
    double a, b, c;
  };
  Edge edges[kMaxClipped];
  for (size_t k = 0; k < n; ++k) {
    const ScreenVertex& p = v[k];
    const ScreenVertex& q = v[(k + 1) % n];
    Edge& e = edges[k];
    e.a = -(double(q.y) - p.y);
    e.b = double(q.x) - p.x;
    const double reach = 0.5 * (std::abs(e.a) + std::abs(e.b)) * (1.0 + 2.0 * kEdgeMargin);
    e.c = -(e.a * p.x + e.b * p.y) - reach;
  }
  // Depth (1/w) is linear across the screen (the polygon is flat): its slopes from the
  // widest triangle of the fan. The farthest over a pixel's square is at its centre less
  // half of |dz/dx| + |dz/dy|, and never beyond the farthest corner.
  const ScreenVertex& a = v[0];
  double best = 0.0, dzdx = 0.0, dzdy = 0.0;
  for (size_t k = 1; k + 1 < n; ++k) {
    const ScreenVertex& b = v[k];
    const ScreenVertex& c = v[k + 1];
    const double t = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
    if (t <= best) continue;
    best = t;
    dzdx = ((double(b.invW) - a.invW) * (double(c.y) - a.y) - (double(c.invW) - a.invW) * (double(b.y) - a.y)) / t;
    dzdy = ((double(c.invW) - a.invW) * (double(b.x) - a.x) - (double(b.invW) - a.invW) * (double(c.x) - a.x)) / t;
  }
  if (best <= 0.0) return;
  const double zReach = 0.5 * (std::abs(dzdx) + std::abs(dzdy));
  const float keep = 1.0f - kDepthMargin;

  for (int y = y0; y < y1; ++y) {
    const double yc = double(y) + 0.5;
    double lo = x0, hi = x1;  // pixel columns [lo, hi) whose squares are inside
    for (size_t k = 0; k < n; ++k) {
      const Edge& e = edges[k];
      const double c = e.b * yc + e.c;  // a * xc + c > 0 is needed
      if (e.a > 0.0) lo = std::max(lo, std::floor(-c / e.a - 0.5) + 1.0);
      else if (e.a < 0.0) hi = std::min(hi, std::ceil(-c / e.a - 0.5));
      else if (c <= 0.0) hi = lo;
    }
    if (lo >= hi) continue;
    const int first = int(lo), last = int(hi);
    const double zStart = a.invW + dzdx * (double(first) + 0.5 - a.x) + dzdy * (yc - a.y) - zReach;
    const float z0 = float(zStart), step = float(dzdx);
    float* row = m_depth.data() + size_t(y) * size_t(m_width);
    for (int x = first; x < last; ++x) {
      const float z = std::max(z0 + step * float(x - first), zFloor) * keep;
      row[x] = std::max(row[x], z);
    }
  }
}

void OcclusionBuffer::finish() {
  for (int ty = 0; ty < m_tilesY; ++ty)
    for (int tx = 0; tx < m_tilesX; ++tx) {
      float farthest = INFINITY;
      const int yEnd = std::min(m_height, (ty + 1) * kTile), xEnd = std::min(m_width, (tx + 1) * kTile);
      for (int y = ty * kTile; y < yEnd; ++y) {
        const float* row = m_depth.data() + size_t(y) * size_t(m_width);
        for (int x = tx * kTile; x < xEnd; ++x) farthest = std::min(farthest, row[x]);
      }
      m_tileDepth[size_t(ty) * size_t(m_tilesX) + size_t(tx)] = farthest;
    }
  m_tilesReady = true;
}

bool OcclusionBuffer::boxVisible(const Bounds& box) const {
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY, nearest = 0.0f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                 corner & 4 ? box.max.z : box.min.z};
    const Vec4 clip = m_viewProjection * Vec4(p, 1.0f);
    if (clip.z + clip.w < 0.0f || clip.w <= 0.0f) return true;  // reaches in front of the near plane
    const ScreenVertex s = toScreen(clip);
    minX = std::min(minX, s.x);
    maxX = std::max(maxX, s.x);
    minY = std::min(minY, s.y);
    maxY = std::max(maxY, s.y);
    nearest = std::max(nearest, s.invW);
  }
  if (!(minX <= maxX && minY <= maxY)) return true;  // not a number somewhere
  const float x0f = std::max(minX - kOutlineMargin, 0.0f), x1f = std::min(maxX + kOutlineMargin, float(m_width) - 0.5f);
  const float y0f = std::max(minY - kOutlineMargin, 0.0f), y1f = std::min(maxY + kOutlineMargin, float(m_height) - 0.5f);
  if (x0f > x1f || y0f > y1f) return true;  // off the buffer: not this test's to judge
  return !rectHidden(int(x0f), int(y0f), int(x1f) + 1, int(y1f) + 1, nearest * (1.0f + kBoxMargin));
}

bool OcclusionBuffer::rectHidden(int x0, int y0, int x1, int y1, float nearest) const {
  auto pixelsHidden = [&](int px0, int py0, int px1, int py1) {
    for (int y = py0; y < py1; ++y) {
      const float* row = m_depth.data() + size_t(y) * size_t(m_width);
      for (int x = px0; x < px1; ++x)
        if (!(row[x] > nearest)) return false;
    }
    return true;
  };
  if (!m_tilesReady) return pixelsHidden(x0, y0, x1, y1);
  for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty)
    for (int tx = x0 / kTile; tx <= (x1 - 1) / kTile; ++tx) {
      if (m_tileDepth[size_t(ty) * size_t(m_tilesX) + size_t(tx)] > nearest) continue;
      if (!pixelsHidden(std::max(x0, tx * kTile), std::max(y0, ty * kTile), std::min(x1, (tx + 1) * kTile),
                        std::min(y1, (ty + 1) * kTile)))
        return false;
    }
  return true;
}

void appendOccluderPolygons(const MeshData& mesh, std::vector<Vec3>& vertices, std::vector<uint32_t>& polygons) {
  // Corners by position: the faces of a box keep their own vertices for their normals.
  const auto base = uint32_t(vertices.size());
  std::vector<uint32_t> corner(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec3 p = mesh.vertices[i].position;
    size_t found = base;
    while (found < vertices.size() && vertices[found] != p) ++found;
    if (found == vertices.size()) vertices.push_back(p);
    corner[i] = uint32_t(found);
  }
  const size_t triangles = mesh.indices.size() / 3;
  auto at = [&](size_t t, size_t k) { return corner[mesh.indices[t * 3 + k % 3]]; };
  auto normal = [&](size_t t) {
    const Vec3 n = glm::cross(vertices[at(t, 1)] - vertices[at(t, 0)], vertices[at(t, 2)] - vertices[at(t, 0)]);
    const float length = glm::length(n);
    return length > 0 ? n / length : Vec3(0);
  };
  std::vector<uint8_t> used(triangles, 0);
  for (size_t t = 0; t < triangles; ++t) {
    if (used[t]) continue;
    used[t] = 1;
    const Vec3 n = normal(t);
    uint32_t quad[4] = {at(t, 0), at(t, 1), at(t, 2), OcclusionBuffer::kNoVertex};
    // Two triangles of one flat face, across their shared edge, make one convex quad: a
    // line of pixels along their diagonal would otherwise stay open.
    for (size_t u = t + 1; u < triangles && quad[3] == OcclusionBuffer::kNoVertex && n != Vec3(0); ++u) {
      if (used[u] || glm::dot(normal(u), n) < 1.0f - 1e-5f) continue;
      for (size_t k = 0; k < 3 && quad[3] == OcclusionBuffer::kNoVertex; ++k)
        for (size_t m = 0; m < 3; ++m) {
          if (at(t, k) != at(u, m + 1) || at(t, k + 1) != at(u, m)) continue;
          const uint32_t candidate[4] = {at(t, k), at(u, m + 2), at(t, k + 1), at(t, k + 2)};
          bool convex = true;
          for (size_t c = 0; c < 4; ++c) {
            const Vec3 p = vertices[candidate[c]];
            const Vec3 turn = glm::cross(p - vertices[candidate[(c + 3) % 4]], vertices[candidate[(c + 1) % 4]] - p);
            convex = convex && glm::dot(turn, n) >= 0.0f;
          }
          if (!convex) break;
          std::copy(candidate, candidate + 4, quad);
          used[u] = 1;
          break;
        }
    }
    polygons.insert(polygons.end(), quad, quad + 4);
  }
}

}  // namespace engine::render::detail
