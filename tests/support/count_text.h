#pragma once
// Counting what a trace kept in memory says.

#include <string_view>

namespace tiptoe::test {

/// How many times `text` stands in `all`, overlapping places included.
inline int countText(std::string_view all, std::string_view text) {
  int n = 0;
  for (size_t at = all.find(text); at != std::string_view::npos; at = all.find(text, at + 1)) ++n;
  return n;
}

}  // namespace tiptoe::test
