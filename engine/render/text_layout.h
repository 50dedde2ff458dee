#pragma once
// Places the glyphs of a text run in its rectangle: explicit line breaks, word wrap,
// the nine anchors. Shared by drawing and by tests; reuses its buffers, so laying out
// the HUD every frame does not allocate once warm.

#include <string_view>
#include <vector>

#include "engine/render/font.h"
#include "engine/ui/draw_list.h"

namespace engine::render {

struct PlacedGlyph {
  char32_t codepoint = 0;
  float x = 0;         ///< pen position, pixels from the screen's left
  float baseline = 0;  ///< pixels from the screen's top
};

struct TextLine {
  size_t firstGlyph = 0, glyphCount = 0;
  float width = 0;
};

class TextLayout {
 public:
  TextLayout();
  /// Lays out `text`; the results stay valid until the next call.
  void layout(const Font& font, std::string_view text, const ui::Rect& rect, float size, ui::TextAnchor anchor,
              bool wrap);
  void layout(const Font& font, const ui::DrawText& t) { layout(font, t.text, t.rect, t.size, t.anchor, t.wrap); }

  const std::vector<PlacedGlyph>& glyphs() const { return m_glyphs; }
  const std::vector<TextLine>& lines() const { return m_lines; }
  /// Widest line and total height of the laid out text, in pixels.
  Vec2 extent() const { return m_extent; }

 private:
  void breakLines(const Font& font, std::string_view text, float size, float maxWidth);
  std::vector<PlacedGlyph> m_glyphs;
  std::vector<TextLine> m_lines;
  std::vector<float> m_advances;
  Vec2 m_extent{0};
};

}  // namespace engine::render
