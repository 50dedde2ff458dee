#include "engine/physics/joint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine::physics {
namespace {

/// Solver passes for joints (Bullet's default for everything is 10): a chain of limbs
/// that takes a hard blow at one end needs more to share it out along the chain.
constexpr int kJointSolverIterations = 20;

Vec3 unitOr(Vec3 v, Vec3 fallback) {
  const float len = glm::length(v);
  return isFinite(v) && len > 1e-6f ? v / len : fallback;
}

/// A rotation whose local `primary` axis (0 X, 2 Z) is `a`, with `b` (made perpendicular)
/// as the next one of X, Y, Z after it where given.
Quat frameRotation(Vec3 a, Vec3 b, int primary) {
  a = unitOr(a, primary == 0 ? kVecRight : Vec3(0, 0, 1));
  Vec3 side = b - a * glm::dot(a, b);
  if (glm::length(side) < 1e-4f) side = std::abs(a.y) < 0.9f ? glm::cross(a, kVecUp) : glm::cross(a, kVecRight);
  side = glm::normalize(side);
  Mat3 m;
  if (primary == 0) {  // X = twist axis, Z = the first swing axis
    m[0] = a;
    m[2] = side;
    m[1] = glm::cross(m[2], m[0]);
  } else {  // Z = hinge axis
    m[2] = a;
    m[0] = side;
    m[1] = glm::cross(m[2], m[0]);
  }
  return glm::normalize(glm::quat_cast(m));
}

float radians(float degrees, float lo, float hi) {
  return std::clamp(std::isfinite(degrees) ? degrees : hi, lo, hi) * kDegToRad;
}

/// From the object's unscaled frame to its body's (about the centre of mass).
btTransform fromObjectToBody(const Rigidbody& b) {
  return btTransform(btQuaternion::getIdentity(), toBt(-b.centerOfMassOffset()));
}

}  // namespace

Joint::Joint(const HingeJointDesc& d)
    : m_kind(JointKind::Hinge),
      m_connected(d.connectedBody),
      m_toWorld(!d.connectedBody),
      m_anchor(isFinite(d.anchor) ? d.anchor : Vec3(0)),
      m_axis(unitOr(d.axis, kVecRight)),
      m_swingAxis(0) {
  float lo = radians(d.lowerLimit, -180, 180), hi = radians(d.upperLimit, -180, 180);
  if (lo > hi) {
    core::logError("physics.joint", "hinge limits %.1f > %.1f; swapped", double(d.lowerLimit), double(d.upperLimit));
    std::swap(lo, hi);
  }
  m_limits[0] = lo;
  m_limits[1] = hi;
  m_limits[2] = 0;
}

Joint::Joint(const ConeJointDesc& d)
    : m_kind(JointKind::Cone),
      m_connected(d.connectedBody),
      m_toWorld(!d.connectedBody),
      m_anchor(isFinite(d.anchor) ? d.anchor : Vec3(0)),
      m_axis(unitOr(d.twistAxis, Vec3(0, -1, 0))),
      m_swingAxis(isFinite(d.swingAxis) ? d.swingAxis : kVecRight) {
  m_limits[0] = radians(d.swingLimit1, 0, 180);
  m_limits[1] = radians(d.swingLimit2, 0, 180);
  m_limits[2] = radians(d.twistLimit, 0, 180);
}

Joint::~Joint() {
  if (m_physics && m_index >= 0) m_physics->removeJoint(*this);
}

void Joint::onEnable() {
  m_physics = world().service<PhysicsWorld>();
  if (!m_physics) {
    core::logWarning("physics.noWorld", "joint on '%s' has no physics world to join", gameObject().name().c_str());
    return;
  }
  // Content that joins an object without a body holds nothing: say so once.
  const scene::GameObject* other = m_connected.get();
  if (!gameObject().getComponent<Rigidbody>() || (other && !other->getComponent<Rigidbody>()))
    core::logError("physics.joint", "joint on '%s': %s has no rigid body; it holds nothing", gameObject().name().c_str(),
                   gameObject().getComponent<Rigidbody>() ? "the connected object" : "its object");
  if (!m_hasRest) captureRest();
  m_physics->addJoint(*this);
}

