#pragma once
// UTF-8 decoding for text drawing and measuring.

#include <string_view>

namespace engine::render {

/// The code point starting at `i`, advancing `i` past it. Malformed bytes decode as
/// U+FFFD one byte at a time, so a bad string still draws and measures.
char32_t nextCodepoint(std::string_view s, size_t& i);

}  // namespace engine::render
