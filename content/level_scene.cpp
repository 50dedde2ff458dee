#include "content/level_scene.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "content/desktop_controls.h"
#include "content/level_builder.h"
#include "content/prefabs/enemy.h"
#include "content/prefabs/hud.h"
#include "content/prefabs/player.h"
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

}  // namespace

bool levelFileExists(const std::string& levelFile) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(contentFolder()) / "levels" / (levelFile + ".json"), error);
}

void buildNumberedLevel(engine::scene::World& world, int level) {
  const std::string file = std::to_string(level);
  if (levelFileExists(file)) {
    if (!buildLevelScene(world, file)) sendBackToMenu(world);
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

bool buildLevelScene(engine::scene::World& world, const std::string& levelFile) {
  LevelParse parsed = loadLevel(contentFolder(), levelFile);
  if (!parsed.level) {
    engine::core::logError("content.level", "%s", parsed.error.c_str());
    return false;
  }
  Palette palette;
  BuiltLevel level = buildLevel(world, *parsed.level, palette);
  engine::scene::GameObject& player = buildPlayer(world, level.playerStart, level.playerYaw);
  auto& controller = *player.getComponent<game::FirstPersonController>();
  controller.activationTarget = level.activationTarget;
  controller.deactivationTarget = level.deactivationTarget;
  controller.endSceneObject = level.endSceneObject;
  if (engine::scene::GameObject* enemy = level.enemy.get()) attachCatchView(*enemy, player);
  HudWidgets hud = buildHud(world, {.taskTexts = parsed.level->taskTexts});
  bindHud(world, hud, controller);
  buildDesktopControls(world, hud);
  return true;
}

}  // namespace content
