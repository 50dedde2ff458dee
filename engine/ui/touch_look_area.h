#pragma once
// The swipe scheme's look area (for example the right half of the screen): while a
// finger that went down on it moves, its motion in pixels this frame, times a
// sensitivity, goes to two look axes (x right, y up: a swipe up is positive); a still
// finger or none gives 0.

#include <string>

#include "engine/ui/joystick.h"

namespace engine::ui {

struct TouchLookAreaDesc {
  std::string horizontalAxis = "Horizontal1";
  std::string verticalAxis = "Vertical1";
  AxisSource source = AxisSource::TouchPad;
  /// Axis units per pixel of finger motion.
  float sensitivity = 1.0f;
};

class TouchLookArea : public Widget {
 public:
  explicit TouchLookArea(TouchLookAreaDesc desc = {}) : m_desc(std::move(desc)) {}

  const TouchLookAreaDesc& desc() const { return m_desc; }
  float sensitivity() const { return m_desc.sensitivity; }
  void setSensitivity(float s) { m_desc.sensitivity = s; }
  /// What was written this frame.
  Vec2 value() const { return m_value; }
  bool isHeld() const { return m_pointerId != kNoPointer; }

  bool handlesPointer() const override { return true; }
  void pointerDown(const PointerEvent& e) override;
  void pointerMove(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;

 protected:
  void onDisable() override;

 private:
  void write(Vec2 value);
  TouchLookAreaDesc m_desc;
  Vec2 m_value{0};
  int m_pointerId = kNoPointer;
};

}  // namespace engine::ui
