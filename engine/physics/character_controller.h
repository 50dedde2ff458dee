#pragma once
// The character controller: an upright capsule moved by collide-and-slide. It keeps a
// thin skin off every surface, climbs steps up to stepOffset (never higher), walks up
// slopes up to slopeLimit, slides along walls, and reports each contact of a move to
// the behaviours on its object (onControllerColliderHit) once the move has returned:
// at the start of the next physics step, or in the animation stage for moves made
// during the frame step. In the physics world it is a kinematic capsule: loose bodies
// bump into it, trigger volumes see it, rays and sphere casts hit it. It never pushes
// bodies itself; behaviours push what it reports.

#include <memory>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

class btRigidBody;
class btCapsuleShape;

namespace engine::physics {

class PhysicsWorld;

struct CharacterControllerDesc {
  Vec3 center{0};  ///< capsule centre relative to the object's origin (world axes)
  float radius = 0.5f;
  float height = 2.0f;       ///< end to end; at least 2 × radius
  float stepOffset = 0.3f;   ///< highest step climbed, in units
  float slopeLimit = 45.0f;  ///< steepest walkable ground, in degrees
  float skinWidth = 0.02f;   ///< gap kept off every surface
};

class CharacterController final : public scene::Component {
 public:
  explicit CharacterController(const CharacterControllerDesc& desc = {});
  ~CharacterController() override;

  /// Moves by `motion` (world units, not per second), sliding along what it meets.
  /// @return what the capsule touched on the way: sides, above (only when moving up), below.
  /// A non-finite motion is logged ("physics.controller") and does nothing.
  CollisionFlags move(Vec3 motion);

  bool isGrounded() const { return m_grounded; }
  /// Displacement of the last move divided by the game time step it ran in.
  Vec3 velocity() const { return m_velocity; }
  CollisionFlags collisionFlags() const { return m_flags; }

  float radius() const { return m_desc.radius; }
  float height() const { return m_desc.height; }
  Vec3 center() const { return m_desc.center; }
  float stepOffset() const { return m_desc.stepOffset; }
  void setStepOffset(float v);
  float slopeLimit() const { return m_desc.slopeLimit; }
  void setSlopeLimit(float degrees);
  float skinWidth() const { return m_desc.skinWidth; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class CharacterMover;

  CharacterControllerDesc m_desc;
  bool m_grounded = false;
  float m_groundHeight = 0;  ///< world y of what the feet stood on in the last move
  Vec3 m_velocity{0};
  CollisionFlags m_flags = CollisionFlags::None;

  PhysicsWorld* m_physics = nullptr;
  std::unique_ptr<btCapsuleShape> m_shape;
  std::unique_ptr<btRigidBody> m_capsule;
  detail::ObjectInfo m_info;
  uint64_t m_syncedVersion = 0;
  int m_layer = 0;
  int m_index = -1;
};

}  // namespace engine::physics
