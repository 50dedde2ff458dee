// Hiding: in a hiding place the player looks through its view, most of the HUD's
// controls go, and the enemy no longer sees the player (it reads isHidden).

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/player/first_person_controller.h"
#include "game/player/hide_camera.h"
#include "game/ui/ui_control_script.h"

namespace game {

namespace {

using engine::scene::setShown;

using engine::scene::ObjectRef;

/// The control groups that go while hiding, in the order they go; the view group
/// (hudControl5: looking, the unhide button, options) stays.
void setHidingControlsShown(UIControlScript& hud, bool shown) {
  setShown(hud.hudControl1, shown);
  setShown(hud.hudControl3, shown);
  setShown(hud.hudControl2, shown);
  setShown(hud.hudControl4, shown);
  setShown(hud.hudControl7, shown);
  setShown(hud.hudControl6, shown);
}

/// Hiding always runs the game at normal speed, even from a paused one.
void resumeClock(engine::scene::World& world) {
  if (world.timeScale() == 1.0f) return;
  world.setTimeScale(1.0f);
  world.trace().write("time_scale", {{"value", 1.0f}});
}

}  // namespace

void FirstPersonController::Hide() {
  HideCamera* place = hidingPlace.get();
  if (!place) return;
  engine::scene::World& w = world();
  resumeClock(w);
  place->ActivateHideCamera();
  isHidden = true;
  // The run button goes with its group and never hears its release: a held run
  // would carry the hidden player straight out of the hiding place.
  m_IsRunning = false;
  w.trace().write("hide", {{"hidden", true}});
  if (UIControlScript* hud = m_Hud.get()) {
    setHidingControlsShown(*hud, false);
    setShown(hud->unhideButton, true);
    setShown(hud->hideButton, false);
  }
}

void FirstPersonController::UnHide() {
  HideCamera* place = hidingPlace.get();
  if (!place) return;
  engine::scene::World& w = world();
  resumeClock(w);
  place->DisActivateHideCamera();
  isHidden = false;
  w.trace().write("hide", {{"hidden", false}});
  // The hide button comes back only when a hiding place is entered again.
  if (UIControlScript* hud = m_Hud.get()) {
    setShown(hud->unhideButton, false);
    setHidingControlsShown(*hud, true);
  }
}

}  // namespace game
