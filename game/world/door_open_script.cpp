/*
 * Looks up the animator once at start. Both public calls go through setOpen, which sets the
 * animator's bool and keeps isOpen in step with it.
 */
#include "game/world/door_open_script.h"

#include "engine/scene/game_object.h"

namespace game {

namespace {
constexpr int kOpenDoorParameter = engine::anim::Animator::parameterId("OpenDoor");
}

void DoorOpenScript::start() { m_Anim = gameObject().getComponent<engine::anim::Animator>(); }

void DoorOpenScript::OpenDoor() { setOpen(true); }
void DoorOpenScript::CloseDoor() { setOpen(false); }

void DoorOpenScript::setOpen(bool open) {
  if (m_Anim) m_Anim->setBool(kOpenDoorParameter, open);
  // Recorded even when there is no animator to move.
  isOpen = open;
}

}  // namespace game
