/*
 * Turns the position of one pointer into a stick offset, moves the knob by it and writes it to two
 * named axes. pointerDown claims the pointer by its id, moves with that id go through follow(),
 * and pointerUp or onDisable gives it up and brings knob and axes back to zero. Nothing here
 * rewrites the axes between those events.
 */
#include "engine/ui/joystick.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {
namespace {

input::VirtualInput* sourceOf(input::Input* in, AxisSource s) {
  if (!in) return nullptr;
  return s == AxisSource::Standard ? &in->standard() : &in->touchPad();
}

}  // namespace

void Joystick::setKnob(UiRect* knob) {
  m_knob = knob;
  if (knob) knob->setAnchoredPosition({0, 0});
}

void Joystick::write(Vec2 v) {
  m_value = v;
  if (input::VirtualInput* src = sourceOf(input(), m_desc.source)) {
    src->setAxis(m_desc.horizontalAxis, v.x);
    src->setAxis(m_desc.verticalAxis, v.y);
  }
}

void Joystick::follow(Vec2 position) {
  const Rect r = screenRect();
  const float scale = uiRect() ? uiRect()->canvasScale() : 1.0f;
  const float rangeUnits =
      m_desc.movementRange > 0 ? m_desc.movementRange : 0.5f * std::min(r.width, r.height) / (scale > 0 ? scale : 1.0f);
  // 100 units at scale 2 make 200 px: a pointer 100 px right of the centre and 200 px above it
  // gives (0.5, 1), which is cut to length 1 as about (0.45, 0.89).
  const float rangePx = rangeUnits * scale;
  Vec2 v{0};
  if (rangePx > 0) {
    const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    v = (position - centre) / rangePx;
    v.y = -v.y;  // screen y grows downwards; the stick's y is up
    const float len = glm::length(v);
    if (len > 1.0f) v /= len;
    // Offsets beyond the dead zone are not rescaled: with 0.2 the output steps from 0 straight to
    // 0.2.
    if (len < m_desc.deadZone) v = Vec2(0);
  }
  // The knob takes the limited offset, so it stops at the range while the finger goes on.
  if (UiRect* knob = m_knob.get()) knob->setAnchoredPosition(v * rangeUnits);
  write(v);
}

void Joystick::pointerDown(const PointerEvent& e) {
  if (m_pointerId != kNoPointer) return;  // one finger drives the stick
  m_pointerId = e.id;
  follow(e.position);
}

void Joystick::pointerMove(const PointerEvent& e) {
  if (e.id == m_pointerId) follow(e.position);
}

void Joystick::pointerUp(const PointerEvent& e) {
  if (e.id != m_pointerId) return;
  m_pointerId = kNoPointer;
  if (UiRect* knob = m_knob.get()) knob->setAnchoredPosition({0, 0});
  write(Vec2(0));
}

void Joystick::onDisable() {
  // Hiding the controls must not leave the player walking.
  const bool wasOff = m_pointerId == kNoPointer && m_value == Vec2(0);
  m_pointerId = kNoPointer;
  if (UiRect* knob = m_knob.get()) knob->setAnchoredPosition({0, 0});
  // A stick already at rest writes nothing, so hiding it does not zero axes that another source
  // has set.
  if (!wasOff) write(Vec2(0));
}

}  // namespace engine::ui
