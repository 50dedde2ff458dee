#pragma once
// Inside engine/physics only: the Bullet objects of one physics world, the pair
// filter, and conversions between our math types and Bullet's.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/internal/block_pool.h"
#include "engine/physics/internal/broadphase_walk.h"
#include "engine/physics/physics_types.h"

namespace engine::physics {

inline btVector3 toBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 fromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }
inline bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline detail::ObjectInfo* infoOf(const btCollisionObject* o) {
  return o ? static_cast<detail::ObjectInfo*>(o->getUserPointer()) : nullptr;
}

/// Which kinds of objects may form contact pairs. Static geometry never pairs with
/// static geometry, triggers or kinematic bodies; triggers see every moving thing.
inline uint8_t pairsWith(uint8_t kind) {
  using namespace detail;
  switch (kind) {
    case kKindStatic:
      return kKindDynamic;
    case kKindDynamic:
      return kKindStatic | kKindDynamic | kKindKinematic | kKindTrigger | kKindController;
    case kKindKinematic:
      return kKindDynamic | kKindTrigger;
    case kKindTrigger:
      return kKindDynamic | kKindKinematic | kKindController;
    case kKindController:
      return kKindDynamic | kKindTrigger;
    default:
      return 0;
  }
}

/// Layer bits are the Bullet group of every object (all layers collide with all);
/// the kind decides the rest.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const detail::ObjectInfo* a = infoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const detail::ObjectInfo* b = infoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return a && b && (pairsWith(a->kind) & b->kind) != 0;
  }
};

/// How much of a joint's error the solver corrects per step (0-1).
inline constexpr float kJointErrorReduction = 0.4f;

/// How far, metres, a joint's two pivots may drift apart in a step before the loose
/// body is moved back (the solver pulls back anything smaller over the next steps).
inline constexpr float kJointSlack = 0.03f;
/// Passes over the joints when moving bodies back: one when they are listed parents
/// first, more when a later joint moved a body an earlier one hung from.
inline constexpr int kMaxJointProjectionPasses = 3;

/// Installs the block pool before any member allocates.
struct BulletPoolUser {
  BulletPoolUser() { detail::installBulletBlockPool(); }
};

/// Pools sized for a house: a few dozen moving things, a few hundred contacts. Past
/// them Bullet takes blocks from our block pool instead.
inline btDefaultCollisionConstructionInfo houseSizedPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

/// Whether a controller's capsule touches a trigger volume, worked out directly for
/// volumes that are boxes or spheres (true, and `touching` set), or false when Bullet's
/// narrow phase must decide. Bullet's general convex test runs its penetration solver
/// every step for a capsule inside a volume, where only "inside or not" is asked.
bool controllerTouchesTrigger(const btCollisionObject& capsule, const btCollisionObject& volume, bool& touching);
/// The same for a body whose compound has one box, sphere or capsule; false when
/// Bullet's narrow phase must decide (several parts, other shapes, other volumes).
bool bodyTouchesTrigger(const btCollisionObject& body, const btCollisionObject& volume, bool& touching);
/// `shape` posed at `pose` against a box or sphere volume; false for other shapes.
bool shapeTouchesVolume(const btCollisionShape& shape, const btTransform& pose, const btCollisionObject& volume,
                        bool& touching);

/// A controller or a body and a trigger volume found touching in the last step's
/// narrow phase, without a contact list.
struct ThingInVolume {
  const btCollisionObject* thing;
  const btCollisionObject* volume;
  int child;  ///< the body's compound part, or -1 for a controller
};

struct BulletWorld;

