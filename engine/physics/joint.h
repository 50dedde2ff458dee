#pragma once
// Joints hold two rigid bodies together at a pivot (or one body to a fixed point in
// the world): a hinge turns about one axis between two angles (a knee, an elbow); a
// cone joint lets the body swing inside a cone and twist about its axis within limits
// (a hip, a shoulder, the neck). A joint lives on the object of one body and names the
// other body's object; limits are measured from the pose the two objects have when the
// joint first goes live, so a skeleton's joints are made in its rest pose.
//
// A joint works while both bodies are in the physics world and at least one of them is
// simulated: two kinematic bodies (an animated skeleton) leave it idle, and letting
// either go switches it on. Hiding, disabling or destroying either object takes the
// joint out of the simulation at once; it comes back when both are live again. Bodies
// joined together do not collide with each other. A kinematic end that collides with
// nothing holds the other like a fixed point (its own motion does not drag it along).

#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

class btTypedConstraint;
class btRigidBody;

namespace engine::physics {

class PhysicsWorld;
class Rigidbody;

struct HingeJointDesc {
  /// The object whose Rigidbody the joint holds this one's to; empty: a fixed point of the world.
  scene::ObjectRef connectedBody;
  Vec3 anchor{0};     ///< the pivot, in this object's local space
  Vec3 axis{1, 0, 0};  ///< the hinge axis, in this object's local space
  /// Degrees about the axis (right-handed), from the rest pose; lower <= upper, each in
  /// [-180, 180]. A range wider than 360 is no limit.
  float lowerLimit = -180.0f;
  float upperLimit = 180.0f;
};

struct ConeJointDesc {
  scene::ObjectRef connectedBody;  ///< as for the hinge
  Vec3 anchor{0};                  ///< the pivot, in this object's local space
  /// The cone's axis (the limb's length), in this object's local space.
  Vec3 twistAxis{0, -1, 0};
  /// The swing axis that `swingLimit1` turns about (perpendicular to twistAxis, made so
  /// if it is not), in this object's local space; swingLimit2 turns about the third axis.
  Vec3 swingAxis{1, 0, 0};
  float swingLimit1 = 45.0f;  ///< degrees of swing either way about swingAxis, 0-180
  float swingLimit2 = 45.0f;  ///< degrees of swing either way about the third axis, 0-180
  float twistLimit = 20.0f;   ///< degrees of twist either way about twistAxis, 0-180
};

enum class JointKind { Hinge, Cone };

class Joint final : public scene::Component {
 public:
  explicit Joint(const HingeJointDesc& desc);
  explicit Joint(const ConeJointDesc& desc);
  ~Joint() override;

  JointKind kind() const { return m_kind; }
  scene::ObjectRef connectedBody() const { return m_connected; }
  /// In the simulation now: both bodies live, one of them simulated.
  bool isActive() const;
  /// The pivot in world space as this object places it, and as the connected body (or the
  /// world) places it; apart only while the solver is pulling the two back together.
  Vec3 worldAnchor() const;
  Vec3 connectedWorldAnchor() const;
  /// Degrees the hinge has turned from the rest pose (0 for a cone joint or before the
  /// joint first went live).
  float hingeAngle() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;

  /// Makes the Bullet constraint between `own` and `connected` (null: the world).
  void createConstraint(Rigidbody& own, Rigidbody* connected);
  void captureRest();

  JointKind m_kind;
  scene::ObjectRef m_connected;
  bool m_toWorld;  ///< no connected body was named
  Vec3 m_anchor;
  Vec3 m_axis;       ///< hinge axis, or the cone's twist axis
  Vec3 m_swingAxis;  ///< cone only
  float m_limits[3];  ///< hinge: lower, upper (radians); cone: swing 1, swing 2, twist (radians)

  // The rest pose: this object's pivot frame seen from the connected body's origin (or the
  // world), captured when the joint first goes live.
  bool m_hasRest = false;
  Vec3 m_restPosition{0};
  Quat m_restRotation{1, 0, 0, 0};

  // Owned by the physics world's bookkeeping; see physics_world_joints.cpp.
  PhysicsWorld* m_physics = nullptr;
  std::unique_ptr<btTypedConstraint> m_constraint;
  const btRigidBody* m_bodyA = nullptr;  ///< what m_constraint was made with
  const btRigidBody* m_bodyB = nullptr;  ///< null: the world
  Vec3 m_pivotOwn{0};    ///< the pivot in the own body's frame (about its centre of mass)
  Vec3 m_pivotOther{0};  ///< the pivot in the connected body's frame, or in the world
  bool m_inWorld = false;
  int m_index = -1;
};

}  // namespace engine::physics
