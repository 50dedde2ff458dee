#pragma once
// A value in a range, shown by a fill and a handle and dragged by a pointer.

#include "engine/scene/object_ref.h"
#include "engine/ui/pointer_id.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class Image;
class UiRect;

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

struct SliderDesc {
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
};

class Slider : public Widget {
 public:
  explicit Slider(const SliderDesc& desc = {});

  /// Runs when the value changes (by a pointer or by setValue), with the new value.
  UiEvent<float> onValueChanged;

  float value() const { return m_value; }
  /// Clamped into [min, max] (and rounded for whole numbers); notifies when it changed.
  /// A NaN is a caller's bug and leaves the value as it was.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float minValue() const { return m_desc.minValue; }
  float maxValue() const { return m_desc.maxValue; }
  /// Sets the range and clamps the value into it (notifying when that changed it).
  /// A minimum above the maximum is a caller's bug: the two are swapped.
  void setRange(float minValue, float maxValue);
  bool wholeNumbers() const { return m_desc.wholeNumbers; }
  void setWholeNumbers(bool on);
  /// 0 at the minimum, 1 at the maximum (0 for an empty range).
  float normalizedValue() const;
  void setNormalizedValue(float t);
  bool interactable() const { return m_desc.interactable; }
  void setInteractable(bool on) { m_desc.interactable = on; }
  SliderDirection direction() const { return m_desc.direction; }

  /// A child rectangle stretched from the start to the value (its anchors are set).
  void setFillRect(UiRect* rect);
  /// A child rectangle placed at the value (its anchors are set).
  void setHandleRect(UiRect* rect);
  /// An image whose fill amount follows the normalized value.
  void setFillImage(Image* image);

  bool handlesPointer() const override { return true; }
  void pointerDown(const PointerEvent& e) override;
  void pointerMove(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;

 protected:
  void awake() override;
  void onDisable() override { m_pointerId = kNoPointer; }

 private:
  float constrain(float v) const;
  void set(float v, bool notify);
  void dragTo(Vec2 position);
  void updateVisuals();
  SliderDesc m_desc;
  float m_value = 0;
  scene::ComponentRef<UiRect> m_fillRect;
  scene::ComponentRef<UiRect> m_handleRect;
  scene::ComponentRef<Image> m_fillImage;
  int m_pointerId = kNoPointer;
};

}  // namespace engine::ui