/// Bullet's world with a cap on how fast each body may spin. Bullet hands the step's
/// forces to its solver as they are, so a light limb struck far off its centre (a push
/// at the feet of a ragdoll) would set off at thousands of radians a second, far more
/// than joints and contacts can follow; the torque is cut back before the solver so the
/// body leaves the step spinning no faster than its cap.
struct DynamicsWorld final : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  /// Bounds before the step's pairs. Bullet's own pass goes over every object of the
  /// world (about 700 in a level) and works out afresh the bounds of each awake one,
  /// trigger volumes, kinematic bodies and controllers included, though those move only
  /// when we pose them and every pose we give refreshes their bounds at once
  /// (PhysicsWorld::syncTransforms, CharacterController::move). This pass goes over the
  /// objects that can be awake only, in the world's order, and hands the broadphase the
  /// bounds it already holds for the ones we pose: the broadphase sees the same calls in
  /// the same order as before (its trees and pair order depend on them), without the
  /// shape work.
  void updateAabbs() override {
    if (m_wakeableStale) findWakeable();
    btBroadphaseInterface& bp = *getBroadphase();
    for (const int i : m_wakeable) {
      btCollisionObject* o = m_collisionObjects[i];
      if (!o->isActive()) continue;
      const btRigidBody* body = btRigidBody::upcast(o);
      if (body && !body->isStaticOrKinematicObject()) {
        updateSingleAabb(o);
      } else {
        btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        bp.setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, m_dispatcher1);
      }
    }
  }
  void addCollisionObject(btCollisionObject* o, int group, int mask) override {
    btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
    m_wakeableStale = true;
  }
  void removeCollisionObject(btCollisionObject* o) override {
    btDiscreteDynamicsWorld::removeCollisionObject(o);
    m_wakeableStale = true;
  }
  void removeRigidBody(btRigidBody* body) override {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    m_wakeableStale = true;
  }

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override {
    limitSpins(timeStep);
    // Damping and the predicted pose for the awake bodies only. Bullet also does both for
    // every sleeping one, which changes nothing: a sleeping body has no speed (Bullet
    // zeroes it when the body falls asleep, and everything of ours that gives a body
    // speed wakes it), and its predicted pose is read only while it is awake, after the
    // step that woke it made it afresh.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }

 private:
  /// Static pieces never wake (Bullet's activate leaves them be, and we only put them to
  /// sleep): every other object, by its place in the world's list.
  void findWakeable() {
    m_wakeableStale = false;
    m_wakeable.clear();
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      const btCollisionObject* o = m_collisionObjects[i];
      if (!o->isStaticObject() || o->isActive()) m_wakeable.push_back(i);
    }
  }
  std::vector<int> m_wakeable;
  bool m_wakeableStale = true;

  void limitSpins(btScalar dt) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* b = m_nonStaticRigidBodies[i];
      const detail::ObjectInfo* info = infoOf(b);
      if (!info || info->maxAngularSpeed <= 0 || b->isStaticOrKinematicObject() || !b->isActive()) continue;
      const btScalar cap = info->maxAngularSpeed;
      btVector3 w = b->getAngularVelocity();
      if (w.length() > cap) {
        w *= cap / w.length();
        b->setAngularVelocity(w);
      }
      const btVector3 after = w + b->getInvInertiaTensorWorld() * b->getTotalTorque() * dt;
      const btScalar speed = after.length();
      if (speed <= cap) continue;
      // The torque that brings the spin to `after` cut back to the cap.
      const btVector3 wanted = after * (cap / speed);
      const btVector3 torque = b->getInvInertiaTensorWorld().inverse() * ((wanted - w) / dt);
      b->applyTorque(torque - b->getTotalTorque());
    }
  }
};

/// The dispatcher knows its world, so the near callback can record into it.
struct OwnedDispatcher final : btCollisionDispatcher {
  OwnedDispatcher(btCollisionConfiguration* config, BulletWorld* world) : btCollisionDispatcher(config), owner(world) {}
  BulletWorld* owner;
};

struct BulletWorld : private BulletPoolUser {
  BulletWorld()
      : config(houseSizedPools()), dispatcher(&config, this), world(&dispatcher, &broadphase, &solver, &config) {
    thingsInVolumes.reserve(64);
    walkStack.reserve(256);
    dispatcher.setNearCallback(&nearCallback);
    world.setGravity(btVector3(0, kGravity, 0));
    // Joints pull back more of a step's drift in the next step than Bullet's 0.2, which
    // lets a fast-turning limb slide centimetres off its pivot; much more (0.8) and a
    // ragdoll lying on the ground twitches for ever. Contacts keep their own rate.
    world.getSolverInfo().m_erp = kJointErrorReduction;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Static geometry does not move by itself: we refresh the bounds of what game code
    // moved, and Bullet refreshes the active objects.
    world.setForceUpdateAllAabbs(false);
  }
  btDefaultCollisionConfiguration config;
  OwnedDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world;
  PairFilter filter;
  /// Filled during each step's narrow phase; cleared before the next.
  std::vector<ThingInVolume> thingsInVolumes;
  /// Scratch of the broadphase walks of queries and controller sweeps.
  std::vector<WalkEntry> walkStack;

  /// One step of exactly `seconds`.
  void step(float seconds) {
    thingsInVolumes.clear();
    ++stepCount;
    world.stepSimulation(seconds, 0, seconds);
  }
  /// Steps taken; the next step is stepCount + 1.
  uint32_t stepCount = 0;
  /// Notes that `info`'s object was given a pose the next step must look at.
  void posed(detail::ObjectInfo& info) const { info.posedForStep = stepCount + 1; }

 private:
  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
};

inline int layerGroup(int layer) { return int(1u << unsigned(layer)); }
inline constexpr int kAllGroups = -1;

}  // namespace engine::physics
