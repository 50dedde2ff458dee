// Sight, chase and catch: every frame the enemy measures the angle between where it
// faces and where the player is, casts two rays at the player, starts a 13.5 s chase
// when the player is in view, steers to the player while the chase runs and catches
// a player who is not hidden once within reach.

#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/characters/baby_control.h"
#include "game/player/first_person_controller.h"

namespace game {

using engine::Vec3;

void BabyControl::SightAndChaseStep() {
  FirstPersonController* p = player.get();
  engine::scene::GameObject* playerObject = playerTransform.get();
  auto* physics = world().service<engine::physics::PhysicsWorld>();
  if (!p || !playerObject || !physics) return;

  const Vec3 enemyPosition = transform().position();
  const Vec3 playerPosition = playerObject->transform().position();
  const Vec3 toPlayer = playerPosition - enemyPosition;
  const float angle = ViewAngle(toPlayer, transform().forward());

  // The rays leave from the enemy's eyes and aim at the player's middle. (Laid
  // parallel to toPlayer, a metre up, they would pass over a standing player's head:
  // the player's origin is the middle of its capsule, not its feet.)
  const Vec3 eye = enemyPosition + Vec3(0, kEyeHeight, 0);
  const Vec3 direction = playerPosition - eye;
  if (glm::dot(direction, direction) < 1e-12f) return;  // nothing to aim at: the rays hit nothing

  // A frame in which either ray hits nothing changes nothing. The rays differ only in
  // what they ignore: with the same layers ignored the second is the first again.
  std::optional<engine::physics::RayHit> hit = physics->raycast(eye, direction, sightRange, ~firstRayIgnoreMask);
  if (!hit) return;
  if (secondRayIgnoreMask != firstRayIgnoreMask) hit = physics->raycast(eye, direction, sightRange, ~secondRayIgnoreMask);
  if (!hit) return;

  const bool seen = hit->object == playerTransform && angle < kViewAngle && !isDizzy && !isChasing && !p->isHidden;
  engine::nav::NavAgent* agent = navAgent.get();
  if (seen) {
    startSequence(ChaseSequence());
  } else if (!isChasing && !isDizzy) {
    if (agent) agent->setSpeed(kRoamSpeed);
    isFollowing = false;
  }
  if (!isChasing || isDizzy) return;

  if (!p->isHidden && glm::distance(enemyPosition, playerPosition) < catchDistance) {
    if (agent) agent->setStoppingDistance(kCatchStoppingDistance);
    if (!p->gameOver && !p->levelWon) {
      engine::scene::setShown(catchObject, true);
      world().trace().write("catch");
      p->GameOver();
    }
  }

  // Follow, also while the player hides and after the catch, until the chase ends.
  isFollowing = true;
  isWaiting = false;
  if (agent) {
    agent->setDestination(playerPosition);
    agent->setSpeed(kChaseSpeed);
  }
  setWalkSpeed(agentSpeed());
}

engine::scene::Sequence BabyControl::ChaseSequence() {
  isChasing = true;
  if (FirstPersonController* p = player.get()) p->isChased = true;
  world().trace().write("chase", {{"started", true}});
  co_await engine::scene::waitSeconds(kChaseSeconds);
  if (FirstPersonController* p = player.get()) p->isChased = false;
  isChasing = false;
  world().trace().write("chase", {{"started", false}});
}

}  // namespace game
