/*
 * Turns a random yaw into a unit vector once in awake, then moves by a twentieth of it each
 * fixedUpdate.
 */
#include "game/characters/random_movement.h"

#include "engine/scene/world.h"

namespace game {

void Random_movement::awake() {
  const float angle = world().random().range(0.0f, 360.0f);
  driftDirection = glm::angleAxis(angle * engine::kDegToRad, engine::kVecUp) * engine::Vec3(0, 0, 1);
}

void Random_movement::fixedUpdate() { transform().translate(driftDirection / 20.0f); }

}  // namespace game
