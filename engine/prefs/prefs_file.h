#pragma once
// Internal to engine/prefs: the text of the preferences file.
//
//   tiptoe-prefs<TAB>1
//   float<TAB>musicVolume<TAB>0.8
//   int<TAB>selectedLevel<TAB>3
//   end<TAB>2
//
// The end line counts the entries above it, so a file cut short exactly after a whole
// line can be told from a complete one. Files written before it existed have none and
// still read as they are.
//
// One key per line, sorted, so the same values always give the same bytes. Floats are
// written in the shortest form that reads back to the same bits. In keys, backslash,
// tab, newline and carriage return are written \\ \t \n \r and other control bytes \xHH.

#include <string>
#include <string_view>

#include "engine/prefs/prefs_value.h"

namespace engine::prefs::detail {

inline constexpr std::string_view kHeaderTag = "tiptoe-prefs";
inline constexpr int kFormatVersion = 1;
inline constexpr std::string_view kEndTag = "end";

struct ParseReport {
  bool headerOk = false;  ///< first line is our header with a version we know
  int goodLines = 0;
  int badLines = 0;  ///< skipped: unknown type, bad number, bad escape, cut-off last line, after the end
  bool endOk = false;  ///< an end line whose count matches the entries before it
  bool damaged() const { return !headerOk || badLines > 0; }
};

/// Reads every line it can into `out` (a later line for the same key wins). Never fails.
ParseReport parsePrefsText(std::string_view text, ValueMap& out);

/// Replaces `out` with the file text for `values`.
void formatPrefsText(const ValueMap& values, std::string& out);

void appendEscapedKey(std::string_view key, std::string& out);
/// @return false when `text` holds an escape we do not write (the line is damaged).
bool unescapeKey(std::string_view text, std::string& out);

}  // namespace engine::prefs::detail
