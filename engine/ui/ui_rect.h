#pragma once
// Where a widget sits on its canvas: anchors in the parent's rectangle, a pivot, a
// position and a size, all in canvas units with y pointing up (anchor (0, 0) is the
// parent's bottom-left corner, (1, 1) its top-right). The UI system turns this into a
// rectangle in screen pixels (origin top-left, y down) through the chain of parent
// objects up to the canvas. Parents without a UiRect pass their parent's rectangle
// through. The object's transform position, rotation and scale play no part.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/draw_list.h"

namespace engine::ui {

class Widget;
class UiSystem;

struct UiRectDesc {
  /// Normalized corners of the parent's rectangle that the rectangle's corners hang on.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// Normalized point of the rectangle itself that anchoredPosition places.
  Vec2 pivot{0.5f, 0.5f};
  /// Offset of the pivot from the anchors' reference point, canvas units.
  Vec2 anchoredPosition{0, 0};
  /// Size added to the distance between the anchors, canvas units (the whole size
  /// when both anchors are the same point).
  Vec2 sizeDelta{100, 100};
};

class UiRect : public scene::Component {
 public:
  explicit UiRect(const UiRectDesc& desc = {}) : m_desc(desc) {}

  const UiRectDesc& desc() const { return m_desc; }
  void setDesc(const UiRectDesc& desc);
  Vec2 anchorMin() const { return m_desc.anchorMin; }
  Vec2 anchorMax() const { return m_desc.anchorMax; }
  Vec2 pivot() const { return m_desc.pivot; }
  Vec2 anchoredPosition() const { return m_desc.anchoredPosition; }
  Vec2 sizeDelta() const { return m_desc.sizeDelta; }
  void setAnchors(Vec2 min, Vec2 max) {
    if (min != m_desc.anchorMin || max != m_desc.anchorMax) changed();
    m_desc.anchorMin = min;
    m_desc.anchorMax = max;
  }
  void setPivot(Vec2 p) { setPlaced(m_desc.pivot, p); }
  void setAnchoredPosition(Vec2 p) { setPlaced(m_desc.anchoredPosition, p); }
  void setSizeDelta(Vec2 s) { setPlaced(m_desc.sizeDelta, s); }

  /// The rectangle in the parent's rectangle, both in canvas units, y up (x, y is the
  /// bottom-left corner).
  Rect placeIn(const Rect& parentUnits) const;

  /// Screen pixels (origin top-left, y down) as of the UI system's last layout pass
  /// (each frame's input routing and drawing); empty before the first one.
  const Rect& screenRect() const { return m_screen; }
  /// Scale of the canvas this rectangle was last laid out on (pixels per unit).
  float canvasScale() const { return m_scale; }
  /// Lays out the chain of parents up to the canvas now, for code that moved or
  /// showed something since the last pass. Empty when no canvas is above it.
  Rect computeScreenRect() const;

  /// Widgets on this rectangle's object, in the order they woke.
  int widgetCount() const { return m_widgetCount; }
  Widget* widget(int i) const { return m_widgets[i]; }

  static constexpr int kMaxWidgets = 4;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  friend class UiSystem;
  friend class Widget;
  void setPlaced(Vec2& field, Vec2 value) {
    if (field != value) changed();
    field = value;
  }
  /// Tells the UI system its last drawing is out of date.
  void changed() const;
  void linkWidget(Widget* w);
  void unlinkWidget(Widget* w);
  /// Canvas-unit rectangle through the chain of parents; false without a canvas.
  bool computeUnits(Rect& out, float& scale, float& screenHeight) const;

  UiRectDesc m_desc;
  Rect m_units{};   // canvas units, y up
  Rect m_screen{};  // pixels, y down
  float m_scale = 1;
  Widget* m_widgets[kMaxWidgets] = {};
  int m_widgetCount = 0;
  UiSystem* m_system = nullptr;
};

/// Canvas-unit rectangle (y up) to screen pixels (y down).
inline Rect toScreen(const Rect& units, float scale, float screenHeight) {
  return {units.x * scale, screenHeight - (units.y + units.height) * scale, units.width * scale, units.height * scale};
}

}  // namespace engine::ui
