#pragma once
// The collider kinds: box, sphere, capsule (upright, along Y) and static triangle mesh.
// Sizes are in the object's local units; the object's scale applies on top. A zero,
// negative or non-finite size is logged ("physics.shape") and clamped to kMinShapeSize.

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace engine::physics {

/// The smallest extent a shape is given when content asks for less.
inline constexpr float kMinShapeSize = 0.001f;

struct BoxColliderDesc {
  Vec3 center{0};
  Vec3 size{1};
  bool isTrigger = false;
  bool walkable = true;
};

struct SphereColliderDesc {
  Vec3 center{0};
  float radius = 0.5f;
  bool isTrigger = false;
  bool walkable = true;
};

struct CapsuleColliderDesc {
  Vec3 center{0};
  float radius = 0.5f;
  float height = 2.0f;  ///< end to end, caps included; less than 2 × radius makes a sphere
  bool isTrigger = false;
  bool walkable = true;
};

/// Static geometry only: a mesh collider is never part of a body and never a trigger.
struct MeshColliderDesc {
  std::vector<Vec3> vertices;     ///< local space
  std::vector<uint32_t> indices;  ///< three per triangle
  bool walkable = true;
};

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(const BoxColliderDesc& desc = {});
  Vec3 size() const { return m_size; }
  /// Half extents in world units (scale applied), about worldCenter() and worldRotation().
  Vec3 worldHalfExtents() const;
  void appendWorldTriangles(std::vector<Vec3>& out) const override;

 private:
  btCollisionShape* createShape(Vec3 scale) const override;
  Vec3 m_size;
};

class SphereCollider final : public Collider {
 public:
  explicit SphereCollider(const SphereColliderDesc& desc = {});
  float radius() const { return m_radius; }
  void appendWorldTriangles(std::vector<Vec3>& out) const override;

 private:
  btCollisionShape* createShape(Vec3 scale) const override;
  float m_radius;
};

class CapsuleCollider final : public Collider {
 public:
  explicit CapsuleCollider(const CapsuleColliderDesc& desc = {});
  float radius() const { return m_radius; }
  float height() const { return m_height; }
  void appendWorldTriangles(std::vector<Vec3>& out) const override;

 private:
  btCollisionShape* createShape(Vec3 scale) const override;
  float m_radius;
  float m_height;
};

class MeshCollider final : public Collider {
 public:
  explicit MeshCollider(MeshColliderDesc desc);
  ~MeshCollider() override;
  int triangleCount() const { return int(m_indices.size() / 3); }
  void appendWorldTriangles(std::vector<Vec3>& out) const override;

 private:
  btCollisionShape* createShape(Vec3 scale) const override;
  bool staticOnly() const override { return true; }
  std::vector<Vec3> m_vertices;
  std::vector<uint32_t> m_indices;  ///< only valid triangles are kept
  struct MeshData;
  std::unique_ptr<MeshData> m_mesh;  ///< Bullet's view of the triangles, shared by rebuilt shapes
};

}  // namespace engine::physics
