// The stun: an object the player threw or dropped that enters the enemy's volume fast
// enough makes it dizzy for a few seconds. A carried object has its gravity off and
// never stuns.

#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/characters/baby_control.h"

namespace game {

namespace {

constexpr int kDizzyId = engine::anim::Animator::parameterId("Dizzy");

}  // namespace

void BabyControl::onTriggerEnter(engine::scene::GameObject& other) {
  if (!other.compareTag("Pick") || isDizzy) return;
  const engine::physics::Rigidbody* body = other.getComponent<engine::physics::Rigidbody>();
  if (!body || !body->useGravity()) return;
  if (glm::length(body->velocity()) > kStunSpeed) startSequence(DizzySequence());
}

engine::scene::Sequence BabyControl::DizzySequence() {
  if (engine::nav::NavAgent* agent = navAgent.get()) agent->setSpeed(0);
  isDizzy = true;
  if (engine::anim::Animator* a = animator.get()) a->setBool(kDizzyId, true);
  const float seconds = world().random().range(kDizzyMinSeconds, kDizzyMaxSeconds);
  world().trace().write("dizzy", {{"started", true}, {"seconds", seconds}});
  co_await engine::scene::waitSeconds(seconds);
  if (engine::anim::Animator* a = animator.get()) a->setBool(kDizzyId, false);
  isDizzy = false;
  world().trace().write("dizzy", {{"started", false}});
}

}  // namespace game
