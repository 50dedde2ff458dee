#pragma once
// Keyboard and mouse on top of the touch controls, for playing on a computer: the
// keys press the same on-screen buttons a thumb would, so everything the buttons do
// (and everything they refuse while hidden) stays the same. The walking keys work
// only while the movement stick is shown, and the button keys only while no window
// (options, tasks, help) covers the buttons.
//
//   W A S D / arrows  "Horizontal" and "Vertical"      Left Shift  run (held)
//   Space             "Jump"                            E           pick up
//   Q                 throw (held, then let go)         F           door
//   L                 lock                              H           hide / come out
//   G                 eat                               C           activate / deactivate
//   Tab               tasks                             F1          help
//   Esc or P          options (or closes the open window)
//
// Looking is the swipe look area, which the mouse drives with its left button held.
// Put the object carrying this first in the scene, so the keys reach the virtual
// input before the player reads it in the same frame.

#include "content/prefabs/hud.h"
#include "engine/scene/behaviour.h"

namespace content {

class DesktopControls : public engine::scene::Behaviour {
 public:
  HudWidgets hud;

 protected:
  void update() override;

 private:
  void moveAxes(engine::input::Input& input);
  bool moveControlsShown() const;
  bool windowOpen() const;
  bool m_wroteAxes = false;
  bool m_runHeld = false;
  bool m_dropHeld = false;
};

/// Builds the object with the desktop controls; give it the HUD's widgets once the
/// HUD is built. Call it before the player is built.
DesktopControls& buildDesktopControls(engine::scene::World& world);

}  // namespace content
