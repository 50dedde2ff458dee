#include "content/level_scene.h"

#include <cstdlib>

#include "content/desktop_controls.h"
#include "content/level_builder.h"
#include "content/prefabs/hud.h"
#include "content/prefabs/player.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene.h"
#include "game/player/first_person_controller.h"
#include "game/ui/settings_keys.h"

#ifndef TIPTOE_SOURCE_CONTENT_DIR
#define TIPTOE_SOURCE_CONTENT_DIR "content"
#endif

namespace content {

std::string contentFolder() {
  if (const char* dir = std::getenv("TIPTOE_CONTENT_DIR"); dir && *dir) return dir;
  return TIPTOE_SOURCE_CONTENT_DIR;
}

void ensureFirstRunSettings(engine::scene::World& world) {
  namespace keys = game::SettingsKeys;
  auto* prefs = world.service<engine::prefs::Preferences>();
  if (!prefs || prefs->getInt(keys::kFirstTimeInGame) != 0) return;
  prefs->setInt(keys::kFirstTimeInGame, keys::kFirstRunFirstTimeInGame);
  prefs->setFloat(keys::kSensitivity, keys::kFirstRunSensitivity);
  prefs->setInt(keys::kLanguage, keys::kFirstRunLanguage);
  prefs->setFloat(keys::kVolume, keys::kFirstRunVolume);
  prefs->setFloat(keys::kMusicVolume, keys::kFirstRunMusicVolume);
}

bool buildLevelScene(engine::scene::World& world, const std::string& levelFile) {
  LevelParse parsed = loadLevel(contentFolder(), levelFile);
  if (!parsed.level) {
    engine::core::logError("content.level", "%s", parsed.error.c_str());
    return false;
  }
  ensureFirstRunSettings(world);
  Palette palette;
  // The desktop keys come first so they reach the virtual input before the player
  // reads it in the same frame.
  DesktopControls& desktop = buildDesktopControls(world);
  BuiltLevel level = buildLevel(world, *parsed.level, palette);
  engine::scene::GameObject& player = buildPlayer(world, level.playerStart, level.playerYaw);
  auto& controller = *player.getComponent<game::FirstPersonController>();
  controller.activationTarget = level.activationTarget;
  controller.deactivationTarget = level.deactivationTarget;
  controller.endSceneObject = level.endSceneObject;
  HudWidgets hud = buildHud(world, {.taskText = level.taskText});
  bindHud(world, hud, controller);
  desktop.hud = hud;
  return true;
}

}  // namespace content
