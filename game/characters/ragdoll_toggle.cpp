#include "game/characters/ragdoll_toggle.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/characters/agent.h"

namespace game {

using engine::Quat;
using engine::Vec3;
using engine::scene::GameObject;

namespace {
void collect(GameObject& o, std::vector<engine::scene::ObjectRef>& out) {
  out.push_back(o.ref());
  for (engine::scene::Transform* c : o.transform().children())
    if (c->gameObject().activeInHierarchy()) collect(c->gameObject(), out);
}

/// The walker's own parts, switched off while it lies as a ragdoll. A character
/// without one of them simply has less to switch.
template <class T>
void setEnabledIfPresent(GameObject& o, bool on) {
  if (T* c = o.getComponent<T>()) c->setEnabled(on);
}

/// How far below the pelvis a character stood up is looked for the ground, metres.
constexpr float kGroundSearch = 3.0f;
}  // namespace

void RagdollToggle::awake() {
  bodyParts.clear();
  collect(gameObject(), bodyParts);
  restPoses.clear();
  for (const engine::scene::ObjectRef& part : bodyParts)
    restPoses.push_back({part->transform().localPosition(), part->transform().localRotation()});
  DisableRagDoll();
}

void RagdollToggle::update() {
  const engine::input::Input* input = world().service<engine::input::Input>();
  if (!input || !input->keyDown(engine::input::Key::R)) return;
  if (isRagdoll) {
    DisableRagDoll();
    isRagdoll = false;
  } else {
    EnableRagDoll();
    isRagdoll = true;
  }
}

void RagdollToggle::EnableRagDoll() {
  engine::scene::World& w = world();
  const Vec3 at = transform().position();
  for (const engine::scene::ObjectRef& part : bodyParts) {
    auto* body = part ? part->getComponent<engine::physics::Rigidbody>() : nullptr;
    if (!body) continue;
    // The animated bone's speed goes on into the fall.
    const Vec3 v = body->velocity(), spin = body->angularVelocity();
    body->setKinematic(false);
    body->setVelocity(v);
    body->setAngularVelocity(spin);
    body->setDetectCollisions(true);
    body->setDrag(1);
    const Vec3 direction = Vec3(0, 1, 0) + w.random().insideUnitSphere();
    body->addForceAtPosition(direction * float(w.random().range(2000, 6000)), at);
  }
  GameObject& self = gameObject();
  setEnabledIfPresent<engine::anim::Animator>(self, false);
  setEnabledIfPresent<engine::nav::NavAgent>(self, false);
  setEnabledIfPresent<Agent>(self, false);
}

void RagdollToggle::DisableRagDoll() {
  for (const engine::scene::ObjectRef& part : bodyParts) {
    auto* body = part ? part->getComponent<engine::physics::Rigidbody>() : nullptr;
    if (!body) continue;
    body->setKinematic(true);
    body->setDetectCollisions(false);
  }
  if (isRagdoll) StandUpWhereItLies();
  GameObject& self = gameObject();
  setEnabledIfPresent<engine::anim::Animator>(self, true);
  setEnabledIfPresent<engine::nav::NavAgent>(self, true);
  setEnabledIfPresent<Agent>(self, true);
}

void RagdollToggle::StandUpWhereItLies() {
  const GameObject* pelvis = nullptr;
  for (size_t i = 1; i < bodyParts.size() && !pelvis; ++i)
    if (bodyParts[i] && bodyParts[i]->getComponent<engine::physics::Rigidbody>()) pelvis = bodyParts[i].get();
  if (!pelvis) return;
  engine::scene::Transform& self = transform();
  const Vec3 hips = pelvis->transform().position();
  Vec3 feet(hips.x, self.position().y, hips.z);
  // Its bodies no longer collide, so the ray sees the ground (or whatever it lies on).
  if (auto* physics = world().service<engine::physics::PhysicsWorld>())
    if (auto hit = physics->raycast(hips + Vec3(0, 0.5f, 0), Vec3(0, -1, 0), kGroundSearch + 0.5f)) feet.y = hit->point.y;
  // Facing where the pelvis faced; a pelvis lying face up or down faces where its head is.
  Vec3 facing = pelvis->transform().forward();
  if (std::hypot(facing.x, facing.z) < 0.3f) facing = pelvis->transform().up() * (facing.y < 0 ? 1.0f : -1.0f);
  Quat heading = self.rotation();
  if (std::hypot(facing.x, facing.z) > 1e-3f)
    heading = glm::angleAxis(std::atan2(-facing.x, -facing.z), engine::kVecUp);
  self.setPositionAndRotation(feet, heading);
  for (size_t i = 1; i < bodyParts.size() && i < restPoses.size(); ++i)
    if (GameObject* part = bodyParts[i].get()) {
      part->transform().setLocalPosition(restPoses[i].position);
      part->transform().setLocalRotation(restPoses[i].rotation);
    }
}

}  // namespace game
