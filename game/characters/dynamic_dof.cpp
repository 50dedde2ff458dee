/*
 * Casts an unlimited ray along the view's forward direction each frame and moves focusObject to
 * the hit point; without a physics service or either object, the frame is skipped.
 */
#include "game/characters/dynamic_dof.h"

#include <limits>

#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace game {

void DynamicDOF::update() {
  engine::physics::PhysicsWorld* physics = world().service<engine::physics::PhysicsWorld>();
  if (!physics || !viewSource || !focusObject) return;
  const engine::scene::Transform& view = viewSource->transform();
  if (auto hit = physics->raycast(view.position(), view.forward(), std::numeric_limits<float>::infinity()))
    focusObject->transform().setPosition(hit->point);
}

}  // namespace game
