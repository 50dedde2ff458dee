#include "engine/ui/button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Button::awake() {
  Widget::awake();
  if (!m_target) m_target = gameObject().getComponent<Image>();
  applyTint();
}

void Button::onEnable() {
  applyTint();
  if (UiSystem* ui = system(); ui && !m_desc.inputButton.empty()) ui->followInput(*this, true);
}

void Button::onDisable() {
  if (UiSystem* ui = system(); ui && !m_desc.inputButton.empty()) ui->followInput(*this, false);
  // A hidden button forgets its pointer without a release: the widgets below a
  // hidden object hear nothing, as the behaviours there do.
  m_pressed = false;
  m_pointerId = kNoPointer;
  applyTint();
}

void Button::setInteractable(bool on) {
  m_desc.interactable = on;
  applyTint();
}

void Button::setTargetGraphic(Image* image) {
  if (Image* old = m_target.get()) old->setTint(Vec4(1));
  m_target = image;
  applyTint();
}

void Button::applyTint() {
  Image* img = m_target.get();
  if (!img) return;
  const ButtonColors& c = m_desc.colors;
  img->setTint(!m_desc.interactable ? c.disabled : m_pressed ? c.pressed : c.normal);
}

bool Button::coveredByModal() const {
  UiSystem* ui = system();
  return ui && ui->anyModal() && ui->covered(*this);
}

bool Button::click() {
  if (!isActiveAndEnabled() || !m_desc.interactable || coveredByModal()) return false;
  onClick.invoke();
  return true;
}

bool Button::press() {
  if (!isActiveAndEnabled() || !m_desc.interactable || m_pressed || coveredByModal()) return false;
  m_pressed = true;
  applyTint();
  onPress.invoke();
  return true;
}

bool Button::release() {
  if (!m_pressed || m_pointerId != kNoPointer) return false;
  m_pressed = false;
  applyTint();
  onRelease.invoke();
  click();
  return true;
}

void Button::pointerDown(const PointerEvent& e) {
  if (m_pressed || !m_desc.interactable) return;  // a second finger, or a dead button
  m_pointerId = e.id;
  m_pressed = true;
  applyTint();
  onPress.invoke();
}

void Button::pointerUp(const PointerEvent& e) {
  if (!m_pressed || m_pointerId != e.id) return;
  m_pressed = false;
  m_pointerId = kNoPointer;
  applyTint();
  onRelease.invoke();
  // The release listeners may have hidden the button or made it inert: click() checks.
  if (e.inside) click();
}

}  // namespace engine::ui
