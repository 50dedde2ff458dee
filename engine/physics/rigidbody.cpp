/*
 * Joins one Bullet body and its compound shape to a scene component. Numeric setters bring a value
 * into range, keep it in a field and let the apply functions hand it to Bullet. Enabling adds the
 * body to the physics world and disabling takes it out; a change of kinematic or collision mode
 * while inside goes through the world's reinsertBody. Forces and velocities given by callers act
 * on dynamic bodies only and wake them, since Bullet does not move a sleeping body. Velocity reads
 * come from Bullet, except for a kinematic body that collides with nothing, whose speed is worked
 * out from two poses.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine::physics {
namespace {

// NaN, infinity and anything up to kMinMass end as kMinMass. The result is never 0, which Bullet
// would take to mean a static body.
float usableMass(float m) { return std::isfinite(m) && m > kMinMass ? m : kMinMass; }
float usableDrag(float d) { return std::isfinite(d) && d > 0 ? d : 0.0f; }

/// Bullet's damping d scales velocity by (1 - d)^dt; we want 1 / (1 + drag × step) per step.
float bulletDamping(float drag) {
  // Solves (1 - d)^step = perStep for d. With a step of 0.02 and drag 5, perStep is 1 / 1.1 =
  // 0.909, and d is 1 - 0.909^50, about 0.9915.
  if (drag <= 0) return 0;
  const float step = core::kPhysicsStep;
  float perStep = 1.0f / (1.0f + drag * step);
  return std::clamp(1.0f - std::pow(perStep, 1.0f / step), 0.0f, 1.0f);
}

}  // namespace

Rigidbody::Rigidbody(const RigidbodyDesc& d)
    : m_mass(usableMass(d.mass)),
      m_drag(usableDrag(d.drag)),
      m_angularDrag(usableDrag(d.angularDrag)),
      m_useGravity(d.useGravity),
      m_isKinematic(d.isKinematic),
      m_detectCollisions(d.detectCollisions),
      m_centerOfMass(isFinite(d.centerOfMass) ? d.centerOfMass : Vec3(0)) {
  m_info.component = this;
  m_info.maxAngularSpeed = std::isfinite(d.maxAngularVelocity) && d.maxAngularVelocity > 0 ? d.maxAngularVelocity : 0.0f;
  m_compound = std::make_unique<btCompoundShape>(true, 2);
  // The compound is still empty, so the inertia is a nonzero placeholder until applyMass works it
  // out. There is no motion state, so Bullet does not report poses through one.
  btRigidBody::btRigidBodyConstructionInfo ci(m_mass, nullptr, m_compound.get(), btVector3(1, 1, 1) * m_mass);
  ci.m_friction = 0.6f;
  m_body = std::make_unique<btRigidBody>(ci);
  // Bullet keeps this raw pointer, so m_info must stay at the same address for as long as the body
  // lives.
  m_body->setUserPointer(&m_info);
  // Without this flag Bullet overwrites the body's own gravity with the world's when the body is
  // added, and useGravity would be lost.
  m_body->setFlags(m_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  m_colliders.reserve(2);
  applyDamping();
  applyGravity();
}

Rigidbody::~Rigidbody() {
  // Must happen before the members go: the world would otherwise hold a body that m_body has
  // already freed.
  if (m_physics && m_index >= 0) m_physics->removeBody(*this);
}

void Rigidbody::onEnable() {
  // Without a world m_physics stays null; the setters still work on the Bullet body, and the later
  // membership checks skip the world.
  m_physics = world().service<PhysicsWorld>();
  if (!m_physics) {
    core::logWarning("physics.noWorld", "rigid body on '%s' has no physics world to join", gameObject().name().c_str());
    return;
  }
  m_physics->addBody(*this);
}

void Rigidbody::onDisable() {
  if (m_physics && m_index >= 0) m_physics->removeBody(*this);
}

// --- settings -----------------------------------------------------------------------

void Rigidbody::setMass(float mass) {
  m_mass = usableMass(mass);
  applyMass();
  m_body->activate(true);
}

void Rigidbody::applyMass() {
  btVector3 inertia(0, 0, 0);
  if (m_isKinematic && !m_detectCollisions) {
    // Colliding with nothing (an animated skeleton's limb), it is fixed geometry to
    // Bullet, which then spends nothing on it per step; velocity() works its speed out
    // from its last move when asked.
    m_body->setMassProps(0, inertia);
    // A mass of 0 sets Bullet's static flag but leaves a kinematic flag from an earlier mode, so
    // that one is cleared by hand.
    m_body->setCollisionFlags((m_body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT) |
                              btCollisionObject::CF_STATIC_OBJECT);
  } else if (m_isKinematic) {
    // The mass goes first: setMassProps(0) raises the static flag that the next statement clears.
    // Swapped, the body would end up static.
    m_body->setMassProps(0, inertia);
    // Bullet marks massless bodies static; a kinematic body is not, so that Bullet
    // keeps working out its velocity from how its transform moved.
    m_body->setCollisionFlags((m_body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    if (m_compound->getNumChildShapes() > 0) m_compound->calculateLocalInertia(m_mass, inertia);
    // Covers an empty or flat shape, and NaN too, because the test is negated. m / 6 is the
    // inertia of a solid cube of side 1: mass 3 gives 0.5 on each axis.
    if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0)) inertia = btVector3(1, 1, 1) * (m_mass / 6.0f);
    m_body->setCollisionFlags(m_body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // A nonzero mass clears the static flag, and Bullet rescales its stored gravity force to the
    // new mass, so applyGravity need not run again.
    m_body->setMassProps(m_mass, inertia);
  }
  // setMassProps changes only the local inertia; the world-space tensor that torques use has to be
  // refreshed from it.
  m_body->updateInertiaTensor();
}

void Rigidbody::setDrag(float drag) {
  m_drag = usableDrag(drag);
  applyDamping();
}
void Rigidbody::setAngularDrag(float drag) {
  m_angularDrag = usableDrag(drag);
  applyDamping();
}
void Rigidbody::applyDamping() { m_body->setDamping(bulletDamping(m_drag), bulletDamping(m_angularDrag)); }

void Rigidbody::setUseGravity(bool on) {
  m_useGravity = on;
  applyGravity();
  // A sleeping body would stay where it rests, or hang in the air, until something else woke it.
  m_body->activate(true);
}
void Rigidbody::applyGravity() { m_body->setGravity(btVector3(0, m_useGravity ? kGravity : 0.0f, 0)); }

void Rigidbody::setKinematic(bool on) {
  // Returning early also matters for velocity: setting false on a dynamic body must not stop it.
  if (m_isKinematic == on) return;
  m_isKinematic = on;
  if (!on) {
    // A body let go keeps no speed from its animated past.
    m_body->setLinearVelocity(btVector3(0, 0, 0));
    m_body->setAngularVelocity(btVector3(0, 0, 0));
  }
  // Bullet sorts bodies into static and moving ones when they are added, so changing flags in
  // place is not enough for a body in the world.
  if (m_physics && m_index >= 0)
    m_physics->reinsertBody(*this);
  else
    applyMass();
}

void Rigidbody::setDetectCollisions(bool on) {
  if (m_detectCollisions == on) return;
  m_detectCollisions = on;
  if (m_physics && m_index >= 0) m_physics->reinsertBody(*this);
}

// --- motion ---------------------------------------------------------------------------

bool Rigidbody::animatedMotion(btVector3& linear, btVector3& angular) const {
  // On false the outputs are left unset and the caller reads Bullet's velocities. On true they
  // hold the answer, even when it is zero.
  if (!m_isKinematic || m_detectCollisions) return false;
  linear = angular = btVector3(0, 0, 0);
  // Moved for the last step taken: its speed over that step; otherwise standing still.
  if (m_physics && m_inWorld && m_info.posedForStep == m_physics->m_bt->stepCount && m_info.posedForStep > 0)
    btTransformUtil::calculateVelocity(m_body->getInterpolationWorldTransform(), m_body->getWorldTransform(),
                                       core::kPhysicsStep, linear, angular);
  return true;
}

Vec3 Rigidbody::velocity() const {
  btVector3 linear, angular;
  return animatedMotion(linear, angular) ? fromBt(linear) : fromBt(m_body->getLinearVelocity());
}
Vec3 Rigidbody::angularVelocity() const {
  btVector3 linear, angular;
  return animatedMotion(linear, angular) ? fromBt(angular) : fromBt(m_body->getAngularVelocity());
}

void Rigidbody::setVelocity(Vec3 v) {
  // Kinematic bodies take their motion from the transform, so a velocity set here is dropped.
  if (!ENGINE_CHECK(isFinite(v)) || m_isKinematic) return;
  m_body->setLinearVelocity(toBt(v));
  m_body->activate(true);
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  if (!ENGINE_CHECK(isFinite(w)) || m_isKinematic) return;
  m_body->setAngularVelocity(toBt(w));
  m_body->activate(true);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (!ENGINE_CHECK(isFinite(force)) || m_isKinematic) return;
  btVector3 f = toBt(force);
  // With mass 2 and a vector of length 10, Force accelerates by 5 and Acceleration by 10 during
  // the next step, while Impulse adds a speed of 5 and VelocityChange 10 at once.
  switch (mode) {
    case ForceMode::Force:
      m_body->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      m_body->applyCentralForce(f * m_mass);
      break;
    case ForceMode::Impulse:
      m_body->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      m_body->setLinearVelocity(m_body->getLinearVelocity() + f);
      break;
  }
  m_body->activate(true);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  if (!ENGINE_CHECK(isFinite(force) && isFinite(position)) || m_isKinematic) return;
  // The object may have moved since the last step, so measure from where the transform
  // puts the centre of mass.
  btVector3 rel = toBt(position - worldCenterOfMass());
  btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force:
      m_body->applyForce(f, rel);
      break;
    case ForceMode::Acceleration:
      m_body->applyForce(f * m_mass, rel);
      break;
    case ForceMode::Impulse:
      m_body->applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      // Scaling by mass makes the centre gain exactly f, while the spin still depends on the
      // inertia and on rel.
      m_body->applyImpulse(f * m_mass, rel);
      break;
  }
  m_body->activate(true);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (!ENGINE_CHECK(isFinite(torque)) || m_isKinematic) return;
  btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force:
      m_body->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Inverting the inverse gives the world-space inertia I, and a torque of I × t turns the
      // body with acceleration t whatever its shape.
      m_body->applyTorque(m_body->getInvInertiaTensorWorld().inverse() * t);
      break;
    case ForceMode::Impulse:
      m_body->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      m_body->setAngularVelocity(m_body->getAngularVelocity() + t);
      break;
  }
  m_body->activate(true);
}

Vec3 Rigidbody::worldCenterOfMass() const { return transform().transformPoint(m_centerOfMass); }
Vec3 Rigidbody::centerOfMassOffset() const {
  // Scaled per axis but not rotated: a centre of (0, 1, 0) under scale 2 gives (0, 2, 0).
  return m_centerOfMass == Vec3(0) ? Vec3(0) : m_centerOfMass * transform().lossyScale();
}

bool Rigidbody::isSleeping() const { return !m_isKinematic && m_body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::sleep() {
  if (m_isKinematic) return;
  // Speed is cleared first so that the body does not resume its old motion when woken.
  m_body->setLinearVelocity(btVector3(0, 0, 0));
  m_body->setAngularVelocity(btVector3(0, 0, 0));
  m_body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
  if (!m_isKinematic) m_body->activate(true);
}

}  // namespace engine::physics
