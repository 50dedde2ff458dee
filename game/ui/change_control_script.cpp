/*
 * Turns a press on a scheme button into a stored choice and brings the level in line with it. Both
 * choosers write the store first and then call ChangeContr, which reads the value back, so
 * buttons, marks and on-screen controls follow the store and not an argument. The on-screen
 * controls change last, in a sequence that runs on after the call returns.
 */
#include "game/ui/change_control_script.h"

#include "engine/scene/game_object.h"
#include "game/ui/settings_keys.h"
#include "game/ui/settings_store.h"

namespace game {

namespace {

using engine::scene::setShown;

using engine::scene::GameObject;
using engine::ui::Button;

constexpr int kSwipe = int(SettingsKeys::ControlScheme::Swipe);
constexpr int kJoystick = int(SettingsKeys::ControlScheme::Joystick);

// The mark is child 1, so a button with fewer than two children has none and is left alone.
void setMark(Button* button, bool shown) {
  if (!button || button->transform().childCount() < 2) return;
  button->transform().child(1)->gameObject().setActive(shown);
}

}  // namespace

void ChangeControlScript::start() {
  if (joystickButton) joystickButton->onClick.addListener(*this, &ChangeControlScript::ChooseJoystContr);
  if (swipeButton) swipeButton->onClick.addListener(*this, &ChangeControlScript::ChooseSwContr);
  SetActiveContrTypeSign();
  ChangeContr();
}

void ChangeControlScript::ChooseSwContr() {
  settings::setInt(world(), SettingsKeys::kControlType, kSwipe);
  ChangeContr();
  controlType = kSwipe;
}

void ChangeControlScript::ChooseJoystContr() {
  settings::setInt(world(), SettingsKeys::kControlType, kJoystick);
  ChangeContr();
  controlType = kJoystick;
}

void ChangeControlScript::ChangeContr() {
  const int scheme = settings::getInt(world(), SettingsKeys::kControlType);
  // Any other stored value leaves the buttons and controlType untouched, but the sequence below
  // still runs and ends with both sets of controls hidden.
  if (scheme == kSwipe || scheme == kJoystick) {
    if (swipeButton) swipeButton->setInteractable(scheme != kSwipe);
    if (joystickButton) joystickButton->setInteractable(scheme != kJoystick);
    SetActiveContrTypeSign();
    controlType = scheme;
  }
  startSequence(SwitchSequence());
}

void ChangeControlScript::SetActiveContrTypeSign() {
  const int scheme = settings::getInt(world(), SettingsKeys::kControlType);
  setMark(swipeButton.get(), false);
  setMark(joystickButton.get(), false);
  if (scheme == kSwipe) setMark(swipeButton.get(), true);
  if (scheme == kJoystick) setMark(joystickButton.get(), true);
}

engine::scene::Sequence ChangeControlScript::SwitchSequence() {
  // With 1.1 s per wait, the controls vanish 1.1 s after the call and the chosen set appears at
  // 2.2 s.
  co_await engine::scene::waitSeconds(kSwitchWait);
  setShown(swipeControls, false);
  setShown(joystickControls, false);
  co_await engine::scene::waitSeconds(kSwitchWait);
  // Read again: every pending sequence ends on the latest choice.
  const int scheme = settings::getInt(world(), SettingsKeys::kControlType);
  setShown(swipeControls, scheme == kSwipe);
  setShown(joystickControls, scheme == kJoystick);
}

}  // namespace game
