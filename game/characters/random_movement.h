#pragma once
// Lets a prop drift at a constant 0.05 units per physics step in a random horizontal
// direction, along its own axes.

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace game {

class Random_movement : public engine::scene::Behaviour {
 public:
  engine::Vec3 driftDirection{0, 0, 1};

 protected:
  void awake() override;
  void fixedUpdate() override;
};

}  // namespace game
