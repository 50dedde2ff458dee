/*
 * Builds the frame time display and switches it on or off, with the run options or the stored
 * preference deciding in one shared test.
 */
#include "content/frame_time.h"

#include "engine/scene/scene.h"
#include "game/ui/fps_display.h"
#include "game/ui/settings_keys.h"
#include "game/ui/settings_store.h"

namespace content {

bool frameTimeWanted(const engine::scene::World& world) {
  const RunOptions* options = world.service<RunOptions>();
  // The option can only force the display on; when it is false the preference still decides.
  if (options && options->showFrameTime) return true;
  return world.service<engine::prefs::Preferences>() &&
         game::settings::getInt(world, game::SettingsKeys::kShowFrameTime) != 0;
}

void showFrameTimeOverlay(engine::scene::World& world) {
  const bool wanted = frameTimeWanted(world);
  // Found among every object: a hidden one is not found by name.
  for (engine::scene::GameObject* o : world.objects())
    if (o && !o->transform().parent() && o->name() == "FrameTime") o->setActive(wanted);
}

// The object is made even when unwanted, so showFrameTimeOverlay can activate it later.
engine::scene::GameObject& addFrameTimeOverlay(engine::scene::World& world) {
  engine::scene::GameObject& o = world.createObject("FrameTime");
  o.addComponent<game::FPSDisplay>();
  o.setActive(frameTimeWanted(world));
  return o;
}

}  // namespace content
