/*
 * Turns box, sphere, capsule and mesh descriptions into Bullet shapes and world-space triangles.
 * Constructors check sizes and indices once; createShape folds a scale into a new shape, while
 * appendWorldTriangles reads the transform's current scale and needs no Bullet shape. Sphere and
 * capsule repeat their scaling rule in both paths, so a change to one has to be made in the other.
 */
#include "engine/physics/colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/shape_util.h"
#include "engine/scene/game_object.h"

namespace engine::physics {
namespace {

// Infinity passes v > 0, so isfinite is needed too. A positive size below kMinShapeSize is
// returned as it is; the createShape floors catch it.
float checkedSize(float v, const char* what) {
  if (std::isfinite(v) && v > 0) return v;
  core::logError("physics.shape", "collider %s %g is not a usable size; using %g", what, double(v),
                 double(kMinShapeSize));
  return kMinShapeSize;
}

Vec3 checkedSize(Vec3 v, const char* what) {
  return {checkedSize(v.x, what), checkedSize(v.y, what), checkedSize(v.z, what)};
}

// The largest axis keeps a sphere round under uneven scale: radius 0.5 at scale (1, -3, 2) becomes
// 1.5.
float maxAbs(Vec3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

}  // namespace

// --- box --------------------------------------------------------------------------

BoxCollider::BoxCollider(const BoxColliderDesc& d)
    : Collider(d.center, d.isTrigger, d.walkable), m_size(checkedSize(d.size, "box size")) {}

Vec3 BoxCollider::worldHalfExtents() const { return 0.5f * m_size * glm::abs(transform().lossyScale()); }

btCollisionShape* BoxCollider::createShape(Vec3 scale) const {
  // The floor is applied after scaling, so scale (1, 0, 1) still gives a box with volume. The
  // margin stays within half the thinnest half extent: 0.005 gives 0.0025, 0.5 gives the full
  // 0.01.
  Vec3 half = glm::max(0.5f * m_size * scale, Vec3(0.5f * kMinShapeSize));
  auto* box = new btBoxShape(toBt(half));
  // A thin margin keeps box edges sharp, which is what lets stair risers read as walls.
  box->setMargin(std::min(0.01f, 0.5f * std::min({half.x, half.y, half.z})));
  return box;
}

void BoxCollider::appendWorldTriangles(std::vector<Vec3>& out) const {
  appendBoxTriangles(transform().localToWorld(), center(), 0.5f * m_size, out);
}

// --- sphere -----------------------------------------------------------------------

SphereCollider::SphereCollider(const SphereColliderDesc& d)
    : Collider(d.center, d.isTrigger, d.walkable), m_radius(checkedSize(d.radius, "sphere radius")) {}

btCollisionShape* SphereCollider::createShape(Vec3 scale) const {
  return new btSphereShape(std::max(m_radius * maxAbs(scale), 0.5f * kMinShapeSize));
}

void SphereCollider::appendWorldTriangles(std::vector<Vec3>& out) const {
  float r = m_radius * maxAbs(transform().lossyScale());
  appendCapsuleTriangles(worldCenter(), worldRotation(), r, 0.0f, out);
}

// --- capsule ----------------------------------------------------------------------

CapsuleCollider::CapsuleCollider(const CapsuleColliderDesc& d)
    : Collider(d.center, d.isTrigger, d.walkable),
      m_radius(checkedSize(d.radius, "capsule radius")),
      m_height(std::max(checkedSize(d.height, "capsule height"), 2.0f * m_radius)) {}

btCollisionShape* CapsuleCollider::createShape(Vec3 scale) const {
  float r = std::max(m_radius * std::max(std::fabs(scale.x), std::fabs(scale.z)), 0.5f * kMinShapeSize);
  // Never shorter than its two caps, so the cylinder length passed to Bullet can't go negative:
  // radius 0.5, height 2 at scale (3, 1, 1) gives r 1.5, h 3 and length 0, a sphere.
  float h = std::max(m_height * std::fabs(scale.y), 2.0f * r);
  return new btCapsuleShape(r, h - 2.0f * r);
}

void CapsuleCollider::appendWorldTriangles(std::vector<Vec3>& out) const {
  Vec3 s = glm::abs(transform().lossyScale());
  float r = m_radius * std::max(s.x, s.z);
  float h = std::max(m_height * s.y, 2.0f * r);
  appendCapsuleTriangles(worldCenter(), worldRotation(), r, 0.5f * h - r, out);
}

// --- mesh -------------------------------------------------------------------------

struct MeshCollider::MeshData {
  btTriangleIndexVertexArray array;
};

MeshCollider::MeshCollider(MeshColliderDesc d) : Collider(Vec3(0), false, d.walkable) {
  m_vertices = std::move(d.vertices);
  const size_t n = m_vertices.size();
  int dropped = 0;
  // One or two leftover indices are ignored, though still logged below: 8 indices give two
  // triangles.
  for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
    uint32_t a = d.indices[i], b = d.indices[i + 1], c = d.indices[i + 2];
    // The range tests come first, so && stops before a bad index reads past the vertices.
    bool ok = a < n && b < n && c < n && isFinite(m_vertices[a]) && isFinite(m_vertices[b]) && isFinite(m_vertices[c]);
    // The cross product's length is twice the area, so repeated or collinear corners are dropped.
    if (ok) ok = glm::length(glm::cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a])) > 1e-12f;
    if (!ok) {
      ++dropped;
      continue;
    }
    m_indices.insert(m_indices.end(), {a, b, c});
  }
  if (d.indices.size() % 3 != 0 || dropped > 0)
    core::logError("physics.shape", "mesh collider: %d bad triangles dropped (indices %zu)", dropped, d.indices.size());
  if (m_indices.empty()) {
    core::logError("physics.shape", "mesh collider has no usable triangles; it stands in as a tiny box");
    return;
  }
  m_mesh = std::make_unique<MeshData>();
  // Bullet keeps these pointers and copies nothing: m_vertices and m_indices must not be resized
  // while m_mesh is in use.
  btIndexedMesh part;
  part.m_numTriangles = int(m_indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_indices.data());
  part.m_triangleIndexStride = 3 * sizeof(uint32_t);
  part.m_numVertices = int(m_vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_vertices.data());
  part.m_vertexStride = sizeof(Vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  m_mesh->array.addIndexedMesh(part, PHY_INTEGER);
}

MeshCollider::~MeshCollider() {
  // The shape points into m_mesh: it has to go first.
  releaseShape();
}

btCollisionShape* MeshCollider::createShape(Vec3 scale) const {
  if (!m_mesh) return new btBoxShape(btVector3(0.5f, 0.5f, 0.5f) * kMinShapeSize);
  auto* shape = new btBvhTriangleMeshShape(&m_mesh->array, true);
  // Bullet stores this scale in the shared triangle array, so each rebuilt shape has to set it
  // again or it would inherit the previous one.
  shape->setLocalScaling(toBt(glm::max(scale, Vec3(kMinShapeSize))));
  return shape;
}

void MeshCollider::appendWorldTriangles(std::vector<Vec3>& out) const {
  const Mat4& m = transform().localToWorld();
  for (uint32_t i : m_indices) out.push_back(Vec3(m * Vec4(m_vertices[i], 1)));
}

}  // namespace engine::physics
