/*
 * Cuts triangles along grid planes and regroups the fragments by cell into one shared vertex and
 * index buffer. Each source triangle becomes a convex polygon that cutAlong slices along x, then
 * y, then z, with split and cut doing the work at each plane. The fragments are fanned into
 * triangles, tagged with their cell and sorted, so each cell's triangles form one unbroken index
 * range. That range and its bounds become a MeshChunk.
 */
#include "engine/render/mesh_chunks.h"

#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <tuple>

namespace engine::render::detail {

namespace {

using Polygon = std::vector<Vertex>;

bool before(const Vec3& a, const Vec3& b) {
  return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
}

/// The point where edge (a, b) meets the plane `axis` = `at`, computed from the two
/// ends in a fixed order, so the triangle on the other side of the edge gets the very
/// same vertex.
Vertex cut(const Vertex& a, const Vertex& b, int axis, float at) {
  // Interpolating from a to b and from b to a can round differently, so the lesser position is the
  // start whichever way the edge is walked.
  const Vertex& p = before(a.position, b.position) ? a : b;
  const Vertex& q = &p == &a ? b : a;
  // Never divides by zero: split calls this only for ends strictly on opposite sides of the plane.
  const float t = (at - p.position[axis]) / (q.position[axis] - p.position[axis]);
  Vertex v;
  v.position = p.position + (q.position - p.position) * t;
  // Put exactly on the plane, as rounding in the line above could leave it slightly off and open a
  // crack.
  v.position[axis] = at;
  Vec3 n = p.normal + (q.normal - p.normal) * t;
  const float len = glm::length(n);
  v.normal = len > 0 ? n / len : p.normal;
  v.uv = p.uv + (q.uv - p.uv) * t;
  return v;
}

/// Splits `poly` by the plane `axis` = `at` into the part below and the part above.
void split(const Polygon& poly, int axis, float at, Polygon& below, Polygon& above) {
  below.clear();
  above.clear();
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vertex& a = poly[i];
    const Vertex& b = poly[(i + 1) % poly.size()];
    const float da = a.position[axis] - at, db = b.position[axis] - at;
    // A corner on the plane goes to both parts, and an edge that ends there is not cut again.
    if (da <= 0) below.push_back(a);
    if (da >= 0) above.push_back(a);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      Vertex v = cut(a, b, axis, at);
      below.push_back(v);
      above.push_back(v);
    }
  }
  // A part that only touches the plane has one or two corners and no area, so it is dropped.
  if (below.size() < 3) below.clear();
  if (above.size() < 3) above.clear();
}

struct Piece {
  glm::ivec3 cell;
  Vertex v[3];
};

void cutAlong(Polygon poly, int axis, float cell, std::vector<Polygon>& out) {
  float lo = poly[0].position[axis], hi = lo;
  for (const Vertex& v : poly) {
    lo = std::min(lo, v.position[axis]);
    hi = std::max(hi, v.position[axis]);
  }
  Polygon below, above;
  // Starts at the first plane strictly beyond `lo` and stops before `hi`, so a polygon lying in a
  // plane or just reaching one stays whole. From -0.5 to 2.5 with cell 1, the planes 0, 1 and 2
  // give four parts.
  for (float at = (std::floor(lo / cell) + 1) * cell; at < hi; at += cell) {
    split(poly, axis, at, below, above);
    if (!below.empty()) out.push_back(below);
    if (above.empty()) return;
    poly.swap(above);
  }
  out.push_back(std::move(poly));
}

}  // namespace

void appendChunked(const MeshData& source, float cell, MeshData& out, std::vector<MeshChunk>& chunks,
                   float vertexCell) {
  // Cuts use the finer grid, while grouping below still uses `cell`.
  const float cutCell = vertexCell > 0.0f && vertexCell < cell ? vertexCell : cell;
  std::vector<Piece> pieces;
  std::vector<Polygon> stage, next;
  for (size_t i = 0; i + 2 < source.indices.size(); i += 3) {
    stage.assign(1, Polygon{source.vertices[source.indices[i]], source.vertices[source.indices[i + 1]],
                            source.vertices[source.indices[i + 2]]});
    for (int axis = 0; axis < 3; ++axis) {
      next.clear();
      for (Polygon& p : stage) cutAlong(std::move(p), axis, cutCell, next);
      stage.swap(next);
    }
    for (const Polygon& p : stage) {
      Vec3 centre{0};
      for (const Vertex& v : p) centre += v.position;
      centre /= float(p.size());
      // The centre decides the cell, since corners may lie on a border between two. With `cell` 4,
      // a centre at 5.5 falls in cell 1; floor puts -0.5 in cell -1, where truncation would put it
      // in 0.
      const glm::ivec3 c(glm::floor(centre / cell));
      for (size_t k = 1; k + 1 < p.size(); ++k) pieces.push_back({c, {p[0], p[k], p[k + 1]}});  // a fan: convex
    }
  }
  // Brings equal cells together, which the chunk loop relies on; being stable, it keeps source
  // order within a cell.
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return std::tie(a.cell.x, a.cell.z, a.cell.y) < std::tie(b.cell.x, b.cell.z, b.cell.y);
  });
  out.vertices.reserve(out.vertices.size() + pieces.size() * 3);
  out.indices.reserve(out.indices.size() + pieces.size() * 3);
  // Corners shared by the triangles of a chunk are stored once: a grid of cells would
  // otherwise give the vertex stage each corner up to six times.
  std::map<std::array<float, 8>, uint32_t> shared;
  for (size_t i = 0; i < pieces.size();) {
    MeshChunk chunk;
    chunk.firstIndex = uint32_t(out.indices.size());
    chunk.bounds = {pieces[i].v[0].position, pieces[i].v[0].position};
    const glm::ivec3 c = pieces[i].cell;
    // Starting afresh gives every chunk its own vertices, even along borders with its neighbours.
    shared.clear();
    for (; i < pieces.size() && pieces[i].cell == c; ++i)
      for (const Vertex& v : pieces[i].v) {
        chunk.bounds.min = glm::min(chunk.bounds.min, v.position);
        chunk.bounds.max = glm::max(chunk.bounds.max, v.position);
        // All eight values must match exactly, so corners that differ in normal or uv stay
        // separate and hard edges survive.
        const std::array<float, 8> key{v.position.x, v.position.y, v.position.z, v.normal.x,
                                       v.normal.y,   v.normal.z,   v.uv.x,       v.uv.y};
        // The index offered is the one the vertex gets if it is new, so the push must follow
        // before anything else is added to `out`.
        auto [at, added] = shared.try_emplace(key, uint32_t(out.vertices.size()));
        if (added) out.vertices.push_back(v);
        out.indices.push_back(at->second);
      }
    chunk.indexCount = uint32_t(out.indices.size()) - chunk.firstIndex;
    chunks.push_back(chunk);
  }
}

}  // namespace engine::render::detail
