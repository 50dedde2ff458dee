#pragma once
// The base of the four collider kinds. A collider with no Rigidbody on its object or
// a parent is static geometry (or a trigger volume); with one, it is part of that
// body. Colliders join the physics world while they are live (enabled, on an active
// object) and leave it when hidden, which also ends their trigger overlaps.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

class btCollisionShape;
class btCollisionObject;

namespace engine::physics {

class PhysicsWorld;
class Rigidbody;
struct HitTargets;

/// An axis-aligned box in world space.
struct Bounds {
  Vec3 min{0};
  Vec3 max{0};
};

class Collider : public scene::Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return m_isTrigger; }
  /// Navigation builds its mesh from static colliders that are walkable.
  bool walkable() const { return m_walkable; }
  /// Offset of the shape from the object's origin, in the object's local space.
  Vec3 center() const { return m_center; }

  /// Solid and with no Rigidbody on its object or a parent (works before the scene wakes,
  /// so navigation can read the level at sceneBuilt).
  bool isStaticGeometry() const;
  /// The live Rigidbody this collider belongs to, or null.
  Rigidbody* attachedRigidbody() const;

  /// Appends the shape's world-space triangles (three points each, counter-clockwise
  /// seen from outside). Boxes give 12; spheres and capsules a coarse hull; meshes their
  /// own triangles. Reads the object's current transform; needs no physics world.
  virtual void appendWorldTriangles(std::vector<Vec3>& out) const = 0;
  /// The world-space bounding box of appendWorldTriangles.
  Bounds worldBounds() const;

  /// The shape's pose in world space (object pose with the center offset, no scale).
  Vec3 worldCenter() const;
  Quat worldRotation() const;

 protected:
  Collider(Vec3 center, bool isTrigger, bool walkable);
  /// A new Bullet shape with the object's scale folded in.
  virtual btCollisionShape* createShape(Vec3 scale) const = 0;
  /// Leaves the physics world and drops the Bullet shape (for kinds whose shape points
  /// into their own data, before that data goes).
  void releaseShape();
  /// Shapes Bullet cannot move (triangle meshes) never join a body.
  virtual bool staticOnly() const { return false; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend struct HitTargets;

  Vec3 m_center{0};
  bool m_isTrigger = false;
  bool m_walkable = true;

  // Owned by the physics world's bookkeeping; see physics_world.cpp.
  PhysicsWorld* m_physics = nullptr;
  std::unique_ptr<btCollisionShape> m_shape;
  std::unique_ptr<btCollisionObject> m_object;  ///< own Bullet object (static or trigger)
  Rigidbody* m_body = nullptr;                  ///< when part of a body's compound shape
  Rigidbody* m_eventBody = nullptr;             ///< a trigger's body, for routing trigger events
  detail::ObjectInfo m_info;
  Vec3 m_shapeScale{1};
  uint64_t m_syncedVersion = 0;
  int m_layer = 0;
  int m_index = -1;
  bool m_dirty = true;
  bool m_moving = false;  ///< in the physics world's list of moving colliders
};

}  // namespace engine::physics