void Joint::onDisable() {
  if (m_physics && m_index >= 0) m_physics->removeJoint(*this);
}

void Joint::captureRest() {
  const scene::GameObject* other = m_connected.get();
  if (!m_toWorld && !other) return;  // the connected object is gone: nothing to hold to
  const Quat pivot = transform().rotation() * frameRotation(m_axis, m_swingAxis, m_kind == JointKind::Cone ? 0 : 2);
  const Vec3 at = worldAnchor();
  if (m_toWorld) {
    m_restPosition = at;
    m_restRotation = pivot;
  } else {
    const Quat inv = glm::inverse(other->transform().rotation());
    m_restPosition = inv * (at - other->transform().position());
    m_restRotation = glm::normalize(inv * pivot);
  }
  m_hasRest = true;
}

void Joint::createConstraint(Rigidbody& own, Rigidbody* connected) {
  if (!m_hasRest) captureRest();
  const int primary = m_kind == JointKind::Cone ? 0 : 2;
  const scene::Transform& t = transform();
  const btTransform pivotInOwn = toBt(m_anchor * t.lossyScale(), frameRotation(m_axis, m_swingAxis, primary));
  const btTransform frameOwn = fromObjectToBody(own) * pivotInOwn;
  const btTransform rest = toBt(m_restPosition, m_restRotation);
  const btTransform frameOther = connected ? fromObjectToBody(*connected) * rest : rest;
  btRigidBody& a = connected ? *connected->m_body : btTypedConstraint::getFixedBody();
  btRigidBody& b = *own.m_body;
  if (m_kind == JointKind::Hinge) {
    auto* h = new btHingeConstraint(a, b, frameOther, frameOwn, false);
    // Bullet measures the connected frame against ours, the other way round. A limb
    // that reaches its stop stays there instead of bouncing back (no relaxation).
    if (m_limits[1] - m_limits[0] < 2 * kPi - 1e-4f) h->setLimit(-m_limits[1], -m_limits[0], 0.9f, 0.3f, 0.0f);
    m_constraint.reset(h);
  } else {
    auto* c = new btConeTwistConstraint(a, b, frameOther, frameOwn);
    c->setLimit(m_limits[0], m_limits[1], m_limits[2]);
    m_constraint.reset(c);
  }
  m_constraint->setOverrideNumSolverIterations(kJointSolverIterations);
  m_pivotOwn = fromBt(frameOwn.getOrigin());
  m_pivotOther = fromBt(frameOther.getOrigin());
  m_bodyA = own.m_body.get();
  m_bodyB = connected ? connected->m_body.get() : nullptr;
}

bool Joint::isActive() const { return m_inWorld; }

Vec3 Joint::worldAnchor() const { return transform().transformPoint(m_anchor); }

Vec3 Joint::connectedWorldAnchor() const {
  if (m_toWorld) return m_restPosition;
  const scene::GameObject* other = m_connected.get();
  if (!other) return worldAnchor();
  return other->transform().position() + other->transform().rotation() * m_restPosition;
}

float Joint::hingeAngle() const {
  if (m_kind != JointKind::Hinge || !m_hasRest) return 0;
  Quat rest = m_restRotation;
  if (!m_toWorld) {
    const scene::GameObject* other = m_connected.get();
    if (!other) return 0;
    rest = other->transform().rotation() * rest;
  }
  const Quat now = transform().rotation() * frameRotation(m_axis, m_swingAxis, 2);
  const Quat d = glm::inverse(rest) * now;  // in the pivot frame, whose Z is the axis
  float a = 2 * std::atan2(d.z, d.w);
  if (a > kPi) a -= 2 * kPi;
  if (a < -kPi) a += 2 * kPi;
  return a / kDegToRad;
}

}  // namespace engine::physics
