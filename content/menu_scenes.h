#pragma once
// The scenes around the levels: the boot scene and the splash (either can start the
// game; both open the main menu), the main menu, the loading screen and the extras
// menu "SchoolSceneMenu". The level scenes are in level_scene.h.

#include <string>

namespace engine::scene {
class World;
}

namespace content {

/// Scene names the game loads by name.
inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kExtrasScene = "SchoolSceneMenu";

void buildBootScene(engine::scene::World& world);
void buildSplashScene(engine::scene::World& world);
void buildMainMenuScene(engine::scene::World& world);
void buildLoadingScene(engine::scene::World& world);
void buildExtrasScene(engine::scene::World& world);

/// The run's advertisement manager (content/prefabs/ads.h), carried by both start
/// scenes: the first made registers itself and survives every scene load; one made
/// while another is registered takes itself out.
void ensureAdsManager(engine::scene::World& world);

/// Names of the objects the menu is driven by (tests and input scripts use them).
std::string levelButtonName(int level);      ///< "LevelButton1" .. "LevelButton15"
std::string languageButtonName(int index);   ///< "LanguageButton0" .. "LanguageButton9"

}  // namespace content
