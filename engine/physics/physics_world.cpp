#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine::physics {
namespace {

using namespace detail;

bool inWorld(const btCollisionObject* o) { return o && o->getBroadphaseHandle() != nullptr; }

btTransform colliderPose(const Collider& c) { return toBt(c.worldCenter(), c.worldRotation()); }
/// Write-back passes before giving up on a hierarchy of bodies deeper than this.
constexpr int kMaxWriteBackPasses = 16;

/// The world rotation read from the transform's cached matrix: a bone deep in a
/// skeleton would otherwise multiply its way up the chain on every step.
Quat matrixRotation(const scene::Transform& t) {
  const Mat4& m = t.localToWorld();
  Mat3 r(glm::normalize(Vec3(m[0])), glm::normalize(Vec3(m[1])), glm::normalize(Vec3(m[2])));
  if (glm::determinant(r) <= 0.0f || !isFinite(r[0] + r[1] + r[2])) return t.rotation();  // mirrored or degenerate
  return glm::normalize(glm::quat_cast(r));
}

/// Bullet's pose of a body: the object's rotation about the centre of mass.
btTransform bodyPose(const Rigidbody& b) { return toBt(b.worldCenterOfMass(), matrixRotation(b.transform())); }

Vec3 absScale(const scene::Transform& t) { return glm::abs(t.lossyScale()); }

/// The nearest live Rigidbody on the collider's object or a parent.
Rigidbody* findBody(const Collider& c) {
  for (const scene::Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void setGroup(btCollisionObject& o, int layer) {
  if (btBroadphaseProxy* p = o.getBroadphaseHandle()) p->m_collisionFilterGroup = layerGroup(layer);
}

template <class Call>
void forEachLiveBehaviour(scene::GameObject& o, Call&& call) {
  // Index loop: a behaviour may add components to the object from its callback.
  for (size_t i = 0; i < o.components().size(); ++i)
    if (auto* b = dynamic_cast<scene::Behaviour*>(o.components()[i].get()); b && b->isActiveAndEnabled()) call(*b);
}

}  // namespace

void BulletWorld::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const ObjectInfo* i0 = infoOf(o0);
  const ObjectInfo* i1 = infoOf(o1);
  BulletWorld* self = static_cast<OwnedDispatcher&>(dispatcher).owner;
  if (i0 && i1 && !pair.m_algorithm) {
    // Controllers and one-part bodies in box or sphere volumes: tested directly (see
    // volume_overlap.cpp), with no contact list of Bullet's.
    const uint8_t thing = kKindController | kKindDynamic | kKindKinematic;
    const bool thingFirst = (i0->kind & thing) && i1->kind == kKindTrigger;
    const bool triggerFirst = (i1->kind & thing) && i0->kind == kKindTrigger;
    if (thingFirst || triggerFirst) {
      const btCollisionObject* other = thingFirst ? o0 : o1;
      const btCollisionObject* volume = thingFirst ? o1 : o0;
      const ObjectInfo& thingInfo = thingFirst ? *i0 : *i1;
      const ObjectInfo& volumeInfo = thingFirst ? *i1 : *i0;
      const bool controller = thingInfo.kind == kKindController;
      // A resting body in a volume, neither posed since the last test, keeps the answer
      // of that test, held by the pair (0 none yet, 1 apart, 2 touching).
      int& memo = pair.m_internalTmpValue;
      const uint32_t now = self->stepCount;
      const bool still = !controller && (thingInfo.kind == kKindKinematic || !other->isActive()) &&
                         thingInfo.posedForStep != now && volumeInfo.posedForStep != now;
      bool touching = memo == 2;
      const bool known = (still && memo != 0) || (controller ? controllerTouchesTrigger(*other, *volume, touching)
                                                             : bodyTouchesTrigger(*other, *volume, touching));
      if (known) {
        memo = controller ? 0 : (touching ? 2 : 1);
        if (touching) self->thingsInVolumes.push_back({other, volume, controller ? -1 : 0});
        return;
      }
    }
    // A kinematic body (a door at rest) or a sleeping one and a volume, neither given
    // a new pose since the pair was last tested, are where they were: the pair's
    // contacts from then still say whether it is inside, without another test.
    const uint8_t mover = kKindDynamic | kKindKinematic;
    const bool volumeFirst = i0->kind == kKindTrigger && (i1->kind & mover);
    const bool volumeSecond = i1->kind == kKindTrigger && (i0->kind & mover);
    if (pair.m_algorithm && (volumeFirst || volumeSecond)) {
      const btCollisionObject* body = volumeFirst ? o1 : o0;
      const ObjectInfo& bodyInfo = volumeFirst ? *i1 : *i0;
      const ObjectInfo& volumeInfo = volumeFirst ? *i0 : *i1;
      const uint32_t now = self->stepCount;
      const bool still = bodyInfo.kind == kKindKinematic || !body->isActive();
      if (still && bodyInfo.posedForStep != now && volumeInfo.posedForStep != now) return;
    }
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

template <class T>
void PhysicsWorld::swapRemove(std::vector<T*>& list, T& item) {
  int i = item.m_index;
  list[size_t(i)] = list.back();
  list[size_t(i)]->m_index = i;
  list.pop_back();
  item.m_index = -1;
}
// The joints' bookkeeping (physics_world_joints.cpp) shares it.
template void PhysicsWorld::swapRemove<Joint>(std::vector<Joint*>& list, Joint& item);

PhysicsWorld::PhysicsWorld() : m_bt(std::make_unique<BulletWorld>()) {
  m_colliders.reserve(512);
  m_movingColliders.reserve(64);
  m_syncScratch.reserve(128);
  m_bodies.reserve(64);
  m_controllers.reserve(4);
  m_joints.reserve(64);
  m_overlaps.reserve(64);
  m_events.reserve(64);
  m_hits.reserve(32);
  m_deliveringHits.reserve(32);
}

PhysicsWorld::~PhysicsWorld() {
  // The scene world should have gone first; if not, its parts forget this one.
  while (!m_joints.empty()) {
    Joint& j = *m_joints.back();
    removeJoint(j);
    j.m_physics = nullptr;
  }
  while (!m_controllers.empty()) {
    CharacterController& cc = *m_controllers.back();
    removeController(cc);
    cc.m_physics = nullptr;
  }
  while (!m_bodies.empty()) {
    Rigidbody& b = *m_bodies.back();
    removeBody(b);
    b.m_physics = nullptr;
  }
  while (!m_colliders.empty()) {
    Collider& c = *m_colliders.back();
    removeCollider(c);
    c.m_physics = nullptr;
  }
}

int PhysicsWorld::triggerOverlapCount() const { return int(m_overlaps.size()); }

// --- membership ------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
  c.m_index = int(m_colliders.size());
  m_colliders.push_back(&c);
  c.m_dirty = true;
  c.m_layer = c.gameObject().layer();
  m_structureDirty = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
  endOverlapsOf(c);
  if (inWorld(c.m_object.get())) m_bt->world.removeCollisionObject(c.m_object.get());
  if (c.m_body) {
    releaseCompound(*c.m_body);
    std::erase(c.m_body->m_colliders, &c);
    c.m_body = nullptr;
    m_structureDirty = true;
  }
  c.m_eventBody = nullptr;
  if (std::exchange(c.m_moving, false)) std::erase(m_movingColliders, &c);
  swapRemove(m_colliders, c);
}

void PhysicsWorld::addBody(Rigidbody& b) {
  b.m_index = int(m_bodies.size());
  m_bodies.push_back(&b);
  b.m_layer = b.gameObject().layer();
  b.m_body->setWorldTransform(bodyPose(b));
  b.m_body->setInterpolationWorldTransform(b.m_body->getWorldTransform());
  b.m_syncedVersion = b.transform().poseVersion();
  b.m_dirty = true;
  m_structureDirty = m_resolveAll = true;
}

void PhysicsWorld::removeBody(Rigidbody& b) {
  releaseCompound(b);
  detachJoints(b, true);
  for (Collider* c : b.m_colliders) {
    c->m_body = nullptr;
    c->m_dirty = true;
  }
  b.m_colliders.clear();
  for (Collider* c : m_colliders)
    if (c->m_eventBody == &b) c->m_eventBody = nullptr;
  m_structureDirty = m_resolveAll = true;
  swapRemove(m_bodies, b);
}

void PhysicsWorld::reinsertBody(Rigidbody& b) {
  if (b.m_inWorld) {
    detachJoints(b, false);
    m_bt->world.removeRigidBody(b.m_body.get());
  }
  b.m_inWorld = false;
  b.m_dirty = true;
  m_structureDirty = true;
}

void PhysicsWorld::addController(CharacterController& cc) {
  cc.m_index = int(m_controllers.size());
  m_controllers.push_back(&cc);
  btRigidBody& capsule = *cc.m_capsule;
  btTransform pose = toBt(cc.transform().position() + cc.m_desc.center, Quat(1, 0, 0, 0));
  capsule.setWorldTransform(pose);
  capsule.setInterpolationWorldTransform(pose);
  cc.m_syncedVersion = cc.transform().poseVersion();
  cc.m_info.kind = kKindController;
  cc.m_layer = cc.gameObject().layer();
  m_bt->world.addRigidBody(&capsule, layerGroup(cc.m_layer), kAllGroups);
  capsule.forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::removeController(CharacterController& cc) {
  endOverlapsOf(cc);
  if (inWorld(cc.m_capsule.get())) m_bt->world.removeRigidBody(cc.m_capsule.get());
  swapRemove(m_controllers, cc);
}

// --- structure ---------------------------------------------------------------------------

void PhysicsWorld::prepare(bool everything) {
  flushStructure();
  // The pass over every object is skipped while nothing in the scene moved (and no
  // part came or went) since the last pass of the same kind: it would find nothing.
  const scene::World* scene = sceneWorld();
  const uint64_t changes = scene ? scene->poseChanges() : 0;
  if (m_partsChanged || !scene || changes != (everything ? m_syncedAll : m_syncedMoving)) {
    // Parts that came or went may have been posed before they were watched.
    syncTransforms(everything, std::exchange(m_partsChanged, false) || !scene);
    m_syncedMoving = changes;
    if (everything) m_syncedAll = changes;
  }
  // A scale change seen while syncing rebuilds that shape now.
  flushStructure();
}

const scene::World* PhysicsWorld::sceneWorld() const {
  if (!m_controllers.empty()) return &m_controllers.front()->gameObject().world();
  if (!m_bodies.empty()) return &m_bodies.front()->gameObject().world();
  if (!m_colliders.empty()) return &m_colliders.front()->gameObject().world();
  return nullptr;
}

void PhysicsWorld::flushStructure() {
  if (!m_structureDirty) return;
  m_structureDirty = false;
  m_partsChanged = true;
  const bool all = std::exchange(m_resolveAll, false);
  for (Collider* c : m_colliders) {
    if (!all && !c->m_dirty) continue;
    Rigidbody* owner = findBody(*c);
    if (c->m_isTrigger || c->staticOnly()) {
      c->m_eventBody = owner;
      owner = nullptr;
    } else {
      c->m_eventBody = nullptr;
    }
    if (c->m_dirty || owner != c->m_body || (!owner && !inWorld(c->m_object.get()))) attachCollider(*c, owner);
  }
  for (Rigidbody* b : m_bodies)
    if (b->m_dirty || !b->m_inWorld) rebuildBody(*b);
  updateJoints();
}

void PhysicsWorld::attachCollider(Collider& c, Rigidbody* owner) {
  if (inWorld(c.m_object.get())) m_bt->world.removeCollisionObject(c.m_object.get());
  if (c.m_body && (c.m_body != owner || c.m_dirty)) {
    // Out of the old compound now: its shape may be about to be replaced.
    releaseCompound(*c.m_body);
    if (c.m_body != owner) std::erase(c.m_body->m_colliders, &c);
  }
  const Vec3 scale = absScale(c.transform());
  if (c.m_dirty || !c.m_shape) {
    c.m_shape.reset(c.createShape(scale));
    c.m_shapeScale = scale;
    if (c.m_object) c.m_object->setCollisionShape(c.m_shape.get());
  }
  c.m_dirty = false;
  c.m_layer = c.gameObject().layer();
  c.m_syncedVersion = c.transform().poseVersion();

  if (owner) {
    if (c.m_body != owner) owner->m_colliders.push_back(&c);
    c.m_body = owner;
    owner->m_dirty = true;
    c.m_info.kind = owner->m_info.kind;
    return;
  }
  c.m_body = nullptr;
  if (!c.m_object) {
    c.m_object = std::make_unique<btCollisionObject>();
    c.m_object->setUserPointer(&c.m_info);
    c.m_object->setCollisionShape(c.m_shape.get());
    c.m_object->setFriction(0.6f);
  }
  btCollisionObject& o = *c.m_object;
  c.m_info.kind = c.m_isTrigger ? kKindTrigger : kKindStatic;
  // Triggers are never flagged static: Bullet would keep kinematic bodies out of them.
  int flags =
      o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  flags |= c.m_isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : btCollisionObject::CF_STATIC_OBJECT;
  o.setCollisionFlags(flags);
  o.setWorldTransform(colliderPose(c));
  m_bt->posed(c.m_info);
  m_bt->world.addCollisionObject(&o, layerGroup(c.m_layer), kAllGroups);
  // Held still until game code moves it: the step hears of that from the scene.
  if (!c.m_moving) c.transform().setChangeWatched(true);
  // Triggers stay awake so they keep pairing with resting bodies; static geometry
  // sleeps so resting bodies on it cost nothing.
  o.forceActivationState(c.m_isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void PhysicsWorld::releaseCompound(Rigidbody& b) {
  // The compound points at its colliders' shapes: it lets go of them (and the body
  // leaves Bullet) before any of them changes or goes. rebuildBody puts it back.
  if (b.m_inWorld) {
    detachJoints(b, false);
    m_bt->world.removeRigidBody(b.m_body.get());
  }
  b.m_inWorld = false;
  while (b.m_compound->getNumChildShapes() > 0)
    b.m_compound->removeChildShapeByIndex(b.m_compound->getNumChildShapes() - 1);
  b.m_dirty = true;
  m_structureDirty = true;
}

void PhysicsWorld::rebuildBody(Rigidbody& b) {
  if (b.m_inWorld) {
    detachJoints(b, false);
    m_bt->world.removeRigidBody(b.m_body.get());
  }
  btCompoundShape& compound = *b.m_compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  const btTransform pose = bodyPose(b);
  const btTransform toBody = pose.inverse();
  for (Collider* c : b.m_colliders) compound.addChildShape(toBody * colliderPose(*c), c->m_shape.get());
  compound.recalculateLocalAabb();

  uint8_t kind = !b.m_detectCollisions ? kKindNone : b.m_isKinematic ? kKindKinematic : kKindDynamic;
  b.m_info.kind = kind;
  for (Collider* c : b.m_colliders) c->m_info.kind = kind;
  btRigidBody& body = *b.m_body;
  b.applyMass();
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  m_bt->posed(b.m_info);
  b.m_syncedVersion = b.transform().poseVersion();
  b.m_layer = b.gameObject().layer();
  m_bt->world.addRigidBody(&body, layerGroup(b.m_layer), kAllGroups);
  b.applyGravity();  // adding resets it otherwise
  // Moving kinematic bodies stay awake so they keep pairing; one that pairs with nothing
  // (an animated skeleton's limb) is fixed to Bullet (see Rigidbody::applyMass) and
  // left out of its per-step bounds.
  if (b.m_isKinematic)
    body.forceActivationState(kind == kKindNone ? DISABLE_SIMULATION : DISABLE_DEACTIVATION);
  else if (body.getActivationState() == DISABLE_DEACTIVATION || body.getActivationState() == DISABLE_SIMULATION)
    body.forceActivationState(ACTIVE_TAG);
  body.activate(true);
  b.m_inWorld = true;
  b.m_dirty = false;
}

// --- the step ------------------------------------------------------------------------------

void PhysicsWorld::syncTransforms(bool everything, bool wholeScan) {
  btDiscreteDynamicsWorld& w = m_bt->world;
  for (Rigidbody* b : m_bodies) {
    if (!b->m_inWorld) continue;
    if (int layer = b->gameObject().layer(); layer != b->m_layer) {
      b->m_layer = layer;
      setGroup(*b->m_body, layer);
    }
    const uint64_t v = b->transform().poseVersion();
    if (v == b->m_syncedVersion) continue;
    b->m_syncedVersion = v;
    btRigidBody& body = *b->m_body;
    btTransform pose = bodyPose(*b);
    // Bullet keeps no speed for a kinematic body that collides with nothing: the pose
    // before its first move towards the next step is kept for velocity() instead.
    if (b->m_isKinematic && b->m_info.kind == kKindNone && b->m_info.posedForStep != m_bt->stepCount + 1)
      body.setInterpolationWorldTransform(body.getWorldTransform());
    body.setWorldTransform(pose);
    m_bt->posed(b->m_info);
    // Kinematic bodies keep their previous pose as the interpolation pose: Bullet works
    // out their velocity from the difference. Dynamic bodies are teleported.
    if (!b->m_isKinematic) {
      body.setInterpolationWorldTransform(pose);
      body.activate(true);
    }
    // A body that collides with nothing (an animated skeleton's limb) is neither paired
    // nor hit by queries: its bounds are left as they are, which keeps it out of the
    // broadphase's moving set. They are made afresh when it starts colliding.
    if (b->m_info.kind != kKindNone) w.updateSingleAabb(&body);
  }
  if (!everything) {
    for (Collider* c : m_movingColliders) syncCollider(*c);
  } else if (wholeScan) {
    for (Collider* c : m_colliders) syncCollider(*c);
    if (scene::World* scene = const_cast<scene::World*>(sceneWorld())) scene->clearWatchedChanges();
  } else {
    // The moving ones and the still ones the scene saw change, in the list's order as a
    // pass over all of them would meet them (the broadphase's trees depend on it).
    m_syncScratch.assign(m_movingColliders.begin(), m_movingColliders.end());
    if (scene::World* scene = const_cast<scene::World*>(sceneWorld())) {
      for (const scene::ObjectRef& ref : scene->watchedChanges()) {
        scene::GameObject* o = ref.get();
        if (!o) continue;
        for (const auto& comp : o->components()) {
          auto* c = dynamic_cast<Collider*>(comp.get());
          if (c && c->m_physics == this && c->m_index >= 0 && !c->m_moving) m_syncScratch.push_back(c);
        }
      }
      scene->clearWatchedChanges();
    }
    std::sort(m_syncScratch.begin(), m_syncScratch.end(),
              [](const Collider* a, const Collider* b) { return a->m_index < b->m_index; });
    for (Collider* c : m_syncScratch) syncCollider(*c);
  }
  for (CharacterController* cc : m_controllers) {
    if (int layer = cc->gameObject().layer(); layer != cc->m_layer) {
      cc->m_layer = layer;
      setGroup(*cc->m_capsule, layer);
    }
    const uint64_t v = cc->transform().poseVersion();
    if (v == cc->m_syncedVersion) continue;
    cc->m_syncedVersion = v;
    btTransform pose = toBt(cc->transform().position() + cc->m_desc.center, Quat(1, 0, 0, 0));
    cc->m_capsule->setWorldTransform(pose);
    cc->m_capsule->setInterpolationWorldTransform(pose);
    w.updateSingleAabb(cc->m_capsule.get());
  }
}

void PhysicsWorld::syncCollider(Collider& collider) {
  Collider* c = &collider;
  btCollisionObject* o = c->m_object.get();
  if (!inWorld(o)) return;
  if (int layer = c->gameObject().layer(); layer != c->m_layer) {
    c->m_layer = layer;
    setGroup(*o, layer);
  }
  const uint64_t v = c->transform().poseVersion();
  if (v == c->m_syncedVersion) return;
  c->m_syncedVersion = v;
  if (!c->m_moving) {
    // Kept in view between steps from now on: queries see where it went.
    c->m_moving = true;
    m_movingColliders.push_back(c);
    c->transform().setChangeWatched(false);
  }
  if (glm::any(glm::greaterThan(glm::abs(absScale(c->transform()) - c->m_shapeScale), Vec3(1e-6f)))) {
    c->m_dirty = true;
    m_structureDirty = true;
    return;
  }
  o->setWorldTransform(colliderPose(*c));
  m_bt->posed(c->m_info);
  m_bt->world.updateSingleAabb(o);
}

void PhysicsWorld::physicsStep(scene::World&, float stepSeconds) {
  // Contacts of the moves made in this step's behaviour calls: pushes land in this step.
  deliverControllerHits();

  // Game-code moves and new or changed parts reach Bullet.
  prepare();

  // One Bullet step of exactly the step length.
  m_bt->step(stepSeconds);
  projectJoints(stepSeconds);

  // Simulated poses go back to the transforms.
  writeBackBodies();

  // Trigger overlaps after the step, then their notifications.
  updateTriggers();
  deliverTriggerEvents();
}

void PhysicsWorld::animate(scene::World&, float) { deliverControllerHits(); }

void PhysicsWorld::writeBackBodies() {
  // A body on a child of another body's object (a ragdoll's limb under its pelvis) is
  // moved again when its parent is written: write once more whatever a later write
  // moved, until nothing moved. Bodies are mostly listed parents first (a skeleton is
  // built from the top), so the second pass finds nothing.
  bool first = true;
  for (int pass = 0; pass < kMaxWriteBackPasses; ++pass) {
    bool wrote = false;
    for (Rigidbody* b : m_bodies) {
      if (!b->m_inWorld || b->m_isKinematic || !b->m_body->isActive()) continue;
      if (!first && b->transform().poseVersion() == b->m_syncedVersion) continue;
      const btTransform& t = b->m_body->getWorldTransform();
      const Quat q = fromBt(t.getRotation());
      Vec3 p = fromBt(t.getOrigin());
      if (b->m_centerOfMass != Vec3(0)) p -= q * b->centerOfMassOffset();
      b->transform().setPositionAndRotation(p, q);
      b->m_syncedVersion = b->transform().poseVersion();
      wrote = true;
    }
    if (!wrote) break;
    first = false;
  }
}

// --- triggers ------------------------------------------------------------------------------

void PhysicsWorld::updateTriggers() {
  ++m_stamp;
  btCollisionDispatcher& d = m_bt->dispatcher;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const ObjectInfo* a = infoOf(m->getBody0());
    const ObjectInfo* b = infoOf(m->getBody1());
    if (!a || !b) continue;
    const bool aIsTrigger = a->kind == kKindTrigger;
    if (aIsTrigger == (b->kind == kKindTrigger)) continue;
    // The narrow phase keeps points a little apart too: only touching counts.
    int childIndex = -2;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      if (pt.getDistance() <= 0) {
        childIndex = aIsTrigger ? pt.m_index1 : pt.m_index0;
        break;
      }
    }
    if (childIndex == -2) continue;
    noteOverlap(aIsTrigger ? *a : *b, aIsTrigger ? *b : *a, childIndex);
  }
  // Things found in volumes without a manifold (see BulletWorld's near callback):
  // bodies, then controllers, the order in which their enters always came.
  for (const bool controllers : {false, true}) {
    for (const ThingInVolume& c : m_bt->thingsInVolumes) {
      if ((c.child < 0) != controllers) continue;
      const ObjectInfo* volume = infoOf(c.volume);
      const ObjectInfo* thing = infoOf(c.thing);
      if (volume && thing) noteOverlap(*volume, *thing, c.child);
    }
  }
  for (size_t i = m_overlaps.size(); i-- > 0;) {
    const Overlap& ov = m_overlaps[i];
    if (ov.seen == m_stamp) continue;
    m_events.push_back({false, ov.triggerObject, ov.otherObject, ov.triggerBodyObject, ov.otherBodyObject});
    m_overlaps[i] = m_overlaps.back();
    m_overlaps.pop_back();
  }
}

void PhysicsWorld::noteOverlap(const detail::ObjectInfo& t, const detail::ObjectInfo& o, int childIndex) {
  auto* trigger = static_cast<Collider*>(t.component);
  const scene::Component* other = o.component;
  const Rigidbody* otherBody = nullptr;
  // Bullet objects of dynamic and kinematic kind are bodies' (see rebuildBody).
  if (auto* rb = (o.kind & (kKindDynamic | kKindKinematic)) ? static_cast<Rigidbody*>(o.component) : nullptr) {
    if (rb->m_colliders.empty()) return;
    otherBody = rb;
    other = childIndex >= 0 && childIndex < int(rb->m_colliders.size()) ? rb->m_colliders[size_t(childIndex)]
                                                                        : rb->m_colliders.front();
  }

  // A volume riding on a body or a controller does not see its own carrier.
  if (otherBody && trigger->m_eventBody == otherBody) return;
  if (o.kind == kKindController) {
    const scene::Transform& carrier = other->transform();
    if (&trigger->transform() == &carrier || trigger->transform().isChildOf(carrier)) return;
  }

  auto found = std::find_if(m_overlaps.begin(), m_overlaps.end(),
                            [&](const Overlap& ov) { return ov.trigger == trigger && ov.other == other; });
  if (found != m_overlaps.end()) {
    found->seen = m_stamp;
    return;
  }
  Overlap ov{trigger, other, trigger->gameObject().ref(), other->gameObject().ref(), {}, {}, m_stamp};
  if (trigger->m_eventBody && &trigger->m_eventBody->gameObject() != &trigger->gameObject())
    ov.triggerBodyObject = trigger->m_eventBody->gameObject().ref();
  if (otherBody && &otherBody->gameObject() != &other->gameObject())
    ov.otherBodyObject = otherBody->gameObject().ref();
  m_overlaps.push_back(ov);
  m_events.push_back({true, ov.triggerObject, ov.otherObject, ov.triggerBodyObject, ov.otherBodyObject});
}

void PhysicsWorld::endOverlapsOf(const scene::Component& c) {
  for (size_t i = m_overlaps.size(); i-- > 0;) {
    const Overlap& ov = m_overlaps[i];
    if (ov.trigger != &c && ov.other != &c) continue;
    m_events.push_back({false, ov.triggerObject, ov.otherObject, ov.triggerBodyObject, ov.otherBodyObject});
    m_overlaps[i] = m_overlaps.back();
    m_overlaps.pop_back();
  }
}

void PhysicsWorld::deliverTriggerEvents() {
  if (m_delivering) return;
  m_delivering = true;
  // Index loop: callbacks may hide objects, which queues more events; they go out too.
  for (size_t i = 0; i < m_events.size(); ++i) {
    const TriggerEvent e = m_events[i];
    scene::GameObject* t = e.triggerObject.get();
    scene::GameObject* o = e.otherObject.get();
    if (!t || !o) continue;  // destroyed meanwhile: nothing to name as the other side
    auto notify = [&](scene::GameObject& to, scene::GameObject& other) {
      forEachLiveBehaviour(to, [&](scene::Behaviour& b) {
        if (e.enter)
          b.onTriggerEnter(other);
        else
          b.onTriggerExit(other);
      });
    };
    notify(*t, *o);
    if (scene::GameObject* tb = e.triggerBodyObject.get()) notify(*tb, *o);
    notify(*o, *t);
    if (scene::GameObject* ob = e.otherBodyObject.get()) notify(*ob, *t);
  }
  m_events.clear();
  m_delivering = false;
}

// --- controller contacts ----------------------------------------------------------------------

void PhysicsWorld::queueControllerHit(CharacterController& cc, const scene::ControllerHit& hit) {
  PendingHit& p = m_hits.emplace_back();
  p.controllerObject = cc.gameObject().ref();
  p.otherObject = hit.other ? hit.other->ref() : scene::ObjectRef();
  p.hit = hit;
  p.hit.other = nullptr;
}

void PhysicsWorld::deliverControllerHits() {
  if (m_hits.empty()) return;
  // Moves made from these callbacks queue for the next delivery.
  m_deliveringHits.swap(m_hits);
  for (const PendingHit& p : m_deliveringHits) {
    scene::GameObject* self = p.controllerObject.get();
    scene::GameObject* other = p.otherObject.get();
    if (!self || !other) continue;
    scene::ControllerHit hit = p.hit;
    hit.other = other;
    forEachLiveBehaviour(*self, [&](scene::Behaviour& b) { b.onControllerColliderHit(hit); });
  }
  m_deliveringHits.clear();
}

}  // namespace engine::physics
