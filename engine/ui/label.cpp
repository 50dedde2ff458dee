/*
 * Keeps a label's text and adds it to the draw list as one text run, its font size scaled to
 * pixels.
 */
#include "engine/ui/label.h"

#include "engine/ui/ui_system.h"

namespace engine::ui {

float Label::preferredWidth() const {
  static const EstimatedTextMetrics estimate;
  const TextMetrics& m = system() ? system()->textMetrics() : static_cast<const TextMetrics&>(estimate);
  // Measured at the unscaled font size, so the width comes out in canvas units.
  return m.lineWidth(m_desc.text, m_desc.fontSize);
}

void Label::setText(std::string_view text) {
  // Setting the same text again costs a comparison and reports no change.
  if (text == m_desc.text) return;
  m_desc.text.assign(text.data(), text.size());
  changed();
}

void Label::draw(DrawContext& ctx) const {
  if (m_desc.text.empty() || m_desc.color.w <= 0.0f) return;
  DrawText& t = ctx.list.addText();
  t.text.assign(m_desc.text);  // reuses the draw list's string once it is big enough
  t.rect = ctx.rect;
  t.size = m_desc.fontSize * ctx.scale;
  t.color = m_desc.color;
  t.anchor = m_desc.alignment;
  t.wrap = m_desc.wrap;
}

}  // namespace engine::ui
