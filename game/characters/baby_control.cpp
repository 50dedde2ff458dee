// The enemy's set-up and the order of its frame. Sight, chase and catch are in
// baby_control_sight.cpp, roaming and the voice in baby_control_roam.cpp, the stun in
// baby_control_stun.cpp, the floor markers in baby_control_floor.cpp.

#include "game/characters/baby_control.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/player/first_person_controller.h"

namespace game {

namespace {

/// The animator's float that drives the walk, by its id, worked out once.
constexpr int kWalkSpeedId = engine::anim::Animator::parameterId("WalkSpeed");

}  // namespace

float BabyControl::ViewAngle(engine::Vec3 toPlayer, engine::Vec3 forward) {
  const float l = std::sqrt(glm::dot(toPlayer, toPlayer) * glm::dot(forward, forward));
  if (l < 1e-15f) return 0.0f;
  const float c = std::clamp(glm::dot(toPlayer, forward) / l, -1.0f, 1.0f);
  return std::acos(c) * 57.29578f;
}

void BabyControl::awake() {
  engine::scene::setShown(aboveMarker, false);
  engine::scene::setShown(belowMarker, false);
  engine::scene::setShown(catchObject, false);

  engine::scene::GameObject& self = gameObject();
  if (engine::scene::GameObject* p = world().findWithTag("Player")) {
    player = p->getComponent<FirstPersonController>();
    playerTransform = p->ref();
  }
  moveSoundSource = self.getComponent<engine::audio::AudioSource>();
  navAgent = self.getComponent<engine::nav::NavAgent>();
  animator = self.getComponent<engine::anim::Animator>();

  roamIndex = 0;
  catchDistance = kCatchDistance;
}

void BabyControl::update() {
  MoveSoundStep();
  RoamingStep();
  SightAndChaseStep();
}

void BabyControl::lateUpdate() { FloorMarkerStep(); }

void BabyControl::setWalkSpeed(float value) {
  if (engine::anim::Animator* a = animator.get()) a->setFloat(kWalkSpeedId, value);
}

float BabyControl::agentSpeed() const {
  const engine::nav::NavAgent* agent = navAgent.get();
  return agent ? glm::length(agent->velocity()) : 0.0f;
}

}  // namespace game
