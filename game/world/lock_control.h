#pragma once
// A lock on a door: while it hangs there the player cannot use the door. Opened with
// the key, it frees the door, drops off under gravity and disappears 4.7 s later.

#include "engine/physics/rigidbody.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace game {

class DoorOpenScript;

class LockControl : public engine::scene::Behaviour {
 public:
  /// Seconds from opening to the lock's removal.
  static constexpr float kRemoveDelay = 4.7f;

  void OpenLock();

  /// The door on this object or its nearest ancestor, taken at start.
  engine::scene::ComponentRef<DoorOpenScript> m_Door;
  /// The lock's own body, kinematic until it opens.
  engine::scene::ComponentRef<engine::physics::Rigidbody> m_Body;

 protected:
  void start() override;
};

}  // namespace game
