#pragma once
// The immediate overlay: behaviours add text and boxes in screen pixels from their
// onGUI, which the UI system runs at render time; it is drawn after every canvas.

#include <string_view>

#include "engine/ui/draw_list.h"
#include "engine/ui/estimated_text_metrics.h"

namespace engine::ui {

class Overlay {
 public:
  /// Text laid out in `rect` (screen pixels, origin top-left) at pixel height `size`.
  /// Valid only during onGUI; a call at another time is a caller's bug and is dropped.
  void label(const Rect& rect, std::string_view text, float size = 16, TextAnchor anchor = TextAnchor::UpperLeft,
             Vec4 color = Vec4(1));
  /// One line of text in a box that fits it, placed so that the box's `anchor` point
  /// (its upper-left corner, its centre...) lies at `position`.
  void label(Vec2 position, std::string_view text, float size = 16, TextAnchor anchor = TextAnchor::UpperLeft,
             Vec4 color = Vec4(1));
  /// A filled rectangle, under the texts that follow it.
  void box(const Rect& rect, Vec4 color);
  /// Width of one line of text at pixel height `size`.
  float textWidth(std::string_view text, float size) const;

  /// True while the UI system runs the behaviours' onGUI.
  bool drawing() const { return m_drawing; }
  /// What the last onGUI pass added.
  const DrawList& drawList() const { return m_list; }

  // Used by the UI system around the onGUI pass.
  void begin(const TextMetrics& metrics);
  void end() { m_drawing = false; }

 private:
  DrawList m_list;
  const TextMetrics* m_metrics = nullptr;
  bool m_drawing = false;
};

}  // namespace engine::ui
