/*
 * Joins a collider to the physics world and takes it out again, and answers where it is and which
 * body it belongs to. onEnable finds the PhysicsWorld service and registers there; onDisable,
 * releaseShape and the destructor deregister behind the same check. m_index starts at -1 and
 * removal is skipped while it is negative, so a collider that never joined can go through each of
 * them.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine::physics {

Collider::Collider(Vec3 center, bool isTrigger, bool walkable)
    : m_center(isFinite(center) ? center : Vec3(0)), m_isTrigger(isTrigger), m_walkable(walkable) {
  if (!isFinite(center)) core::logError("physics.shape", "collider centre is not finite; using the origin");
  m_info.component = this;
}

Collider::~Collider() {
  // The world's teardown disables every component first; this covers a physics world
  // that is still running when a lone component dies.
  if (m_physics && m_index >= 0) m_physics->removeCollider(*this);
}

void Collider::onEnable() {
  m_physics = world().service<PhysicsWorld>();
  if (!m_physics) {
    core::logWarning("physics.noWorld", "collider on '%s' has no physics world to join", gameObject().name().c_str());
    return;
  }
  m_physics->addCollider(*this);
}

void Collider::onDisable() {
  if (m_physics && m_index >= 0) m_physics->removeCollider(*this);
}

void Collider::releaseShape() {
  if (m_physics && m_index >= 0) m_physics->removeCollider(*this);
  // The Bullet object holds a plain pointer to the shape, so it goes first.
  m_object.reset();
  m_shape.reset();
}

bool Collider::isStaticGeometry() const {
  if (m_isTrigger) return false;
  if (staticOnly()) return true;
  return gameObject().getComponentInParent<Rigidbody>() == nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
  if (m_body) return m_body;
  if (m_eventBody) return m_eventBody;
  // Not resolved by the physics world yet (or hidden): answer from the hierarchy.
  if (staticOnly() && !m_isTrigger) return nullptr;
  // The walk starts at the collider's own object, so the nearest body wins; a disabled Rigidbody
  // is passed over for a live one further up.
  for (const scene::Transform* t = &transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds Collider::worldBounds() const {
  std::vector<Vec3> tris;
  appendWorldTriangles(tris);
  if (tris.empty()) return {worldCenter(), worldCenter()};
  // Seeded from a real point: a zero box would stretch the bounds to the world origin.
  Bounds b{tris[0], tris[0]};
  for (Vec3 p : tris) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

Vec3 Collider::worldCenter() const { return transform().transformPoint(m_center); }
Quat Collider::worldRotation() const { return transform().rotation(); }

}  // namespace engine::physics
