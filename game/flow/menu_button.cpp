/*
 * Loads a content-chosen scene on a click and polls the back key every frame to quit.
 */
#include "game/flow/menu_button.h"

#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "game/flow/back_key.h"

namespace game {

void MenuButton::ButtonClick() { world().loadScene(sceneName); }

void MenuButton::update() {
  const engine::input::Input* input = world().service<engine::input::Input>();
  if (!input || !input->key(kBackKey)) return;
  // The world is asked to quit only when there is no platform service.
  if (auto* platform = world().service<engine::platform::Platform>()) platform->quit();
  else world().requestQuit();
}

}  // namespace game
