/*
 * Start looks up the door and the body. OpenLock then enables the door, detaches the lock, lets
 * its body fall and schedules the removal.
 */
#include "game/world/lock_control.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/world/door_open_script.h"

namespace game {

void LockControl::start() {
  m_Door = gameObject().getComponentInParent<DoorOpenScript>();
  m_Body = gameObject().getComponent<engine::physics::Rigidbody>();
}

void LockControl::OpenLock() {
  if (m_Door) m_Door->canOpen = true;
  // Detached before it falls, so the lock no longer follows the door.
  transform().setParent(nullptr, true);
  if (m_Body) m_Body->setKinematic(false);
  world().destroy(gameObject(), kRemoveDelay);
  gameObject().setTag("Untagged");
}

}  // namespace game
