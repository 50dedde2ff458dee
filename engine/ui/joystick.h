#pragma once
// The on-screen stick: a pointer that goes down on it drags a knob within a radius
// and writes the offset, normalized to length at most 1 (x right, y up), to two
// named axes; letting go brings the knob and the axes back to 0.

#include <string>

#include "engine/scene/object_ref.h"
#include "engine/ui/pointer_id.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class UiRect;

/// Which of the input's virtual sources an on-screen control writes to.
enum class AxisSource : uint8_t { Standard, TouchPad };

struct JoystickDesc {
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  AxisSource source = AxisSource::Standard;
  /// Knob travel in canvas units; 0 takes half the smaller side of the stick's rectangle.
  float movementRange = 0;
  /// Offsets below this fraction of the range read as 0.
  float deadZone = 0;
};

class Joystick : public Widget {
 public:
  explicit Joystick(JoystickDesc desc = {}) : m_desc(std::move(desc)) {}

  const JoystickDesc& desc() const { return m_desc; }
  /// Current output, each component -1..1, length at most 1.
  Vec2 value() const { return m_value; }
  bool isHeld() const { return m_pointerId != kNoPointer; }
  /// A child rectangle moved with the offset (its anchored position is set, so anchor
  /// it at the stick's centre).
  void setKnob(UiRect* knob);

  bool handlesPointer() const override { return true; }
  void pointerDown(const PointerEvent& e) override;
  void pointerMove(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;

 protected:
  void onDisable() override;

 private:
  void follow(Vec2 position);
  void write(Vec2 value);
  JoystickDesc m_desc;
  Vec2 m_value{0};
  scene::ComponentRef<UiRect> m_knob;
  int m_pointerId = kNoPointer;
};

}  // namespace engine::ui
