#include "content/scenes.h"

#include "content/demo_scene.h"
#include "engine/scene/world.h"

namespace content {

void registerScenes(engine::scene::World& world) { world.addScene("Demo", buildDemoScene); }

const char* firstSceneName() { return "Demo"; }

}  // namespace content
