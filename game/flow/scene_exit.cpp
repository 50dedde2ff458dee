/*
 * Polls the back key every frame and reacts to the press itself, not to holding it.
 */
#include "game/flow/scene_exit.h"

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "game/flow/back_key.h"

namespace game {

void SceneExit::update() {
  const engine::input::Input* input = world().service<engine::input::Input>();
  if (input && input->keyDown(kBackKey)) world().loadScene("SchoolSceneMenu");
}

}  // namespace game
