#pragma once
// What the physics and animation systems tell behaviours. Plain data, so that the
// scene layer does not depend on those systems.

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"

namespace engine::scene {

class Component;

/// One contact of a character controller's move.
struct ControllerHit {
  GameObject* other = nullptr;       ///< the object hit (valid during the call)
  Component* collider = nullptr;     ///< the collider hit
  Component* body = nullptr;         ///< its rigid body, or null for static geometry
  Vec3 point{0};
  Vec3 normal{0};
  Vec3 moveDirection{0};
  float moveLength = 0;
};

}  // namespace engine::scene
