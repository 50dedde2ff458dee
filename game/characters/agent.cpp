/*
 * Runs a walker as a loop between navigation and animation. Each update passes the agent's desired
 * velocity to the locomotion driver as speed and heading, and onAnimatorMove returns the
 * animator's root motion as the agent's actual velocity. On arrival, update stops the drive and
 * schedules PickDestination, which ends the rest and sets the next target.
 */
#include "game/characters/agent.h"

#include <cmath>

#include "engine/anim/human_bone.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/game_object.h"

namespace game {

using engine::Quat;
using engine::Vec3;

namespace {
constexpr int kShoot = engine::anim::Animator::parameterId("shoot");
/// Only the walkable area.
constexpr uint32_t kWalkableMask = 1;
}  // namespace

float HeadingOf(Quat rotation, Vec3 direction) {
  // The inverse rotation brings the direction into the character's own axes: local (0, 0, -1)
  // gives 0 degrees, local (1, 0, 0) gives 90.
  const Vec3 w = glm::inverse(rotation) * direction;
  return std::atan2(w.x, -w.z) * 180.0f / 3.14159f;
}

void Agent::awake() {
  // The name must match the string that update passes to invoke.
  registerCall("PickDestination", &Agent::PickDestination);
  engine::scene::World& w = world();
  navAgent = gameObject().getComponent<engine::nav::NavAgent>();
  // The root motion turns the character, not the agent.
  navAgent->setUpdateRotation(false);
  navAgent->setAvoidancePriority(w.random().range(0, 100));

  animator = gameObject().getComponent<engine::anim::Animator>();
  locomotion = std::make_unique<LocomotionDriver>(*animator.get());

  if (w.random().range(0, 100) > 50) {
    animator->setLayerWeight(1, 1);
    isArmed = true;
    engine::scene::Transform* hand = animator->bone(engine::anim::HumanBone::RightHand);
    if (heldItemTemplate && hand) {
      engine::scene::GameObject& item = w.instantiate(heldItemTemplate);
      item.transform().setPosition(transform().position());
      // Parent first: the local position and rotation below are relative to the hand.
      item.transform().setParent(hand);
      item.transform().setLocalPosition(Vec3(0));
      item.transform().setLocalRotation(hand->localRotation() * glm::angleAxis(glm::radians(-90.0f), engine::kVecUp));
    }
  }
  PickDestination();
}

void Agent::update() {
  if (!navAgent->enabled()) return;
  engine::scene::World& w = world();
  if (isArmed && w.random().range(0, 100) > 50) animator->setTrigger(kShoot);

  // isResting lets one arrival schedule only one pick; without it, every frame at the goal would
  // add another.
  if (HasArrived() && !isResting) {
    isResting = true;
    locomotion->Drive(0, 0);
    invoke("PickDestination", w.random().range(0.0f, 4.0f));
  } else {
    const Vec3 v = navAgent->desiredVelocity();
    locomotion->Drive(glm::length(v), HeadingOf(transform().rotation(), v));
  }
}

bool Agent::HasArrived() const {
  // While a path is pending, the remaining distance does not yet describe the new destination.
  if (navAgent->pathPending()) return false;
  return navAgent->remainingDistance() <= navAgent->stoppingDistance();
}

void Agent::PickDestination() {
  isResting = false;
  engine::scene::World& w = world();
  const float r = float(w.random().range(5, 60));
  const Vec3 u = w.random().insideUnitSphere();
  const Vec3 at = transform().position();
  // Only x and z are offset: with r = 20 and u = (0.5, 0.3, -0.5) the sample lies 10 along x and
  // -10 along z, at the walker's own height.
  const Vec3 sample(at.x + u.x * r, at.y, at.z + u.z * r);
  engine::nav::NavMeshHit hit;
  const engine::nav::NavSystem* nav = w.service<engine::nav::NavSystem>();
  // Nothing on the mesh near the spot: stay put; arriving again draws a new spot.
  if (!nav || !nav->samplePosition(sample, r, kWalkableMask, hit)) return;
  if (navAgent->enabled()) navAgent->setDestination(hit.position);
}

void Agent::onAnimatorMove() {
  const float dt = world().clock().deltaTime();
  // A frame without time leaves the agent's velocity as it was.
  if (dt > 0) navAgent->setVelocity(animator->deltaPosition() / dt);
  transform().setRotation(animator->rootRotation());
}

}  // namespace game
