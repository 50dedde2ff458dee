#pragma once
// A window pane standing in a wall's opening. A plain one is a static box of glass. A
// breakable one is the window behaviour on a trigger volume a little larger and much
// deeper than the glass, so a thrown object reaches the volume before the pane:
//
//   <name>        trigger box, BreakWindow (breakClip: the glass breaking)
//     Pane        the intact glass: BoxCollider, MeshRenderer
//     BrokenGlass jagged shards left in the frame, hidden until the window breaks
//
// The pane's size runs along the window's +X (width), +Y (height) and +Z (thickness),
// turned by its yaw.

#include "content/level_data.h"
#include "content/palette.h"

namespace engine::scene {
class GameObject;
class World;
}  // namespace engine::scene

namespace content {

/// How far the break volume reaches out of the glass on each side, metres.
inline constexpr float kWindowReach = 0.3f;

/// Builds the window into the scene being built. @return the window's root object.
engine::scene::GameObject& buildWindow(engine::scene::World& world, Palette& palette, const LevelWindow& window,
                                       engine::scene::GameObject* parent = nullptr);

}  // namespace content
