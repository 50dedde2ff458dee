#pragma once
// A floor volume: the player or the enemy walking into it is on floor `floorNumber`
// from then on. Leaving changes nothing; the floor holds until another volume is
// entered, so where volumes overlap the one entered last decides.

#include "engine/scene/behaviour.h"

namespace game {

class FloorCheck : public engine::scene::Behaviour {
 public:
  int floorNumber = 1;  ///< editor: a larger number is a higher floor

  /// The enemy (tag "Enemy", its behaviour on it or above it) gets this floor, then
  /// the player (tag "Player") does; anything else is ignored.
  void onTriggerEnter(engine::scene::GameObject& other) override;
};

}  // namespace game
