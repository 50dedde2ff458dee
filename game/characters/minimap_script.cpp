#include "game/characters/minimap_script.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace game {

void MinimapScript::awake() {
  if (engine::scene::GameObject* p = world().find("Player")) player = p->ref();
}

void MinimapScript::lateUpdate() {
  engine::scene::GameObject* p = player.get();
  if (!p) return;
  // Only the position follows; the orientation stays as configured.
  transform().setPosition(p->transform().position() + engine::Vec3(0, cameraHeight, 0));
}

}  // namespace game
