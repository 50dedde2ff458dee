#pragma once
// The build list: every scene the game can load, by name and index.

#include <string>

namespace engine::scene {
class World;
}

namespace content {

/// Adds every scene of the game to the world's build list, first scene first.
void registerScenes(engine::scene::World& world);
/// The scene the game starts in when the command line names none.
const char* firstSceneName();
/// Adds a scene playing the level file at `path` (any folder: a house a player made)
/// to the build list. @return its name, "CustomLevel".
const char* addLevelFileScene(engine::scene::World& world, const std::string& path);

}  // namespace content
