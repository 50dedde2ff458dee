#pragma once
// The level's HUD: the UI root "Canvas" with the HUD behaviour and the control-scheme
// switch, every control, indicator and window they refer to, laid out for a phone in
// landscape (1920 x 1080 reference, scaled to any screen):
//
//   left thumb:  the movement stick
//   right half:  the look area (swipe scheme) or a look stick (joystick scheme)
//   right thumb: jump and run at the bottom, pick or throw, door and lock above them,
//                hide, activate and deactivate above those, eat beside run
//   top left:    stamina bar, key and item icons
//   top right:   help, tasks and options (pause)
//
// Windows (options, tasks, help, win, game over) lie over everything and start hidden.

#include <array>
#include <string>

#include "engine/scene/object_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"

namespace engine::scene {
class GameObject;
class World;
}  // namespace engine::scene

namespace game {
class FirstPersonController;
}

namespace content {

struct HudDesc {
  /// The level's task in each language; empty: the table's "hud.default_task".
  std::array<std::string, 10> taskTexts;
};

/// The buttons and windows that bindings and keyboard shortcuts need, by role.
struct HudWidgets {
  template <class T>
  using Ref = engine::scene::ComponentRef<T>;
  using Button = engine::ui::Button;
  engine::scene::ObjectRef canvas;
  Ref<engine::ui::Joystick> moveStick;
  Ref<Button> run, jump, pick, drop, door, lock, eat, hide, unhide, activate, deactivate;
  Ref<Button> options, optionsClose, tasks, tasksClose, help, helpClose;
  Ref<Button> continueGame, restartWin, menuWin, restartLost, menuLost, rate;
  engine::scene::ObjectRef optionsWindow, tasksWindow, helpWindow;
};

/// The text-table ids of the help window's texts: touch controls, then the keyboard
/// and mouse.
const char* helpTouchText();
const char* helpDesktopText();

/// Builds the HUD into the scene being built. Every field of the HUD behaviour and
/// of the scheme switch is set.
HudWidgets buildHud(engine::scene::World& world, const HudDesc& desc = {});

/// Binds the HUD's buttons to the player and the HUD (run, jump, throw, the windows
/// and the ways out of the level). Pick, door and lock get their listeners from the
/// player at run time; the scheme buttons from the switch itself.
void bindHud(engine::scene::World& world, const HudWidgets& hud, game::FirstPersonController& player);

}  // namespace content
