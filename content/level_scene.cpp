#include "content/level_scene.h"

#include <cmath>
#include <cstdlib>

#include "content/desktop_controls.h"
#include "content/level_builder.h"
#include "content/prefabs/enemy.h"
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
  if (!prefs) return;
  if (prefs->getInt(keys::kFirstTimeInGame) != 0) {
    // The setup ran before, and nothing deletes a key: one it wrote is missing (or not a
    // number) only when the file was damaged outside the game. Put back its first-run value rather than
    // let it read 0 (a muted game, a dead look).
    int restored = 0;
    auto restoreFloat = [&](std::string_view key, float value) {
      if (prefs->hasKey(key) && std::isfinite(prefs->getFloat(key))) return;
      prefs->setFloat(key, value);
      ++restored;
    };
    restoreFloat(keys::kSensitivity, keys::kFirstRunSensitivity);
    if (!prefs->hasKey(keys::kLanguage)) {
      prefs->setInt(keys::kLanguage, keys::kFirstRunLanguage);
      ++restored;
    }
    restoreFloat(keys::kVolume, keys::kFirstRunVolume);
    restoreFloat(keys::kMusicVolume, keys::kFirstRunMusicVolume);
    if (restored > 0)
      engine::core::logWarning("settings.restored", "%d first-run settings were missing and are set again", restored);
    return;
  }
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
  BuiltLevel level = buildLevel(world, *parsed.level, palette);
  engine::scene::GameObject& player = buildPlayer(world, level.playerStart, level.playerYaw);
  if (engine::scene::GameObject* enemy = level.enemy.get()) attachCatchView(*enemy, player);
  HudWidgets hud = buildHud(world, {.taskText = level.taskText});
  bindHud(world, hud, *player.getComponent<game::FirstPersonController>());
  buildDesktopControls(world, hud);
  return true;
}

}  // namespace content
