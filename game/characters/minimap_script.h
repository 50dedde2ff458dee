#pragma once
// The minimap camera: hangs `cameraHeight` above the player and follows it after
// every frame's updates, looking down as the content turned it. It also holds the
// floor the player is on, for the whole run: floor volumes write it, the enemy's
// floor markers read it.

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace game {

class MinimapScript : public engine::scene::Behaviour {
 public:
  /// The player's floor, one value for the whole program: 1 at start, changed only by
  /// floor volumes. Loading a level leaves it as it was.
  static inline int playerFloor = 1;

  /// The object named "Player", looked up by name when the camera is created.
  engine::scene::ObjectRef player;
  /// Metres above the player.
  float cameraHeight = 110.0f;

 protected:
  void awake() override;
  void lateUpdate() override;
};

}  // namespace game
