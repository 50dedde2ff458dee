/*
 * Collects text and boxes into a draw list of its own. begin() empties and opens it, end() closes
 * it, and adding outside that pair is dropped. The list can still be read after end(), until the
 * next begin().
 */
#include "engine/ui/overlay.h"

#include "engine/core/check.h"

namespace engine::ui {

void Overlay::begin(const TextMetrics& metrics) {
  m_list.clear();
  // Only the address is kept, and textWidth() uses it after end() too, so the metrics must outlive
  // that use.
  m_metrics = &metrics;
  m_drawing = true;
}

void Overlay::label(const Rect& rect, std::string_view text, float size, TextAnchor anchor, Vec4 color) {
  if (!ENGINE_CHECK(m_drawing)) return;
  DrawText& t = m_list.addText();
  t.text.assign(text.data(), text.size());
  t.rect = rect;
  t.size = size;
  t.color = color;
  t.anchor = anchor;
  t.wrap = false;
}

void Overlay::label(Vec2 position, std::string_view text, float size, TextAnchor anchor, Vec4 color) {
  if (!ENGINE_CHECK(m_drawing)) return;
  const float w = textWidth(text, size), h = m_metrics->lineHeight(size);
  // Anchors run left to right, then top to bottom: column and row of the 3x3 grid.
  const int column = int(anchor) % 3, row = int(anchor) / 3;
  // MiddleRight is 5, so column 2 and row 1: the box starts a full width left of the position and
  // half a height above it.
  const Rect rect{position.x - w * 0.5f * float(column), position.y - h * 0.5f * float(row), w, h};
  label(rect, text, size, anchor, color);
}

void Overlay::box(const Rect& rect, Vec4 color) {
  if (!ENGINE_CHECK(m_drawing)) return;
  DrawRect& r = m_list.addRect();
  r.rect = rect;
  r.color = color;
}

float Overlay::textWidth(std::string_view text, float size) const {
  if (m_metrics) return m_metrics->lineWidth(text, size);
  return EstimatedTextMetrics().lineWidth(text, size);
}

}  // namespace engine::ui
