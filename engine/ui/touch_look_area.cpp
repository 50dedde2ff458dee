/*
 * One finger at a time drives two virtual axes, from the press that stores its id to its release.
 * Each change goes through write(), which keeps the value for readers and passes it to the chosen
 * input source. An axis keeps what was last written, so press, release and disabling write zero.
 */
#include "engine/ui/touch_look_area.h"

#include "engine/input/input.h"

namespace engine::ui {

void TouchLookArea::write(Vec2 v) {
  m_value = v;
  input::Input* in = input();
  if (!in) return;
  input::VirtualInput& src = m_desc.source == AxisSource::Standard ? in->standard() : in->touchPad();
  src.setAxis(m_desc.horizontalAxis, v.x);
  src.setAxis(m_desc.verticalAxis, v.y);
}

void TouchLookArea::pointerDown(const PointerEvent& e) {
  if (m_pointerId != kNoPointer) return;  // the first finger looks; others rest
  m_pointerId = e.id;
  write(Vec2(0));
}

void TouchLookArea::pointerMove(const PointerEvent& e) {
  if (e.id != m_pointerId) return;
  // Screen y grows downwards; a swipe up looks up.
  write(Vec2(e.delta.x, -e.delta.y) * m_desc.sensitivity);
}

void TouchLookArea::pointerUp(const PointerEvent& e) {
  if (e.id != m_pointerId) return;
  m_pointerId = kNoPointer;
  write(Vec2(0));
}

void TouchLookArea::onDisable() {
  // An idle area writes nothing when disabled, so it does not overwrite axes that another control
  // may be driving.
  const bool wasOff = m_pointerId == kNoPointer && m_value == Vec2(0);
  m_pointerId = kNoPointer;
  if (!wasOff) write(Vec2(0));
}

}  // namespace engine::ui
