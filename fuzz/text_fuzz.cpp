// Text from outside the game: a level file's task texts (any UTF-8 the level's JSON
// holds, line breaks and NULs included) go through the decoder, the line breaker and
// the font as the HUD draws them. Any bytes decode to valid code points, every byte
// once, lay out into lines that cover every glyph in order, and bake glyphs of sane size.
// The first bytes choose the label: its width, text size, anchor and wrapping.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/text_layout.h"
#include "engine/render/utf8.h"
#include "fuzz/fuzz_log.h"

namespace {

using engine::render::nextCodepoint;

// The bytes of `cp` in UTF-8.
std::string encode(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
  return out;
}

void checkDecoding(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t from = i;
    const char32_t cp = nextCodepoint(text, i);
    if (i <= from || i > text.size() || i - from > 4) std::abort();
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) std::abort();
    const std::string_view used = text.substr(from, i - from);
    // A malformed byte is one replacement character; anything else reads back exactly.
    if (cp == 0xFFFD && used.size() == 1) continue;
    if (encode(cp) != used) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tiptoe::fuzz::quietLogAndFatalChecks();
  if (size < 3) return 0;
  static const engine::render::Font font;  // the game's font, as the HUD uses it
  static engine::render::GlyphAtlas atlas(font, 512);
  const float width = float(data[0]) * 8.0f;              // 0 to 2040 pixels
  const float textSize = 1.0f + float(data[1] % 128);     // 1 to 128 pixels
  const auto anchor = engine::ui::TextAnchor(data[2] % 9);
  const bool wrap = (data[2] & 0x80) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);

  checkDecoding(text);

  const float measured = font.lineWidth(text, textSize);
  if (!std::isfinite(measured) || measured < 0) std::abort();

  static engine::render::TextLayout layout;
  layout.layout(font, text, {10, 20, width, 200}, textSize, anchor, wrap);
  const auto& glyphs = layout.glyphs();
  size_t next = 0;
  for (const auto& line : layout.lines()) {
    // Lines in order, within the glyphs; dropped spaces and line ends lie between them.
    if (line.firstGlyph < next || line.firstGlyph + line.glyphCount > glyphs.size()) std::abort();
    if (!std::isfinite(line.width)) std::abort();
    next = line.firstGlyph + line.glyphCount;
  }
  for (const auto& g : glyphs)
    if (!std::isfinite(g.x) || !std::isfinite(g.baseline)) std::abort();
  const engine::Vec2 extent = layout.extent();
  if (!std::isfinite(extent.x) || !std::isfinite(extent.y)) std::abort();

  // Bake the first glyphs as the renderer would.
  const int px = engine::render::Font::pixelSize(textSize);
  for (size_t g = 0; g < glyphs.size() && g < 64; ++g) {
    const auto& baked = atlas.glyph(glyphs[g].codepoint, px);
    if (baked.x + baked.width > atlas.size() || baked.y + baked.height > atlas.size()) std::abort();
  }
  return 0;
}
