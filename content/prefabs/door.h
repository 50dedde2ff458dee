#pragma once
// A door of the house: a zone around the doorway (the enemy's trigger that opens and
// closes the door), a hinge, and the leaf that swings on it through its animator's
// bool "OpenDoor" (states "Closed" and "Open"). The leaf is what the player aims at:
// tagged "Door" on "DoorMainLayer", with the door behaviour beside its animator. A
// locked door carries a lock on its leaf (tagged "Lock" on "LockLayer", kinematic
// until opened) and starts with canOpen clear.
//
//   DoorZone_<name>  trigger box, TriggerDoor
//     Hinge          at the hinge edge, bottom of the leaf
//       Door         leaf: BoxCollider, DoorOpenScript, Animator, MeshRenderer
//         Lock       (locked doors) BoxCollider, Rigidbody, LockControl, MeshRenderer

#include <memory>
#include <string>

#include "content/palette.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/math.h"

namespace engine::scene {
class GameObject;
class World;
}  // namespace engine::scene

namespace content {

struct DoorDesc {
  std::string name = "Door";
  engine::Vec3 hinge{0};  ///< bottom of the hinge edge
  float yaw = 0;          ///< the closed leaf runs along +X turned by yaw
  float width = 0.9f;
  float height = 2.05f;
  float thickness = 0.05f;
  float openAngle = 100;  ///< degrees about +Y when open (negative swings the other way)
  float swingSeconds = 0.8f;
  bool locked = false;
  std::string material = "door";
};

/// The leaf's animator: "Closed" plays the closing swing and holds it, "Open" the
/// opening swing. A change of "OpenDoor" mid-swing waits for the swing to end, so
/// the leaf never jumps.
engine::anim::ControllerPtr doorController(float openAngle, float swingSeconds);

/// Builds the door into the scene being built. @return the zone (the door's root).
engine::scene::GameObject& buildDoor(engine::scene::World& world, Palette& palette, const DoorDesc& desc);

}  // namespace content
