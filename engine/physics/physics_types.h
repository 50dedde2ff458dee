#pragma once
// Plain values shared by the physics parts: layer masks, query options, hits,
// collision flags of the character controller and force modes.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/object_ref.h"

namespace engine::scene {
class Component;
}

namespace engine::physics {

class Rigidbody;

/// Every layer.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
/// The built-in layer 2 that ordinary ray casts skip.
inline constexpr int kIgnoreRaycastLayer = 2;
/// What ray and sphere casts test unless told otherwise: every layer but "Ignore Raycast".
inline constexpr uint32_t kDefaultRaycastMask = ~(1u << kIgnoreRaycastLayer);
/// Gravity of every physics world, in units per second squared along Y.
inline constexpr float kGravity = -9.81f;

/// Whether a query reports trigger volumes. The game's default: they do not.
enum class QueryTriggers { Ignore, Collide };

/// The closest hit of a ray or sphere cast.
struct RayHit {
  Vec3 point{0};       ///< world point of contact
  Vec3 normal{0};      ///< world surface normal at the point, unit length
  float distance = 0;  ///< along the direction from the origin (for sphere casts: how far the sphere travelled)
  /// The collider hit: a Collider or a CharacterController. Valid until the end of the frame.
  scene::Component* collider = nullptr;
  Rigidbody* body = nullptr;  ///< the collider's rigid body, or null for static geometry and controllers
  scene::ObjectRef object;    ///< the collider's object
};

/// What a character controller's move touched: bit flags.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return CollisionFlags(uint8_t(a) | uint8_t(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return CollisionFlags(uint8_t(a) & uint8_t(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
/// True when any flag of `which` is set in `flags`.
constexpr bool hasFlag(CollisionFlags flags, CollisionFlags which) { return (flags & which) != CollisionFlags::None; }

/// How a force, torque or impulse is applied to a rigid body.
enum class ForceMode {
  Force,           ///< mass × distance / s², over the next step
  Acceleration,    ///< distance / s², over the next step, whatever the mass
  Impulse,         ///< mass × distance / s, at once
  VelocityChange,  ///< distance / s, at once, whatever the mass
};

namespace detail {
/// What each Bullet object we add points back to (its user pointer).
enum Kind : uint8_t {
  kKindNone = 0,  ///< in the world but pairs with nothing (detectCollisions off)
  kKindStatic = 1,
  kKindDynamic = 2,
  kKindKinematic = 4,
  kKindTrigger = 8,
  kKindController = 16,
};
struct ObjectInfo {
  uint8_t kind = kKindNone;
  /// The physics step whose narrow phase first sees the pose we last gave it (0: none
  /// given since it joined). Lets a pair of two things that stood still skip a test.
  uint32_t posedForStep = 0;
  /// Radians per second a body may spin at most (0: as fast as Bullet allows).
  float maxAngularSpeed = 0;
  scene::Component* component = nullptr;  ///< the Collider, CharacterController or Rigidbody that owns it
};
}  // namespace detail

}  // namespace engine::physics
