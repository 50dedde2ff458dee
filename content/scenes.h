#pragma once
// The build list: every scene the game can load, by name and index.

namespace engine::scene {
class World;
}

namespace content {

/// Adds every scene of the game to the world's build list, first scene first.
void registerScenes(engine::scene::World& world);
/// The scene the game starts in when the command line names none.
const char* firstSceneName();

}  // namespace content
