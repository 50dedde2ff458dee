/*
 * A press stores its pointer's id, and the matching release inside the widget flips the state.
 * Clicks and the public setters end in set(), which stores the state, updates the graphic, turns
 * off the group's other members and then runs the listeners. Membership is held on both sides, so
 * setGroup and onDestroy also tell the group.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/game_object.h"
#include "engine/ui/toggle_group.h"

namespace engine::ui {

void Toggle::awake() {
  Widget::awake();
  updateGraphic();
}

void Toggle::onDisable() { m_pointerId = kNoPointer; }

void Toggle::onDestroy() {
  if (ToggleGroup* g = m_group.get()) g->remove(this);
  m_group.reset();
  Widget::onDestroy();
}

void Toggle::setGraphic(scene::GameObject* graphic) {
  m_graphic = graphic;
  updateGraphic();
}

void Toggle::updateGraphic() {
  if (scene::GameObject* g = m_graphic.get()) g->setActive(m_desc.isOn);
}

void Toggle::setGroup(ToggleGroup* group) {
  if (ToggleGroup* old = m_group.get()) old->remove(this);
  m_group = group;
  if (!group) return;
  group->add(this);
  if (m_desc.isOn) group->turnOthersOff(this);
}

void Toggle::set(bool on, bool notify) {
  if (on == m_desc.isOn) return;
  ToggleGroup* g = m_group.get();
  // The group keeps one member on unless it allows none.
  if (!on && g && !g->allowSwitchOff() && g->activeToggle() == this) return;
  // Stored before the group and the listeners run, so a listener that sets the same value again
  // returns at the first test instead of recursing.
  m_desc.isOn = on;
  updateGraphic();
  if (on && g) g->turnOthersOff(this);
  if (notify) onValueChanged.invoke(on);
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::pointerDown(const PointerEvent& e) {
  if (!m_desc.interactable || m_pointerId != kNoPointer) return;
  m_pointerId = e.id;
}

void Toggle::pointerUp(const PointerEvent& e) {
  if (e.id != m_pointerId) return;
  m_pointerId = kNoPointer;
  // Tested again here because a listener or script may disable the toggle while the finger is
  // down.
  if (e.inside && m_desc.interactable) setIsOn(!m_desc.isOn);
}

}  // namespace engine::ui
