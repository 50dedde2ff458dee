#include "content/scenes.h"

#include "content/demo_scene.h"
#include "content/level_scene.h"
#include "engine/scene/world.h"

namespace content {

void registerScenes(engine::scene::World& world) {
  world.addScene("TestHouse", [](engine::scene::World& w) { buildLevelScene(w, "test_house"); });
  world.addScene("Demo", buildDemoScene);
  // The reference house of the side-by-side benchmark (scripts/peer_house_to_level.py).
  world.addScene("PeerHouse", [](engine::scene::World& w) { buildLevelScene(w, "peer_house"); });
}

const char* firstSceneName() { return "TestHouse"; }

}  // namespace content
