#include "engine/render/text_layout.h"

#include <cmath>

#include "engine/render/utf8.h"

namespace engine::render {

TextLayout::TextLayout() {
  m_glyphs.reserve(256);
  m_lines.reserve(16);
  m_advances.reserve(256);
}

void TextLayout::breakLines(const Font& font, std::string_view text, float size, float maxWidth) {
  // First pass: decode into glyphs with their advances (x is filled in later).
  m_glyphs.clear();
  m_advances.clear();
  for (size_t i = 0; i < text.size();) {
    char32_t cp = nextCodepoint(text, i);
    m_glyphs.push_back({cp, 0, 0});
    m_advances.push_back(font.advance(cp, size));
  }
  // Second pass: greedy lines. A line ends at '\n', or when wrapping and the next
  // glyph would cross maxWidth: at the last space if there is one (the space itself
  // is dropped), otherwise before that glyph.
  m_lines.clear();
  size_t start = 0;
  float width = 0;
  size_t lastSpace = SIZE_MAX;
  float widthAtSpace = 0;
  auto endLine = [&](size_t end, float w, size_t next) {
    m_lines.push_back({start, end - start, w});
    start = next;
    lastSpace = SIZE_MAX;
  };
  for (size_t g = 0; g < m_glyphs.size(); ++g) {
    char32_t cp = m_glyphs[g].codepoint;
    if (cp == '\n') {
      endLine(g, width, g + 1);
      width = 0;
      continue;
    }
    float adv = m_advances[g];
    if (maxWidth > 0 && cp != ' ' && width + adv > maxWidth && g > start) {
      if (lastSpace != SIZE_MAX) {
        size_t next = lastSpace + 1;
        endLine(lastSpace, widthAtSpace, next);
        width = 0;
        for (size_t k = next; k < g; ++k) width += m_advances[k];
      } else {
        endLine(g, width, g);
        width = 0;
      }
    }
    if (cp == ' ') {
      lastSpace = g;
      widthAtSpace = width;
    }
    width += adv;
  }
  m_lines.push_back({start, m_glyphs.size() - start, width});
  // Spaces at the end of a wrapped line do not count towards its width.
  for (TextLine& line : m_lines) {
    while (line.glyphCount > 0 && m_glyphs[line.firstGlyph + line.glyphCount - 1].codepoint == ' ' && maxWidth > 0) {
      line.width -= m_advances[line.firstGlyph + line.glyphCount - 1];
      --line.glyphCount;
    }
  }
}

void TextLayout::layout(const Font& font, std::string_view text, const ui::Rect& rect, float size,
                        ui::TextAnchor anchor, bool wrap) {
  breakLines(font, text, size, wrap ? rect.width : 0.0f);
  const float lineHeight = font.lineHeight(size);
  const float total = lineHeight * float(m_lines.size());
  const int a = int(anchor);
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = rect.y;
  if (row == 1) top = rect.y + (rect.height - total) * 0.5f;
  if (row == 2) top = rect.y + rect.height - total;
  const float ascent = font.ascent(size);
  m_extent = {0, total};
  for (size_t l = 0; l < m_lines.size(); ++l) {
    const TextLine& line = m_lines[l];
    m_extent.x = std::max(m_extent.x, line.width);
    float x = rect.x;
    if (column == 1) x = rect.x + (rect.width - line.width) * 0.5f;
    if (column == 2) x = rect.x + rect.width - line.width;
    // Whole pixels: a glyph baked at its size lands texel on pixel.
    x = std::round(x);
    const float baseline = std::round(top + float(l) * lineHeight + ascent);
    for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
      m_glyphs[g].x = x;
      m_glyphs[g].baseline = baseline;
      x += m_advances[g];
    }
  }
  // Glyphs dropped at line ends (spaces, '\n') keep x = 0; the drawer skips blanks.
}

}  // namespace engine::render
