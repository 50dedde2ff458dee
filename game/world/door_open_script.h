#pragma once
// A door leaf that swings open and shut through its animator's bool "OpenDoor".
// The player toggles it with the door button; the enemy's zone opens and closes it.

#include "engine/anim/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace game {

class DoorOpenScript : public engine::scene::Behaviour {
 public:
  /// The door was last opened (true) or closed (false).
  bool isOpen = false;
  /// The player may use the door; content clears it on doors with a lock, the lock
  /// sets it when it opens.
  bool canOpen = true;

  void OpenDoor();
  void CloseDoor();

  engine::scene::ComponentRef<engine::anim::Animator> m_Anim;

 protected:
  void start() override;

 private:
  void setOpen(bool open);
};

}  // namespace game
