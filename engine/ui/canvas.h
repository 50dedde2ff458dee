#pragma once
// The root of a tree of widgets (the HUD object "Canvas", a menu). Its rectangle is
// the whole screen; canvas units are scaled from a reference resolution so a layout
// made for 1920x1080 fits any screen.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/draw_list.h"

namespace engine::ui {

class UiSystem;

enum class CanvasScaleMode : uint8_t {
  /// Scale from referenceResolution, matching width (0), height (1) or in between.
  ScaleWithScreenSize,
  /// A fixed number of pixels per unit (scaleFactor).
  ConstantPixelSize,
};

struct CanvasDesc {
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920, 1080};
  /// 0 follows the width, 1 the height; in between blends them on a log scale.
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1.0f;
  /// Canvases draw in increasing order (and take pointers in decreasing order); equal
  /// orders keep the order in which they were shown.
  int sortOrder = 0;
};

class Canvas : public scene::Component {
 public:
  explicit Canvas(const CanvasDesc& desc = {}) : m_desc(desc) {}

  const CanvasDesc& desc() const { return m_desc; }
  void setDesc(const CanvasDesc& desc);
  int sortOrder() const { return m_desc.sortOrder; }

  /// Pixels per canvas unit on a screen of `screenSize` pixels.
  float scaleFor(Vec2 screenSize) const;
  /// The whole screen in canvas units (x, y = 0, 0; y up).
  Rect unitsRectFor(Vec2 screenSize) const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class UiSystem;
  CanvasDesc m_desc;
  UiSystem* m_system = nullptr;
};

}  // namespace engine::ui
