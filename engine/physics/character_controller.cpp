/*
 * Moves a character's capsule through the physics world and publishes where it ended. The
 * constructor repairs the settings and builds the Bullet body; enabling finds the PhysicsWorld
 * service and joins it, and disabling leaves it. move() lets CharacterMover resolve the path, then
 * writes the outcome to both the transform and the Bullet body. Grounding, ground height and the
 * transform's version are carried from one move to the next.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/character_mover.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine::physics {
namespace {

// Repairs values instead of refusing them. The order counts: height depends on the repaired
// radius, and stepOffset on the repaired height. A radius of 0.5 with height 0.6 gives height 1, a
// plain ball.
CharacterControllerDesc checked(CharacterControllerDesc d) {
  auto bad = [](float v) { return !std::isfinite(v) || v <= 0; };
  if (bad(d.radius)) {
    core::logError("physics.shape", "controller radius %g is not usable; using %g", double(d.radius), double(0.001f));
    d.radius = 0.001f;
  }
  if (!std::isfinite(d.height) || d.height < 2 * d.radius) d.height = 2 * d.radius;
  if (!isFinite(d.center)) d.center = Vec3(0);
  if (!std::isfinite(d.skinWidth) || d.skinWidth < 0) d.skinWidth = 0.02f;
  if (!std::isfinite(d.stepOffset) || d.stepOffset < 0) d.stepOffset = 0;
  d.stepOffset = std::min(d.stepOffset, d.height);
  d.slopeLimit = std::isfinite(d.slopeLimit) ? std::clamp(d.slopeLimit, 0.0f, 90.0f) : 45.0f;
  return d;
}

}  // namespace

CharacterController::CharacterController(const CharacterControllerDesc& desc) : m_desc(checked(desc)) {
  m_info.component = this;
  m_info.kind = detail::kKindController;
  // Bullet wants the distance between the cap centres, not the full height: height 2 and radius
  // 0.5 give 1. checked() keeps this from going negative.
  m_shape = std::make_unique<btCapsuleShape>(m_desc.radius, m_desc.height - 2 * m_desc.radius);
  // Mass 0 makes Bullet flag the body as static, so that flag has to be cleared below.
  btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, m_shape.get());
  m_capsule = std::make_unique<btRigidBody>(ci);
  m_capsule->setUserPointer(&m_info);
  // Kinematic, and not static: loose bodies bump into it and triggers see it.
  m_capsule->setCollisionFlags((m_capsule->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
  m_capsule->setFlags(m_capsule->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

CharacterController::~CharacterController() {
  if (m_physics && m_index >= 0) m_physics->removeController(*this);
}

void CharacterController::onEnable() {
  m_physics = world().service<PhysicsWorld>();
  if (!m_physics) {
    core::logWarning("physics.noWorld", "controller on '%s' has no physics world to join", gameObject().name().c_str());
    return;
  }
  m_physics->addController(*this);
}

void CharacterController::onDisable() {
  if (m_physics && m_index >= 0) m_physics->removeController(*this);
  // The first move after enabling again must not start as if still standing on the old ground.
  m_grounded = false;
}

void CharacterController::setStepOffset(float v) {
  // A non-finite value keeps the current setting, unlike in the constructor, where it becomes 0.
  m_desc.stepOffset = std::isfinite(v) ? std::clamp(v, 0.0f, m_desc.height) : m_desc.stepOffset;
}

void CharacterController::setSlopeLimit(float degrees) {
  m_desc.slopeLimit = std::isfinite(degrees) ? std::clamp(degrees, 0.0f, 90.0f) : m_desc.slopeLimit;
}

CollisionFlags CharacterController::move(Vec3 motion) {
  if (!isFinite(motion)) {
    core::logError("physics.controller", "move on '%s' with a non-finite motion; not moved",
                   gameObject().name().c_str());
    return CollisionFlags::None;
  }
  if (!m_physics || m_index < 0) {
    core::logWarning("physics.controller", "move on '%s' while it is not in a physics world",
                     gameObject().name().c_str());
    return CollisionFlags::None;
  }
  // Written since the last move: where it stood before says nothing about where it is.
  const bool teleported = transform().poseVersion() != m_syncedVersion;
  m_physics->prepare(false);
  CharacterMover mover(*this, *m_physics);
  const Vec3 start = transform().position();
  // The mover works on the capsule's centre, so the offset is added here and taken off again
  // below. The remembered ground counts only if nobody else wrote the pose since the last move.
  const CharacterMover::Result r =
      mover.run(start + m_desc.center, motion, {m_grounded && !teleported, m_groundHeight});

  const Vec3 end = r.center - m_desc.center;
  transform().setPosition(end);
  // Read after setPosition, so that the controller's own write does not look like a teleport next
  // time.
  m_syncedVersion = transform().poseVersion();
  // Placed, not moved: a zero kinematic velocity means Bullet never shoves bodies with it.
  btTransform pose(btQuaternion::getIdentity(), toBt(r.center));
  m_capsule->setWorldTransform(pose);
  m_capsule->setInterpolationWorldTransform(pose);
  // Refreshes the broadphase box at once, so queries made before the next step find the capsule in
  // its new place.
  m_physics->m_bt->world.updateSingleAabb(m_capsule.get());

  m_flags = r.flags;
  m_grounded = hasFlag(r.flags, CollisionFlags::Below);
  m_groundHeight = r.groundHeight;
  const float dt = world().deltaTime();
  // Uses the distance really covered, not the one asked for: 0.1 units in a 0.02 s step give 5,
  // and a blocked move gives about 0. A zero time step yields zero instead of a division by zero.
  m_velocity = dt > 0 ? (end - start) / dt : Vec3(0);

  for (int i = 0; i < r.contactCount; ++i) {
    const CharacterMover::Contact& c = r.contacts[size_t(i)];
    scene::ControllerHit hit;
    hit.other = c.target.object;
    hit.collider = c.target.collider;
    hit.body = c.target.body;
    hit.point = c.point;
    hit.normal = c.normal;
    hit.moveDirection = c.moveDirection;
    hit.moveLength = c.moveLength;
    m_physics->queueControllerHit(*this, hit);
  }
  return r.flags;
}

}  // namespace engine::physics
