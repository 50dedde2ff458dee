/*
 * Builds and merges triangle lists, and measures them when they become a Mesh. The shape makers
 * fill a MeshData through three helpers: addQuad for flat faces, addGrid for curved surfaces given
 * as a function of column and row, and addDisc for caps. Each helper takes the current vertex
 * count as its base index first, so shapes can be added one after another to the same mesh.
 * Winding depends on the direction in which callers lay out their rows and columns.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

Bounds MeshData::bounds() const {
  // An empty mesh gives a zero box at the origin; otherwise the box starts from the first vertex,
  // so it does not take in the origin by accident.
  if (vertices.empty()) return {};
  Bounds b{vertices[0].position, vertices[0].position};
  for (const Vertex& v : vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

void MeshData::append(const MeshData& other, const Mat4& transform) {
  const auto base = uint32_t(vertices.size());
  // The inverse transpose keeps normals perpendicular under uneven scaling, where the plain matrix
  // would tilt them. It can change their length, hence the normalising below.
  Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(transform)));
  vertices.reserve(vertices.size() + other.vertices.size());
  for (const Vertex& v : other.vertices) {
    Vertex out = v;
    out.position = Vec3(transform * Vec4(v.position, 1.0f));
    Vec3 n = normalMatrix * v.normal;
    float len = glm::length(n);
    // A normal that comes out with no length keeps its source value instead of being divided by
    // zero.
    out.normal = len > 0 ? n / len : v.normal;
    vertices.push_back(out);
  }
  indices.reserve(indices.size() + other.indices.size());
  // A mirroring transform turns the winding inside out.
  bool flip = glm::determinant(Mat3(transform)) < 0;
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    indices.push_back(base + other.indices[i]);
    // Swapping the last two corners restores the outward winding: with base 10, triangle 0, 1, 2
    // becomes 10, 12, 11 when mirrored.
    indices.push_back(base + other.indices[flip ? i + 2 : i + 1]);
    indices.push_back(base + other.indices[flip ? i + 1 : i + 2]);
  }
}

// The bounds read m_data, not the moved-from argument, which works because m_data is declared
// before m_bounds.
Mesh::Mesh(MeshData data) : m_data(std::move(data)), m_bounds(m_data.bounds()) {
  // The square root of uv area over surface area: uv units per metre along a side.
  double surface = 0, uv = 0;
  const auto& v = m_data.vertices;
  for (size_t i = 0; i + 2 < m_data.indices.size(); i += 3) {
    const uint32_t a = m_data.indices[i], b = m_data.indices[i + 1], c = m_data.indices[i + 2];
    if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
    // Both sums hold twice the triangle's area, and the factor cancels in the ratio. A 4 x 4 m
    // plane with uv 0..1 gives sqrt(2 / 32) = 0.25 per metre.
    surface += glm::length(glm::cross(v[b].position - v[a].position, v[c].position - v[a].position));
    const Vec2 p = v[b].uv - v[a].uv, q = v[c].uv - v[a].uv;
    uv += std::abs(p.x * q.y - p.y * q.x);
  }
  if (surface > 0) m_uvPerMetre = float(std::sqrt(uv / surface));
}

namespace {

void addQuad(MeshData& m, Vec3 center, Vec3 u, Vec3 v, Vec3 normal) {
  // u and v are half extents along the face; (u x v) points along the normal.
  const auto base = uint32_t(m.vertices.size());
  m.vertices.push_back({center - u - v, normal, {0, 0}});
  m.vertices.push_back({center + u - v, normal, {1, 0}});
  m.vertices.push_back({center + u + v, normal, {1, 1}});
  m.vertices.push_back({center - u + v, normal, {0, 1}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// A grid of (cols+1) x (rows+1) vertices from `vertex(col, row)`, with two triangles
/// per cell wound so the surface faces outward.
template <class F>
void addGrid(MeshData& m, int cols, int rows, F vertex) {
  const auto base = uint32_t(m.vertices.size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols; ++c) m.vertices.push_back(vertex(c, r));
  // A row has one vertex more than it has cells: with 3 columns the stride is 4, and the first
  // cell gives triangles 0, 4, 1 and 1, 4, 5. On a closed shape the last column repeats the first
  // one's positions with u = 1, so the texture does not run backwards across the seam.
  const auto stride = uint32_t(cols + 1);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      uint32_t a = base + uint32_t(r) * stride + uint32_t(c);
      uint32_t b = a + 1, d = a + stride, e = d + 1;
      // Faces outward when columns follow the angle from +X towards +Z and rows climb the outside;
      // reversing either one turns the surface inside out.
      m.indices.insert(m.indices.end(), {a, d, b, b, d, e});
    }
  }
}

void addDisc(MeshData& m, float y, float radius, int segments, bool up) {
  const auto center = uint32_t(m.vertices.size());
  Vec3 n{0, up ? 1.0f : -1.0f, 0};
  m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
  // The rim's first point is stored again at the end, so the last triangle needs no wrap-around
  // index.
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * float(i) / float(segments);
    float c = std::cos(a), s = std::sin(a);
    m.vertices.push_back({{c * radius, y, s * radius}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
  }
  for (int i = 0; i < segments; ++i) {
    uint32_t a = center + 1 + uint32_t(i), b = a + 1;
    // The angle runs from +X to +Z, which is clockwise seen from above, so the upward cap takes
    // its rim points in reverse.
    if (up) m.indices.insert(m.indices.end(), {center, b, a});
    else m.indices.insert(m.indices.end(), {center, a, b});
  }
}

}  // namespace

MeshData makeBox(Vec3 size) {
  MeshData m;
  // Four vertices for each of six faces: corners are not shared, because each face needs its own
  // normal and uv.
  m.vertices.reserve(24);
  m.indices.reserve(36);
  Vec3 h = size * 0.5f;
  addQuad(m, {h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, {1, 0, 0});
  addQuad(m, {-h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {-1, 0, 0});
  addQuad(m, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, 1, 0});
  addQuad(m, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, -1, 0});
  addQuad(m, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
  addQuad(m, {0, 0, -h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
  return m;
}

MeshData makePlane(Vec2 size) {
  MeshData m;
  addQuad(m, {0, 0, 0}, {size.x * 0.5f, 0, 0}, {0, 0, -size.y * 0.5f}, {0, 1, 0});
  return m;
}

MeshData makeSphere(float radius, int segments, int rings) {
  MeshData m;
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  addGrid(m, segments, rings, [&](int c, int r) {
    float u = float(c) / float(segments), v = float(r) / float(rings);
    float theta = u * 2 * kPi, phi = v * kPi;
    // Exact poles, so the collapsed triangles there are truly empty.
    float sp = (r == 0 || r == rings) ? 0.0f : std::sin(phi);
    float cp = r == 0 ? 1.0f : (r == rings ? -1.0f : std::cos(phi));
    // The minus sign puts row 0 at the bottom pole, so rows climb as addGrid's winding needs and v
    // grows upwards.
    Vec3 n{sp * std::cos(theta), -cp, sp * std::sin(theta)};
    return Vertex{n * radius, n, {u, v}};
  });
  return m;
}

MeshData makeCylinder(float radius, float height, int segments) {
  MeshData m;
  segments = std::max(segments, 3);
  float h = height * 0.5f;
  addGrid(m, segments, 1, [&](int c, int r) {
    float u = float(c) / float(segments);
    float a = u * 2 * kPi;
    Vec3 n{std::cos(a), 0, std::sin(a)};
    return Vertex{{n.x * radius, r == 0 ? -h : h, n.z * radius}, n, {u, float(r)}};
  });
  // The caps have their own rim vertices with vertical normals, which keeps the edge between side
  // and cap sharp in the shading.
  addDisc(m, h, radius, segments, true);
  addDisc(m, -h, radius, segments, false);
  return m;
}

MeshData makeCapsule(float radius, float height, int segments, int rings) {
  MeshData m;
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  // Half the length of the straight part; a height below two radii leaves none, and the shape is a
  // full sphere.
  float half = std::max(height * 0.5f - radius, 0.0f);
  // Rows: the lower half sphere (rings rows), then the upper one; the row between them
  // is the straight part.
  int rows = rings * 2 + 1;
  addGrid(m, segments, rows, [&](int c, int r) {
    float u = float(c) / float(segments);
    float theta = u * 2 * kPi;
    float phi;
    float offset;
    if (r <= rings) {
      phi = float(r) / float(rings) * kPi * 0.5f;
      offset = -half;
    } else {
      // Starts again at the equator, so rows `rings` and `rings` + 1 share their normals and
      // differ only in height. With radius 0.5, height 2 and 8 rings, rows 8 and 9 lie at y = -0.5
      // and 0.5.
      phi = kPi * 0.5f + float(r - rings - 1) / float(rings) * kPi * 0.5f;
      offset = half;
    }
    Vec3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
    Vec3 p = n * radius + Vec3(0, offset, 0);
    // v follows the height, not the row, so the texture is not squeezed into the round ends; those
    // two rows get 0.25 and 0.75.
    return Vertex{p, n, {u, (p.y + height * 0.5f) / std::max(height, 1e-6f)}};
  });
  return m;
}

MeshData makeTorus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
  MeshData m;
  majorSegments = std::max(majorSegments, 3);
  minorSegments = std::max(minorSegments, 3);
  addGrid(m, majorSegments, minorSegments, [&](int c, int r) {
    float u = float(c) / float(majorSegments), v = float(r) / float(minorSegments);
    float a = u * 2 * kPi, b = v * 2 * kPi;
    Vec3 ring{std::cos(a), 0, std::sin(a)};
    // Already unit length, since `ring` is a unit vector at right angles to Y.
    Vec3 n = ring * std::cos(b) + Vec3(0, std::sin(b), 0);
    return Vertex{ring * majorRadius + n * minorRadius, n, {u, v}};
  });
  return m;
}

}  // namespace engine::render
