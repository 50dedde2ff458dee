/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle rectangle
 * and the fill amount of an image. Drags turn the pointer's place along the slider into 0..1 and,
 * like the value setters, end in set(), which constrains the value, updates the visuals and then
 * notifies. One pointer holds the slider at a time, from pointerDown to the pointerUp with the
 * same id.
 */
#include "engine/ui/slider.h"

#include <cmath>
#include <utility>

#include "engine/core/check.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

Slider::Slider(const SliderDesc& desc) : m_desc(desc) {
  // A reversed range is swapped, since the clamps need the lower end first.
  if (!ENGINE_CHECK(m_desc.minValue <= m_desc.maxValue)) std::swap(m_desc.minValue, m_desc.maxValue);
  m_value = constrain(std::isnan(desc.value) ? m_desc.minValue : desc.value);
}

void Slider::awake() {
  Widget::awake();
  updateVisuals();
}

float Slider::constrain(float v) const {
  // With whole numbers, a range of 0.5 to 2.5 allows 1 and 2: 2.5 rounds to 3 and is brought back
  // to 2.
  v = clampf(v, m_desc.minValue, m_desc.maxValue);
  // Rounding can step past an end that is not a whole number itself.
  if (m_desc.wholeNumbers) v = clampf(std::round(v), std::ceil(m_desc.minValue), std::floor(m_desc.maxValue));
  return v;
}

void Slider::set(float v, bool notify) {
  if (!ENGINE_CHECK(!std::isnan(v))) return;
  v = constrain(v);
  // Stopping here when nothing changed also lets a listener set the same value again without
  // calling itself forever.
  if (v == m_value) return;
  m_value = v;
  updateVisuals();
  if (notify) onValueChanged.invoke(m_value);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::setRange(float minValue, float maxValue) {
  if (!ENGINE_CHECK(minValue <= maxValue)) std::swap(minValue, maxValue);
  m_desc.minValue = minValue;
  m_desc.maxValue = maxValue;
  const float before = m_value;
  // This does not go through set(), because the visuals must move even when the value stays: 5
  // lies at 0.5 in 0..10 but at 0.25 in 0..20.
  m_value = constrain(m_value);
  updateVisuals();
  if (m_value != before) onValueChanged.invoke(m_value);
}

void Slider::setWholeNumbers(bool on) {
  // The value is set again to apply the new rule: in 0..10, turning this on takes 2.6 to 3 and
  // notifies.
  m_desc.wholeNumbers = on;
  set(m_value, true);
}

float Slider::normalizedValue() const {
  const float range = m_desc.maxValue - m_desc.minValue;
  // A range of no width reads as 0 instead of dividing by zero.
  return range > 0 ? (m_value - m_desc.minValue) / range : 0.0f;
}

void Slider::setNormalizedValue(float t) {
  if (!ENGINE_CHECK(!std::isnan(t))) return;
  setValue(lerpf(m_desc.minValue, m_desc.maxValue, clampf(t, 0.0f, 1.0f)));
}

void Slider::setFillRect(UiRect* rect) {
  m_fillRect = rect;
  updateVisuals();
}
void Slider::setHandleRect(UiRect* rect) {
  m_handleRect = rect;
  updateVisuals();
}
void Slider::setFillImage(Image* image) {
  m_fillImage = image;
  updateVisuals();
}

void Slider::updateVisuals() {
  const float t = normalizedValue();
  const bool vertical =
      m_desc.direction == SliderDirection::BottomToTop || m_desc.direction == SliderDirection::TopToBottom;
  const bool reversed =
      m_desc.direction == SliderDirection::RightToLeft || m_desc.direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (UiRect* fill = m_fillRect.get()) {
    Vec2 a0 = fill->anchorMin(), a1 = fill->anchorMax();
    // Only the slider's own axis is written; the anchors across it stay. At t = 0.25 the fill
    // spans 0 to 0.25, or 0.75 to 1 when reversed.
    a0[axis] = reversed ? 1.0f - t : 0.0f;
    a1[axis] = reversed ? 1.0f : t;
    fill->setAnchors(a0, a1);
  }
  if (UiRect* handle = m_handleRect.get()) {
    Vec2 a0 = handle->anchorMin(), a1 = handle->anchorMax();
    // Both anchors take the same value, so the handle marks a point and does not stretch along the
    // axis.
    a0[axis] = a1[axis] = reversed ? 1.0f - t : t;
    handle->setAnchors(a0, a1);
  }
  if (Image* img = m_fillImage.get()) img->setFillAmount(t);
}

void Slider::dragTo(Vec2 position) {
  const Rect r = screenRect();
  float t = 0;
  switch (m_desc.direction) {
    case SliderDirection::LeftToRight:
      t = r.width > 0 ? (position.x - r.x) / r.width : 0;
      break;
    case SliderDirection::RightToLeft:
      t = r.width > 0 ? (r.x + r.width - position.x) / r.width : 0;
      break;
    // Screen y grows downwards.
    case SliderDirection::BottomToTop:
      // With the top at 100 and a height of 200, a pointer at y 150 gives (300 - 150) / 200 =
      // 0.75.
      t = r.height > 0 ? (r.y + r.height - position.y) / r.height : 0;
      break;
    case SliderDirection::TopToBottom:
      t = r.height > 0 ? (position.y - r.y) / r.height : 0;
      break;
  }
  setNormalizedValue(t);
}

void Slider::pointerDown(const PointerEvent& e) {
  if (!m_desc.interactable || m_pointerId != kNoPointer) return;
  m_pointerId = e.id;
  dragTo(e.position);
}

void Slider::pointerMove(const PointerEvent& e) {
  if (e.id != m_pointerId || !m_desc.interactable) return;
  // A finger resting on the slider does not overwrite a value set by code in the meantime.
  if (e.delta.x != 0 || e.delta.y != 0) dragTo(e.position);
}

void Slider::pointerUp(const PointerEvent& e) {
  if (e.id != m_pointerId) return;
  // The pointer is given up before interactable is tested, so a slider made inert during a drag
  // does not stay held.
  m_pointerId = kNoPointer;
  if (m_desc.interactable) dragTo(e.position);
}

}  // namespace engine::ui
