// The two start scenes: a title card with the game's name, the splash timed in
// frames and the boot scene timed in seconds. Either brings up the run's services.

#include "content/menu_scenes.h"
#include "content/prefabs/menu_kit.h"
#include "engine/scene/scene.h"
#include "game/ads/ads_manager.h"
#include "game/flow/logo.h"
#include "game/flow/main_menu_load.h"

namespace content {

using engine::scene::GameObject;
using engine::scene::World;
using namespace menu;

void ensureAdsManager(World& world) {
  if (game::ADSManager::instance) return;
  GameObject& ads = world.createObject("ADSManager");
  ads.setSurvivesSceneLoad(true);
  ads.addComponent<game::ADSManager>();
}

namespace {

void buildTitleCard(World& world) {
  Kit kit(world);
  GameObject& canvas = kit.canvas("SplashCanvas");
  GameObject& back = kit.panel("Backdrop", canvas, stretch(), {0.015f, 0.015f, 0.03f, 1});
  // A faint doorway of light behind the name: the house at night.
  kit.panel("Doorway", back, at(kCentre, {0, 40}, {300, 560}), {0.16f, 0.12f, 0.07f, 1}, 10, false);
  kit.panel("DoorLight", back, at(kCentre, {0, 40}, {240, 500}), {0.30f, 0.22f, 0.11f, 1}, 6, false);
  kit.label("Title", back, at(kCentre, {0, 60}, {1600, 240}), "TIPTOE", 210, engine::ui::TextAnchor::MiddleCenter, kAccent);
  kit.text("Tagline", back, at(kCentre, {0, -120}, {1600, 90}), "menu.tagline", 56, engine::ui::TextAnchor::MiddleCenter,
           kText);
}

}  // namespace

void buildSplashScene(World& world) {
  ensureAdsManager(world);
  buildTitleCard(world);
  world.createObject("Logo").addComponent<game::Logo>();
}

void buildBootScene(World& world) {
  ensureAdsManager(world);
  buildTitleCard(world);
  world.createObject("MainMenuLoad").addComponent<game::MainMenuLoad>();
}

}  // namespace content
