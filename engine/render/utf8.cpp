/*
 * Decodes one code point per call: the lead byte gives the length and first bits, and each
 * continuation byte adds six more. The caller must pass i below s.size(). For example, E2 82 AC
 * gives 0x20AC and advances i by 3.
 */
#include "engine/render/utf8.h"

namespace engine::render {

char32_t nextCodepoint(std::string_view s, size_t& i) {
  constexpr char32_t kReplacement = 0xFFFD;
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra;
  char32_t cp;
  char32_t minimum;
  if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F, minimum = 0x80;
  else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F, minimum = 0x800;
  else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07, minimum = 0x10000;
  else {
    ++i;
    return kReplacement;
  }
  if (i + size_t(extra) >= s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(i + size_t(k));
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Rejects overlong forms (C0 80 would give 0, below the minimum 0x80), surrogates and values
  // past the Unicode range.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += size_t(extra) + 1;
  return cp;
}

}  // namespace engine::render
