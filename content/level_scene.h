#pragma once
// A playable level scene made from a level file: the house, the player, the HUD with
// its bindings and the desktop controls. The scene builders of the build list call
// this with their level's file name.

#include <string>

namespace engine::scene {
class World;
}

namespace content {

/// The folder holding levels/ and the other content files: $TIPTOE_CONTENT_DIR when
/// set, otherwise the content folder of the source tree the game was built from.
std::string contentFolder();

/// Builds the level of content/levels/<levelFile>.json into the scene being built.
/// A missing or damaged file is logged ("content.level") and leaves the scene empty.
/// @return false when the level could not be read.
bool buildLevelScene(engine::scene::World& world, const std::string& levelFile);

/// Writes the first-run settings (sensitivity, volumes, language) when the store
/// has never had them, as the main menu does on a new installation; a level started
/// directly from the command line is then not silent and frozen.
void ensureFirstRunSettings(engine::scene::World& world);

}  // namespace content
