// The two start scenes: a title card with the game's name, the splash timed in
// frames and the boot scene timed in seconds. Either brings up the run's services.

#include "content/menu_scenes.h"
#include "content/prefabs/ads.h"
#include "content/prefabs/menu_kit.h"
#include "engine/scene/scene.h"
#include "game/ads/ads_manager.h"
#include "game/flow/logo.h"
#include "game/flow/main_menu_load.h"

namespace content {

using engine::scene::GameObject;
using engine::scene::World;
using namespace menu;

// Both start scenes carry the advertisement manager; the first one made registers
// itself and survives every scene load, a later one takes itself out.
void ensureAdsManager(World& world) { buildAdsManager(world); }

namespace {

void buildTitleCard(World& world) {
  Kit kit(world);
  GameObject& canvas = kit.canvas("SplashCanvas");
  GameObject& back = kit.panel("Backdrop", canvas, stretch(), {0.015f, 0.015f, 0.03f, 1});
  // A door left ajar in the dark, a sliver of light down its edge.
  kit.panel("Door", back, at(kCentre, {-640, 10}, {230, 520}), {0.06f, 0.05f, 0.05f, 1}, 6, false);
  kit.panel("Light", back, at(kCentre, {-520, 10}, {14, 500}), {0.62f, 0.46f, 0.22f, 1}, 4, false);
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
