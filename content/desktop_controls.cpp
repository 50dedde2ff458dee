#include "content/desktop_controls.h"

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game/ui/ui_control_script.h"

namespace content {
namespace {

using engine::input::Input;
using engine::input::Key;
using engine::ui::Button;

bool click(const HudWidgets::Ref<Button>& ref) {
  Button* b = ref.get();
  return b && b->isActiveAndEnabled() && b->click();
}

bool shown(const engine::scene::ObjectRef& ref) {
  engine::scene::GameObject* o = ref.get();
  return o && o->activeInHierarchy();
}

}  // namespace

bool DesktopControls::moveControlsShown() const {
  engine::scene::GameObject* canvas = hud.canvas.get();
  auto* script = canvas ? canvas->getComponent<game::UIControlScript>() : nullptr;
  return !script || shown(script->hudControl1);
}

bool DesktopControls::windowOpen() const {
  return shown(hud.optionsWindow) || shown(hud.tasksWindow) || shown(hud.helpWindow);
}

void DesktopControls::moveAxes(Input& input) {
  const float x = float(input.key(Key::D) || input.key(Key::Right)) - float(input.key(Key::A) || input.key(Key::Left));
  const float y = float(input.key(Key::W) || input.key(Key::Up)) - float(input.key(Key::S) || input.key(Key::Down));
  // Keys only write while they are used, so the on-screen stick keeps the axes the
  // rest of the time; letting go of the keys writes one zero. With the stick gone
  // (hiding, caught, the end scene) the keys do not walk either.
  if ((x != 0 || y != 0) && moveControlsShown()) {
    input.standard().setAxis("Horizontal", x);
    input.standard().setAxis("Vertical", y);
    m_wroteAxes = true;
  } else if (m_wroteAxes) {
    input.standard().setAxis("Horizontal", 0);
    input.standard().setAxis("Vertical", 0);
    m_wroteAxes = false;
  }
}

void DesktopControls::update() {
  Input* input = world().service<Input>();
  if (!input) return;
  moveAxes(*input);

  // Jump only while its button is there to press (not while hiding).
  if (input->keyDown(Key::Space) && hud.jump && hud.jump->isActiveAndEnabled()) input->standard().pressButton("Jump");
  if (input->keyUp(Key::Space)) input->standard().releaseButton("Jump");

  // Held buttons: press on the key going down, release on it coming up, once each.
  if (input->keyDown(Key::LeftShift))
    if (Button* b = hud.run.get()) m_runHeld = b->press();
  if (input->keyUp(Key::LeftShift) && m_runHeld) {
    if (Button* b = hud.run.get()) b->release();
    m_runHeld = false;
  }
  if (input->keyDown(Key::Q))
    if (Button* b = hud.drop.get()) m_dropHeld = b->press();
  if (input->keyUp(Key::Q) && m_dropHeld) {
    if (Button* b = hud.drop.get()) b->release();
    m_dropHeld = false;
  }

  // An open window covers the game's buttons: a thumb could not reach them, nor can
  // the keys (hiding from a paused game would start the clock under the window).
  if (!windowOpen()) {
    if (input->keyDown(Key::E)) click(hud.pick);
    if (input->keyDown(Key::F)) click(hud.door);
    if (input->keyDown(Key::L)) click(hud.lock);
    if (input->keyDown(Key::G)) click(hud.eat);
    // Hide and come out share one spot: whichever is shown.
    if (input->keyDown(Key::H)) click(hud.hide) || click(hud.unhide);
    if (input->keyDown(Key::C)) click(hud.activate) || click(hud.deactivate);
  }
  if (input->keyDown(Key::Tab)) shown(hud.tasksWindow) ? click(hud.tasksClose) : click(hud.tasks);
  if (input->keyDown(Key::F1)) shown(hud.helpWindow) ? click(hud.helpClose) : click(hud.help);
  if (input->keyDown(Key::Escape) || input->keyDown(Key::P)) {
    if (shown(hud.optionsWindow)) click(hud.optionsClose);
    else if (shown(hud.helpWindow)) click(hud.helpClose);
    else if (shown(hud.tasksWindow)) click(hud.tasksClose);
    else click(hud.options);
  }
}

DesktopControls& buildDesktopControls(engine::scene::World& world) {
  return world.createObject("DesktopControls").addComponent<DesktopControls>();
}

}  // namespace content
