// The physics world's joints: which are in Bullet, and keeping them out of it whenever
// one of their bodies is not (a constraint must never outlive or outrun its bodies).

#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine::physics {

Rigidbody* PhysicsWorld::bodyInWorld(const scene::GameObject* o) {
  Rigidbody* b = o ? o->getComponent<Rigidbody>() : nullptr;
  return b && b->isActiveAndEnabled() && b->m_index >= 0 && b->m_inWorld ? b : nullptr;
}

int PhysicsWorld::activeJointCount() const {
  int n = 0;
  for (const Joint* j : m_joints) n += j->m_inWorld;
  return n;
}

void PhysicsWorld::addJoint(Joint& j) {
  j.m_index = int(m_joints.size());
  m_joints.push_back(&j);
  m_structureDirty = true;
}

void PhysicsWorld::removeJoint(Joint& j) {
  dropConstraint(j);
  swapRemove(m_joints, j);
}

void PhysicsWorld::dropConstraint(Joint& j) {
  if (j.m_inWorld) m_bt->world.removeConstraint(j.m_constraint.get());
  j.m_inWorld = false;
  j.m_constraint.reset();
  j.m_bodyA = j.m_bodyB = nullptr;
}

void PhysicsWorld::detachJoints(const Rigidbody& b, bool destroy) {
  const btRigidBody* body = b.m_body.get();
  for (Joint* j : m_joints) {
    if (!j->m_constraint || (j->m_bodyA != body && j->m_bodyB != body)) continue;
    if (destroy) {
      dropConstraint(*j);
    } else if (j->m_inWorld) {
      m_bt->world.removeConstraint(j->m_constraint.get());
      j->m_inWorld = false;
    }
  }
}

void PhysicsWorld::updateJoints() {
  for (Joint* j : m_joints) {
    Rigidbody* own = bodyInWorld(&j->gameObject());
    Rigidbody* other = j->m_toWorld ? nullptr : bodyInWorld(j->m_connected.get());
    const bool ends = own && (j->m_toWorld || (other && other != own));
    // Two kinematic ends (an animated skeleton) need no solving.
    const bool want = ends && (!own->m_isKinematic || (other && !other->m_isKinematic));
    if (!want) {
      if (j->m_inWorld) m_bt->world.removeConstraint(j->m_constraint.get());
      j->m_inWorld = false;
      continue;
    }
    const btRigidBody* otherBody = other ? other->m_body.get() : nullptr;
    if (j->m_constraint && (j->m_bodyA != own->m_body.get() || j->m_bodyB != otherBody)) dropConstraint(*j);
    if (!j->m_constraint) j->createConstraint(*own, other);
    if (!j->m_inWorld) {
      // Bodies held together do not collide; the world's fixed body keeps no list.
      m_bt->world.addConstraint(j->m_constraint.get(), other != nullptr);
      j->m_inWorld = true;
      own->m_body->activate(true);
      if (other) other->m_body->activate(true);
    }
  }
}

}  // namespace engine::physics

namespace engine::physics {

void PhysicsWorld::projectJoints(float stepSeconds) {
  // The solver makes the two ends of a joint move alike at the start of a step, but a
  // light limb struck hard (the push on a ragdoll let go) leaves the step spinning at a
  // hundred radians a second or more, turning by radians within the step: its pivot
  // swings off along the arc by tens of centimetres, more than the joint's error
  // correction pulls back in a few steps. Past a few centimetres' slack each loose body
  // is moved back to where its joint holds it, parents before children (joints are
  // listed as they were made, a skeleton from its root), and the move goes into its
  // speed as well, so the step it took matches the speed it leaves with. Within the
  // slack, and so on the ground, the solver's own correction does the work alone.
  for (int pass = 0; pass < kMaxJointProjectionPasses; ++pass) {
    bool moved = false;
    for (Joint* j : m_joints) {
      if (!j->m_inWorld) continue;
      Rigidbody* own = bodyInWorld(&j->gameObject());
      if (!own || own->m_isKinematic || !own->m_body->isActive()) continue;
      btRigidBody& body = *own->m_body;
      const btVector3 held = j->m_bodyB ? j->m_bodyB->getWorldTransform() * toBt(j->m_pivotOther) : toBt(j->m_pivotOther);
      const btVector3 gap = held - body.getWorldTransform() * toBt(j->m_pivotOwn);
      const btScalar len = gap.length();
      if (!(len > kJointSlack)) continue;
      const btVector3 shift = gap * ((len - kJointSlack) / len);
      body.getWorldTransform().setOrigin(body.getWorldTransform().getOrigin() + shift);
      body.setInterpolationWorldTransform(body.getWorldTransform());
      body.setLinearVelocity(body.getLinearVelocity() + shift / stepSeconds);
      m_bt->world.updateSingleAabb(&body);
      moved = true;
    }
    if (!moved) break;
  }
}

}  // namespace engine::physics
