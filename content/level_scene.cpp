#include "content/level_scene.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "content/desktop_controls.h"
#include "content/level_builder.h"
#include "content/prefabs/enemy.h"
#include "content/prefabs/hud.h"
#include "content/prefabs/minimap.h"
#include "content/prefabs/player.h"
#include "content/sounds.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/player/first_person_controller.h"

#ifndef TIPTOE_SOURCE_CONTENT_DIR
#define TIPTOE_SOURCE_CONTENT_DIR "content"
#endif

namespace content {

std::string contentFolder() {
  if (const char* dir = std::getenv("TIPTOE_CONTENT_DIR"); dir && *dir) return dir;
  return TIPTOE_SOURCE_CONTENT_DIR;
}

namespace {

/// Sends the player to the main menu at the first frame of the scene (a load asked
/// for while a scene is being built would tear it down half made).
class BackToMenu : public engine::scene::Behaviour {
 protected:
  void update() override {
    if (!m_asked) world().loadScene("MainMenu");
    m_asked = true;
  }

 private:
  bool m_asked = false;
};

void sendBackToMenu(engine::scene::World& world) { world.createObject("BackToMenu").addComponent<BackToMenu>(); }

enum class OnBadLevel { Quit, BackToMenu };
bool buildParsed(engine::scene::World& world, const LevelParse& parsed, OnBadLevel onBad);

}  // namespace

bool levelFileExists(const std::string& levelFile) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(contentFolder()) / "levels" / (levelFile + ".json"), error);
}

void buildNumberedLevel(engine::scene::World& world, int level) {
  const std::string file = std::to_string(level);
  if (levelFileExists(file)) {
    buildParsed(world, loadLevel(contentFolder(), file), OnBadLevel::BackToMenu);
    return;
  }
  if (level == 1) {
    buildLevelScene(world, "test_house");
    return;
  }
  engine::core::logWarning("content.level", "level %d has no file (levels/%s.json) yet; back to the main menu", level,
                           file.c_str());
  sendBackToMenu(world);
}

namespace {

bool buildParsed(engine::scene::World& world, const LevelParse& parsed, OnBadLevel onBad) {
  if (!parsed.level) {
    engine::core::logError("content.level", "%s", parsed.error.c_str());
    // Inside the game a level that cannot be read sends the player back to the menu;
    // a level asked for on the command line has nowhere to go back to.
    if (onBad == OnBadLevel::Quit) world.requestQuit(kBadLevelExitCode);
    else sendBackToMenu(world);
    return false;
  }
  buildLevelScene(world, *parsed.level);
  return true;
}

}  // namespace

void buildLevelScene(engine::scene::World& world, const LevelData& data) {
  Palette palette;
  BuiltLevel level = buildLevel(world, data, palette);
  // Each level plays its own theme (the level scenes are named by their number).
  int number = 0;
  const std::string& scene = world.activeSceneName();
  std::from_chars(scene.data(), scene.data() + scene.size(), number);
  engine::scene::GameObject& player = buildPlayer(world, level.playerStart, level.playerYaw, levelMusicFor(number));
  auto& controller = *player.getComponent<game::FirstPersonController>();
  controller.activationTarget = level.activationTarget;
  controller.deactivationTarget = level.deactivationTarget;
  controller.endSceneObject = level.endSceneObject;
  if (engine::scene::GameObject* enemy = level.enemy.get()) attachCatchView(*enemy, player);
  HudWidgets hud = buildHud(world, {.taskTexts = data.taskTexts});
  bindHud(world, hud, controller);
  buildMinimap(world);
  buildDesktopControls(world, hud);
}

bool buildLevelScene(engine::scene::World& world, const std::string& levelFile) {
  return buildParsed(world, loadLevel(contentFolder(), levelFile), OnBadLevel::Quit);
}

bool buildLevelSceneFromFile(engine::scene::World& world, const std::string& path) {
  return buildParsed(world, loadLevelFile(path), OnBadLevel::Quit);
}

}  // namespace content
