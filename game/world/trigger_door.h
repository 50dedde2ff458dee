#pragma once
// The zone around a door that lets the enemy through: the enemy entering opens the
// door (locked or not), leaving closes it. Everyone else is ignored.

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace game {

class DoorOpenScript;

class TriggerDoor : public engine::scene::Behaviour {
 public:
  /// The first door on the zone's object or below it, taken at start.
  engine::scene::ComponentRef<DoorOpenScript> m_Door;

  void onTriggerEnter(engine::scene::GameObject& other) override;
  void onTriggerExit(engine::scene::GameObject& other) override;

 protected:
  void start() override;
};

}  // namespace game
