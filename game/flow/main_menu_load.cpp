/*
 * Opens the menu through a named delayed call, registered before invoke uses the name.
 */
#include "game/flow/main_menu_load.h"

#include "engine/scene/world.h"

namespace game {

void MainMenuLoad::awake() {
  registerCall("LoadMenu", &MainMenuLoad::LoadMenu);
  invoke("LoadMenu", kMenuDelay);
}

void MainMenuLoad::LoadMenu() { world().loadScene("MainMenu"); }

}  // namespace game
