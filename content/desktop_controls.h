#pragma once
// Keyboard and mouse on top of the touch controls, for playing on a computer. The
// keys are bindings of the input system, applied in the frame's input stage before
// any behaviour runs, so a key acts in the same frame as a thumb on the screen and
// nothing depends on the order in which the scene's objects were made.
//
// The walking keys write "Horizontal" and "Vertical" while the movement stick is
// shown and no window covers it; every other key presses one of the HUD's buttons as a thumb would (each HUD
// button follows the virtual button of its own name), so what a button refuses while
// hidden or covered the key cannot do either.
//
//   W A S D / arrows  "Horizontal" and "Vertical"      Left Shift  run (held)
//   Space             jump                              E           pick up
//   Q                 throw (held, then let go)         F           door
//   L                 lock                              H           hide / come out
//   G                 eat                               C           activate / deactivate
//   Tab               tasks                             F1          help
//   P or Pause        options
//
// Escape is the back key ("escape"), left to the scenes' own ways out.
//
// Looking is the swipe look area, which the mouse drives with its left button held.

#include <vector>

#include "content/prefabs/hud.h"
#include "engine/input/input.h"
#include "engine/scene/behaviour.h"

namespace content {

class DesktopControls : public engine::scene::Behaviour {
 public:
  HudWidgets hud;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<engine::input::BindingId> m_bindings;
};

/// Builds the object with the desktop controls for the HUD just built.
DesktopControls& buildDesktopControls(engine::scene::World& world, const HudWidgets& hud);

}  // namespace content
