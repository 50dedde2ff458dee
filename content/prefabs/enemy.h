#pragma once
// The enemy: a small pale child in a nightgown, a head too big for its body, dark
// hollow eyes. It stands about 1.15 m tall with its origin at its feet, on the
// navigation mesh, and walks, runs and reels through its animator ("WalkSpeed" blends
// standing, walking and running; "Dizzy" makes it sway on the spot).
//
//   Enemy          tagged "Enemy": CapsuleCollider on a kinematic Rigidbody (what door
//                  zones and floor volumes see), NavAgent, Animator, AudioSource (its
//                  voice, heard from where it stands), BabyControl
//     Body         the hips; legs, torso, arms and head hang from here and swing
//       LegL, LegR, Torso, ArmL, ArmR, Head (Hair, EyeL, EyeR, Mouth)
//     HitVolume    a trigger capsule a little larger than the body: thrown objects
//                  enter it and stun the enemy
//     MarkerAnchor above the head, where the minimap's floor markers stand
//     CatchFace    (until attachCatchView moves it) the enemy's face seen from a hand's
//                  breadth away: the catch object, hidden until the catch
//
// The enemy looks for the object tagged "Player" when the scene wakes, so the player
// is built in the same scene.

#include <vector>

#include "content/palette.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/math.h"
#include "engine/scene/object_ref.h"

namespace engine::scene {
class GameObject;
class World;
}  // namespace engine::scene

namespace content {

inline constexpr float kEnemyHeight = 1.15f;
/// The solid body is thinner than the figure: with the agent's stopping distance it
/// never reaches into the player's capsule, whose controller would otherwise be
/// shoved out of it (through a wall, if one is behind).
inline constexpr float kEnemyRadius = 0.12f;
/// The agent stops this short of its destination: inside the 0.51 m that counts as
/// arriving at a roam point, outside the player's capsule plus the enemy's body.
inline constexpr float kEnemyStoppingDistance = 0.45f;

struct EnemyDesc {
  engine::Vec3 position{0};  ///< the feet, on a floor
  float yaw = 0;             ///< degrees about +Y; 0 faces -Z
  /// Held still: the enemy stands where it was put and neither roams, looks nor
  /// chases (scripted runs that must not be interrupted).
  bool still = false;
  /// Roaming destinations, in order; only their positions count.
  std::vector<engine::scene::ObjectRef> roamPoints;
  float sightRange = 30.0f;
};

/// The enemy's animator: a blend of standing, walking and running by "WalkSpeed"
/// (0, 2 and 5 m/s) and a swaying "Dizzy" state while the bool "Dizzy" is set.
engine::anim::ControllerPtr enemyController();

/// Builds the enemy into the scene being built. @return its root, tagged "Enemy".
engine::scene::GameObject& buildEnemy(engine::scene::World& world, Palette& palette, const EnemyDesc& desc);

/// Hangs the enemy's catch object in front of the player's eyes (below the hold point
/// of the player's camera, so the camera keeps its children as the player expects), so
/// that at the catch the enemy's face fills the view. Nothing when the player has no
/// camera with a hold point.
void attachCatchView(engine::scene::GameObject& enemy, engine::scene::GameObject& player);

}  // namespace content
