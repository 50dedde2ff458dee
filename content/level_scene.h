#pragma once
// A playable level scene made from a level file: the house, the player, the enemy, the
// HUD with its bindings, the minimap and the desktop controls. The scene builders of
// the build list call this with their level's file name.

#include <string>

#include "content/level_data.h"

namespace engine::scene {
class World;
}

namespace content {

/// The folder holding levels/ and the other content files: $TIPTOE_CONTENT_DIR when
/// set, otherwise the content folder of the source tree the game was built from.
std::string contentFolder();

/// Builds the level of content/levels/<levelFile>.json into the scene being built.
/// A missing or damaged file is logged ("content.level", naming the field at fault),
/// leaves the scene empty and ends the run with exit code 2: an empty house is no
/// level to play.
/// @return false when the level could not be read.
bool buildLevelScene(engine::scene::World& world, const std::string& levelFile);
/// The same for a level file at any path (a house a player made).
bool buildLevelSceneFromFile(engine::scene::World& world, const std::string& path);
/// The same for level data already read.
void buildLevelScene(engine::scene::World& world, const LevelData& level);

/// The exit code of a run whose level could not be built.
inline constexpr int kBadLevelExitCode = 2;

/// The level scene "n" (1 to 15): content/levels/<n>.json. Level 1 plays the test
/// house while it has no file of its own. A level without a file, or whose file is
/// damaged, is logged ("content.level") and the player lands back in the main menu.
void buildNumberedLevel(engine::scene::World& world, int level);

/// True when content/levels/<levelFile>.json exists.
bool levelFileExists(const std::string& levelFile);

}  // namespace content
