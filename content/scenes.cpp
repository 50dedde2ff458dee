#include "content/scenes.h"

#include "content/demo_scene.h"
#include "content/level_scene.h"
#include "engine/scene/world.h"

namespace content {

void registerScenes(engine::scene::World& world) {
  world.addScene("TestHouse", [](engine::scene::World& w) { buildLevelScene(w, "test_house"); });
  world.addScene("Demo", buildDemoScene);
}

const char* firstSceneName() { return "TestHouse"; }

const char* addLevelFileScene(engine::scene::World& world, const std::string& path) {
  constexpr const char* kName = "CustomLevel";
  world.addScene(kName, [path](engine::scene::World& w) { buildLevelSceneFromFile(w, path); });
  return kName;
}

}  // namespace content
