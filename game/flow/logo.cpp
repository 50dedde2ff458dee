#include "game/flow/logo.h"

#include "engine/scene/world.h"

namespace game {

void Logo::start() { startSequence(WaitForMenu()); }

engine::scene::Sequence Logo::WaitForMenu() {
  // A splash entered late (the program already ran its frames) opens the menu at once.
  while (world().clock().frameCount() < kMenuFrame) co_await engine::scene::waitFrame();
  world().loadScene("MainMenu");
}

}  // namespace game
