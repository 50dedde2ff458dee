#pragma once
// The player: tagged and named "Player", a capsule character controller, an effects
// audio source and the first-person controller with this game's tuning and sounds.
//
//   Player        CharacterController, AudioSource (effects), FirstPersonController
//     Camera      tagged "MainCamera": Camera, AudioListener, the carried torch (spot light)
//       HoldPoint where a carried object sits, in front and a little below the eyes
//     Music       AudioSource (looping), SoundsControl with the level and chase music
//
// The object's origin is the centre of the capsule, as the controller's ground check
// expects; the start position of a level is where the feet stand.

#include "content/sounds.h"
#include "engine/core/math.h"

namespace engine::scene {
class GameObject;
class World;
}  // namespace engine::scene

namespace content {

inline constexpr float kPlayerRadius = 0.3f;
inline constexpr float kPlayerHeight = 1.8f;
/// Eyes above the capsule's centre (1.6 m above the feet).
inline constexpr float kEyeHeight = 0.7f;

/// Builds the player standing at `feet`, facing `yaw` degrees (0 faces -Z), with
/// `music` as the level's music.
engine::scene::GameObject& buildPlayer(engine::scene::World& world, engine::Vec3 feet, float yaw,
                                       Music music = Music::Theme1);

}  // namespace content
