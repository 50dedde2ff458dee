#pragma once
// The control-scheme switch of a level, on the UI root next to the HUD: records the
// choice in "ContrType", marks the chosen scheme's button, publishes the scheme in
// `controlType` and shows the chosen scheme's on-screen controls after a short delay.

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/sequence.h"
#include "engine/ui/button.h"

namespace game {

class ChangeControlScript : public engine::scene::Behaviour {
 public:
  /// The scheme the look input reads: 0 swipe, 1 joystick. 0 when the process
  /// starts, kept across scenes, never stored.
  static inline int controlType = 0;

  /// Each half of the switch sequence: controls as they were, then both hidden.
  static constexpr float kSwitchWait = 1.1f;

  engine::scene::ComponentRef<engine::ui::Button> joystickButton;
  engine::scene::ComponentRef<engine::ui::Button> swipeButton;
  engine::scene::ObjectRef swipeControls;
  engine::scene::ObjectRef joystickControls;

  void ChooseSwContr();
  void ChooseJoystContr();
  /// Applies the stored scheme to the buttons and `controlType`, then starts a switch
  /// sequence (sequences already running go on).
  void ChangeContr();
  /// Shows the selection mark (the button's second child) of the stored scheme only.
  void SetActiveContrTypeSign();

 protected:
  void start() override;

 private:
  engine::scene::Sequence SwitchSequence();
};

}  // namespace game
