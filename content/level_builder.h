#pragma once
// Turns level data into the objects of a scene: every box, wall piece and stair step
// becomes a static piece that is drawn, collided and walked on (or not) as the data
// says; lights, trigger volumes named as the data names them, roam points, doors
// with their zones and locks, the loose items and the enemy (held still when the
// world's PlayOptions say so). The player and the HUD are not
// part of the level; the scene that loads the level adds them.

#include <string>
#include <vector>

#include "content/level_data.h"
#include "content/palette.h"
#include "engine/scene/object_ref.h"

namespace engine::scene {
class GameObject;
class World;
}  // namespace engine::scene

namespace content {

/// The layers the game refers to by name.
inline constexpr int kDoorLayer = 8;     ///< "DoorMainLayer": door leaves, for the door aim check
inline constexpr int kLockLayer = 9;     ///< "LockLayer": locks, for the lock aim check
inline constexpr int kMinimapLayer = 10; ///< "Minimap": markers only the minimap camera draws

/// Names the game's layers on the world (idempotent).
void nameGameLayers(engine::scene::World& world);

struct BuiltLevel {
  engine::Vec3 playerStart{0};  ///< feet of the player
  float playerYaw = 0;
  std::string taskText;
  engine::scene::ObjectRef root;  ///< "Level": every static piece hangs below it
  std::vector<engine::scene::ObjectRef> doors;  ///< the door zones, in data order
  engine::scene::ObjectRef enemy;  ///< the enemy's root, when the level has one
  /// What the task switches (the player's activationTarget, deactivationTarget and
  /// endSceneObject); empty when the level has none. The end scene starts hidden.
  engine::scene::ObjectRef activationTarget, deactivationTarget, endSceneObject;
  int staticPieces = 0;  ///< boxes, wall pieces and steps made
};

/// A thing a task switches on or off: a glowing box of the item's size and material
/// with a small light of its own, named by the item; nothing collides with it.
engine::scene::GameObject& buildTaskTarget(engine::scene::World& world, Palette& palette, const LevelItem& item);

/// Builds `level` into the scene being built (call it from a scene builder). Applies
/// the level's ambient light and fog when the world has a renderer.
BuiltLevel buildLevel(engine::scene::World& world, const LevelData& level, Palette& palette);

/// One static piece: a BoxCollider when solid, a NavGeometry (walkable as the box
/// says) when solid, and a statically batched MeshRenderer when visible.
engine::scene::GameObject& buildStaticBox(engine::scene::World& world, const LevelBox& box, Palette& palette,
                                          engine::scene::GameObject* parent = nullptr);

}  // namespace content
