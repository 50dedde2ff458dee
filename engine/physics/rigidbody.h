#pragma once
// A rigid body: the colliders on its object and on children without a body of their
// own make up its shape. Dynamic bodies are simulated and write their pose back to
// the transform after each step; kinematic bodies follow their transform. Writing the
// transform (or a parent's) teleports a dynamic body and keeps its velocity.
// Colliders on child objects keep the offset and scale they had when they joined the
// body; the body turns about its centre of mass, the object's origin unless the desc
// moves it (a limb whose object sits at its joint). Anything animated that should shove
// loose objects (a door leaf) wants a kinematic body: moving static colliders wake nothing.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

class btRigidBody;
class btCompoundShape;
class btVector3;

namespace engine::physics {

class Collider;
class PhysicsWorld;

/// The mass a body gets when game code asks for 0 or less: very light, never static.
inline constexpr float kMinMass = 0.0001f;

struct RigidbodyDesc {
  float mass = 1.0f;          ///< 0 or less means kMinMass
  float drag = 0.0f;          ///< per second: each step velocity scales by 1 / (1 + drag × step)
  float angularDrag = 0.05f;  ///< the same for spin
  bool useGravity = true;
  bool isKinematic = false;
  bool detectCollisions = true;  ///< off: no contacts, no triggers, not hit by queries
  /// Where the mass is centred, in the object's local space (the object's scale applies).
  Vec3 centerOfMass{0};
  /// Radians per second the body may spin at most; 0 leaves it to Bullet (a quarter
  /// turn per step).
  float maxAngularVelocity = 0.0f;
};

class Rigidbody final : public scene::Component {
 public:
  explicit Rigidbody(const RigidbodyDesc& desc = {});
  ~Rigidbody() override;

  float mass() const { return m_mass; }
  void setMass(float mass);
  float drag() const { return m_drag; }
  void setDrag(float drag);
  float angularDrag() const { return m_angularDrag; }
  void setAngularDrag(float drag);
  bool useGravity() const { return m_useGravity; }
  void setUseGravity(bool on);
  bool isKinematic() const { return m_isKinematic; }
  void setKinematic(bool on);
  bool detectCollisions() const { return m_detectCollisions; }
  void setDetectCollisions(bool on);

  /// Units per second. For a kinematic body, how fast its transform moved in the last step.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  /// Radians per second about each world axis.
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);

  /// No effect on kinematic bodies. Non-finite values are a caller's bug and are ignored.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// `position` in world space; adds the turn that pushing off-centre gives.
  void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  /// The centre of mass in world space.
  Vec3 worldCenterOfMass() const;
  /// The centre of mass from the object's origin, in its local frame without scale.
  Vec3 centerOfMassOffset() const;

  /// Dynamic bodies fall asleep after resting for a while; kinematic bodies never do.
  bool isSleeping() const;
  void sleep();
  void wakeUp();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Joint;
  friend struct HitTargets;
  void applyMass();
  void applyDamping();
  void applyGravity();
  /// For a kinematic body that collides with nothing: its speed over the last step,
  /// worked out here (Bullet keeps none for it). @return false for any other body.
  bool animatedMotion(btVector3& linear, btVector3& angular) const;

  float m_mass;
  float m_drag;
  float m_angularDrag;
  bool m_useGravity;
  bool m_isKinematic;
  bool m_detectCollisions;
  Vec3 m_centerOfMass;

  PhysicsWorld* m_physics = nullptr;
  std::unique_ptr<btCompoundShape> m_compound;
  std::unique_ptr<btRigidBody> m_body;
  std::vector<Collider*> m_colliders;  ///< in compound child order
  detail::ObjectInfo m_info;
  uint64_t m_syncedVersion = 0;
  int m_layer = 0;
  int m_index = -1;
  bool m_dirty = true;  ///< compound must be rebuilt
  bool m_inWorld = false;
};

}  // namespace engine::physics
