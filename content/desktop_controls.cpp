#include "content/desktop_controls.h"

#include "engine/scene/scene.h"
#include "engine/ui/joystick.h"

namespace content {
namespace {

using engine::input::Input;
using engine::input::Key;
using engine::input::KeyPair;

bool shown(const engine::scene::ObjectRef& ref) {
  engine::scene::GameObject* o = ref.get();
  return o && o->activeInHierarchy();
}

/// The keys that press a HUD button, by the button's object name.
struct ButtonKeys {
  const char* button;
  KeyPair keys;
  bool worldButton;  ///< one of the buttons a window covers
};

constexpr ButtonKeys kButtonKeys[] = {
    {"RunButton", {Key::LeftShift, Key::None}, false},    {"JumpButton", {Key::Space, Key::None}, false},
    {"DropButton", {Key::Q, Key::None}, false},            {"PickButton", {Key::E, Key::None}, true},
    {"DoorButton", {Key::F, Key::None}, true},             {"LockButton", {Key::L, Key::None}, true},
    {"DonutButton", {Key::G, Key::None}, true},            {"HideButton", {Key::H, Key::None}, true},
    {"UnhideButton", {Key::H, Key::None}, true},           {"ActivateButton", {Key::C, Key::None}, true},
    {"DeactivateButton", {Key::C, Key::None}, true},       {"TasksButton", {Key::Tab, Key::None}, false},
    {"TasksClose", {Key::Tab, Key::None}, false},          {"HelpButton", {Key::F1, Key::None}, false},
    {"HelpClose", {Key::F1, Key::None}, false},            {"OptionsButton", {Key::Escape, Key::P}, false},
    {"OptionsClose", {Key::Escape, Key::P}, false},
};

}  // namespace

bool DesktopControls::windowOpen() const {
  return shown(hud.optionsWindow) || shown(hud.tasksWindow) || shown(hud.helpWindow);
}

void DesktopControls::onEnable() {
  Input* input = world().service<Input>();
  if (!input) return;
  engine::input::VirtualInput& standard = input->standard();
  // With the stick gone (hiding, caught, the end scene) the keys do not walk either.
  engine::scene::ComponentRef<engine::ui::Joystick> stick = hud.moveStick;
  auto stickShown = [stick] {
    engine::ui::Joystick* j = stick.get();
    return j && j->isActiveAndEnabled();
  };
  m_bindings.push_back(input->bindAxis(standard, "Horizontal", {Key::A, Key::Left}, {Key::D, Key::Right}, stickShown));
  m_bindings.push_back(input->bindAxis(standard, "Vertical", {Key::S, Key::Down}, {Key::W, Key::Up}, stickShown));

  // An open window covers the game's buttons: a thumb could not reach them, nor can
  // the keys (hiding from a paused game would start the clock under the window).
  engine::scene::ComponentRef<DesktopControls> self(this);
  auto noWindow = [self] {
    DesktopControls* d = self.get();
    return d && !d->windowOpen();
  };
  for (const ButtonKeys& b : kButtonKeys)
    m_bindings.push_back(input->bindButton(standard, b.button, b.keys, b.worldButton ? noWindow : engine::input::BindingGate{}));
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
