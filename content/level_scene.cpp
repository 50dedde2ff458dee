#include "content/level_scene.h"

#include <cstdlib>

#include "content/desktop_controls.h"
#include "content/level_builder.h"
#include "content/prefabs/hud.h"
#include "content/prefabs/minimap.h"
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

namespace {

bool buildParsed(engine::scene::World& world, const LevelParse& parsed) {
  if (!parsed.level) {
    engine::core::logError("content.level", "%s", parsed.error.c_str());
    world.requestQuit(kBadLevelExitCode);
    return false;
  }
  buildLevelScene(world, *parsed.level);
  return true;
}

}  // namespace

void buildLevelScene(engine::scene::World& world, const LevelData& data) {
  ensureFirstRunSettings(world);
  Palette palette;
  // The desktop keys come first so they reach the virtual input before the player
  // reads it in the same frame.
  DesktopControls& desktop = buildDesktopControls(world);
  BuiltLevel level = buildLevel(world, data, palette);
  engine::scene::GameObject& player = buildPlayer(world, level.playerStart, level.playerYaw);
  HudWidgets hud = buildHud(world, {.taskText = level.taskText});
  bindHud(world, hud, *player.getComponent<game::FirstPersonController>());
  buildMinimap(world);
  desktop.hud = hud;
}

bool buildLevelScene(engine::scene::World& world, const std::string& levelFile) {
  return buildParsed(world, loadLevel(contentFolder(), levelFile));
}

bool buildLevelSceneFromFile(engine::scene::World& world, const std::string& path) {
  return buildParsed(world, loadLevelFile(path));
}

}  // namespace content
