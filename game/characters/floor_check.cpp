/*
 * Records floorNumber on entry, in the enemy's own floorIndex or in the one static
 * MinimapScript::playerFloor; BabyControl::FloorMarkerStep later compares these two values to
 * choose a marker, so both must use the same numbering.
 */
#include "game/characters/floor_check.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/characters/baby_control.h"
#include "game/characters/minimap_script.h"

namespace game {

void FloorCheck::onTriggerEnter(engine::scene::GameObject& other) {
  if (other.compareTag("Enemy")) {
    if (BabyControl* enemy = other.getComponentInParent<BabyControl>()) {
      enemy->floorIndex = floorNumber;
      world().trace().write("floor", {{"who", "enemy"}, {"floor", floorNumber}});
    }
  }
  if (other.compareTag("Player")) {
    MinimapScript::playerFloor = floorNumber;
    world().trace().write("floor", {{"who", "player"}, {"floor", floorNumber}});
  }
}

}  // namespace game
