#include "content/desktop_controls.h"

#include "engine/scene/scene.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_system.h"

namespace content {
namespace {

using engine::input::Input;
using engine::input::Key;
using engine::input::KeyPair;

/// The keys that press a HUD button, by the button's object name.
struct ButtonKeys {
  const char* button;
  KeyPair keys;
};

constexpr ButtonKeys kButtonKeys[] = {
    {"RunButton", {Key::LeftShift, Key::None}},  {"JumpButton", {Key::Space, Key::None}},
    {"DropButton", {Key::Q, Key::None}},         {"PickButton", {Key::E, Key::None}},
    {"DoorButton", {Key::F, Key::None}},         {"LockButton", {Key::L, Key::None}},
    {"DonutButton", {Key::G, Key::None}},        {"HideButton", {Key::H, Key::None}},
    {"UnhideButton", {Key::H, Key::None}},       {"ActivateButton", {Key::C, Key::None}},
    {"DeactivateButton", {Key::C, Key::None}},   {"TasksButton", {Key::Tab, Key::None}},
    {"TasksClose", {Key::Tab, Key::None}},       {"HelpButton", {Key::F1, Key::None}},
    {"HelpClose", {Key::F1, Key::None}},         {"OptionsButton", {Key::P, Key::Pause}},
    {"OptionsClose", {Key::P, Key::Pause}},
};

}  // namespace

void DesktopControls::onEnable() {
  Input* input = world().service<Input>();
  if (!input) return;
  engine::input::VirtualInput& standard = input->standard();
  // With the stick gone (hiding, caught, the end scene) or under a window, the keys
  // do not walk either.
  engine::scene::ComponentRef<engine::ui::Joystick> stick = hud.moveStick;
  engine::ui::UiSystem* ui = world().service<engine::ui::UiSystem>();
  auto stickShown = [stick, ui] {
    engine::ui::Joystick* j = stick.get();
    return j && j->isActiveAndEnabled() && !(ui && ui->covered(*j));
  };
  m_bindings.push_back(input->bindAxis(standard, "Horizontal", {Key::A, Key::Left}, {Key::D, Key::Right}, stickShown));
  m_bindings.push_back(input->bindAxis(standard, "Vertical", {Key::S, Key::Down}, {Key::W, Key::Up}, stickShown));

  // An open window covers the game's buttons: a thumb could not reach them, nor can
  // the keys, which press the same buttons (hiding from a paused game would start the
  // clock under the window).
  for (const ButtonKeys& b : kButtonKeys) m_bindings.push_back(input->bindButton(standard, b.button, b.keys));
}

void DesktopControls::onDisable() {
  Input* input = world().service<Input>();
  for (engine::input::BindingId id : m_bindings)
    if (input) input->unbind(id);
  m_bindings.clear();
}

DesktopControls& buildDesktopControls(engine::scene::World& world, const HudWidgets& hud) {
  auto& controls = world.createObject("DesktopControls").addComponent<DesktopControls>();
  controls.hud = hud;
  return controls;
}

}  // namespace content
