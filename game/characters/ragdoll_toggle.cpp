#include "game/characters/ragdoll_toggle.h"

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/characters/agent.h"

namespace game {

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
}  // namespace

void RagdollToggle::awake() {
  bodyParts.clear();
  collect(gameObject(), bodyParts);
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
  const engine::Vec3 at = transform().position();
  for (const engine::scene::ObjectRef& part : bodyParts) {
    auto* body = part ? part->getComponent<engine::physics::Rigidbody>() : nullptr;
    if (!body) continue;
    body->setKinematic(false);
    body->setDetectCollisions(true);
    body->setDrag(1);
    const engine::Vec3 direction = engine::Vec3(0, 1, 0) + w.random().insideUnitSphere();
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
  GameObject& self = gameObject();
  setEnabledIfPresent<engine::anim::Animator>(self, true);
  setEnabledIfPresent<engine::nav::NavAgent>(self, true);
  setEnabledIfPresent<Agent>(self, true);
}

}  // namespace game
