/*
 * Finds its door at start and passes the entry and exit of objects tagged "Enemy" on to OpenDoor
 * and CloseDoor, without reading the door's canOpen.
 */
#include "game/world/trigger_door.h"

#include "engine/scene/game_object.h"
#include "game/world/door_open_script.h"

namespace game {

void TriggerDoor::start() { m_Door = gameObject().getComponentInChildren<DoorOpenScript>(); }

void TriggerDoor::onTriggerEnter(engine::scene::GameObject& other) {
  if (other.compareTag("Enemy") && m_Door) m_Door->OpenDoor();
}

void TriggerDoor::onTriggerExit(engine::scene::GameObject& other) {
  if (other.compareTag("Enemy") && m_Door) m_Door->CloseDoor();
}

}  // namespace game
