#include "content/scenes.h"

#include <string>

#include "content/demo_scene.h"
#include "content/frame_time.h"
#include "content/level_scene.h"
#include "content/menu_scenes.h"
#include "content/music.h"
#include "content/showcase_scenes.h"
#include "engine/scene/world.h"
#include "game/ui/menu_script.h"
#include "game/ui/settings_keys.h"

namespace content {

namespace {

/// The test house on its own, for development and the route scripts: started from
/// the command line it has not been through the main menu, so it runs the menu's
/// first-run setup itself and is neither silent nor frozen on a new data folder.
void buildTestHouseScene(engine::scene::World& world) {
  game::MenuScript::WriteFirstRunSettings(world);
  buildLevelScene(world, "test_house");
}

}  // namespace

void registerScenes(engine::scene::World& world) {
  // Every scene carries the frame-time overlay, shown when it is wanted.
  // Each holds its music from its build until the next scene's (content/music.h).
  auto add = [&world](std::string name, engine::scene::SceneBuilder build) {
    world.addScene(std::move(name), [build = std::move(build)](engine::scene::World& w) {
      SceneMusicScope music;
      build(w);
      addFrameTimeOverlay(w);
    });
  };
  // The game's own scenes, in build order: the two start scenes, the menu, the
  // loading screen, the fifteen levels and the extras menu.
  add(kSplashScene, buildSplashScene);
  add(kBootScene, buildBootScene);
  add(kMainMenuScene, buildMainMenuScene);
  add(kLoadingScene, buildLoadingScene);
  // A level started by name from the command line has not been through the menu
  // either: on a new data folder it runs the first-run setup itself (through the menu
  // the setup has run and this changes nothing).
  for (int level = 1; level <= game::SettingsKeys::kLevelCount; ++level)
    add(std::to_string(level), [level](engine::scene::World& w) {
      game::MenuScript::WriteFirstRunSettings(w);
      buildNumberedLevel(w, level);
    });
  add(kExtrasScene, buildExtrasScene);
  // The showcases behind the extras menu.
  add(kCourtyardScene, buildCourtyardScene);
  // Development scenes, started by name from the command line.
  add("TestHouse", buildTestHouseScene);
  add("Demo", buildDemoScene);
  // The reference house of the side-by-side benchmark (scripts/peer_house_to_level.py).
  add("PeerHouse", [](engine::scene::World& w) { buildLevelScene(w, "peer_house"); });
}

const char* firstSceneName() { return kSplashScene; }

const char* addLevelFileScene(engine::scene::World& world, const std::string& path) {
  constexpr const char* kName = "CustomLevel";
  // Like the test house, a player's own house started from the command line runs the
  // menu's first-run setup itself.
  world.addScene(kName, [path](engine::scene::World& w) {
    SceneMusicScope music;
    game::MenuScript::WriteFirstRunSettings(w);
    buildLevelSceneFromFile(w, path);
    addFrameTimeOverlay(w);
  });
  return kName;
}

}  // namespace content
