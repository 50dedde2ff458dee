#pragma once
// What a floor is made of, for the sound of steps on it: set by the level content on
// the floor pieces that are not wood.

#include "engine/scene/behaviour.h"

namespace game {

class FloorSurface : public engine::scene::Behaviour {
 public:
  enum class Kind { Wood, Tiles, Carpet };
  Kind kind = Kind::Wood;
};

}  // namespace game
