#pragma once
// A run of text laid out in its rectangle.

#include <string>
#include <string_view>

#include "engine/ui/widget.h"

namespace engine::ui {

struct LabelDesc {
  std::string text;     ///< UTF-8
  float fontSize = 32;  ///< canvas units (pixel height at scale 1)
  Vec4 color{1, 1, 1, 1};
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool raycastTarget = false;
};

class Label : public Widget {
 public:
  explicit Label(LabelDesc desc = {}) : m_desc(std::move(desc)) {}

  const std::string& text() const { return m_desc.text; }
  /// Copies into the label's own string; allocates only when it is too small.
  void setText(std::string_view text);
  float fontSize() const { return m_desc.fontSize; }
  void setFontSize(float size) { setDrawn(m_desc.fontSize, size); }
  Vec4 color() const { return m_desc.color; }
  void setColor(Vec4 c) { setDrawn(m_desc.color, c); }
  TextAnchor alignment() const { return m_desc.alignment; }
  void setAlignment(TextAnchor a) { setDrawn(m_desc.alignment, a); }
  bool wrap() const { return m_desc.wrap; }
  void setWrap(bool w) { setDrawn(m_desc.wrap, w); }
  /// Width of the text on one line, canvas units, with the installed text metrics.
  float preferredWidth() const;

  void draw(DrawContext& ctx) const override;
  bool isRaycastTarget() const override { return m_desc.raycastTarget; }

 private:
  LabelDesc m_desc;
};

}  // namespace engine::ui
