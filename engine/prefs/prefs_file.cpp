/*
 * Turns a value map into the text of the preferences file and reads it back, tolerating damage
 * line by line. Reading cuts the text at newlines, checks header and end line, and passes the rest
 * through key unescaping and number parsing into the map, while a report counts what was kept and
 * what was skipped. Writing sorts the entries and escapes their keys, so a tab or newline inside a
 * key cannot be mistaken for a separator. The two directions must change together, because the
 * reader accepts just the types, escapes and count the writer produces or close variants of them.
 */
#include "engine/prefs/prefs_file.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace engine::prefs::detail {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Succeeds when the whole text is one number: "3x", " 3" and "+3" fail, as does a value beyond
// int32, which from_chars reports as an error.
bool parseInt(std::string_view text, int32_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool parseFloat(std::string_view text, float& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool parseHeader(std::string_view line) {
  // The size test comes first so that the index of the tab exists. In "tiptoe-prefs\t1" the tag
  // fills 0 to 11, the tab is at 12 and the version starts at 13.
  if (line.size() <= kHeaderTag.size() || line.substr(0, kHeaderTag.size()) != kHeaderTag ||
      line[kHeaderTag.size()] != '\t')
    return false;
  int32_t version = 0;
  return parseInt(line.substr(kHeaderTag.size() + 1), version) && version == kFormatVersion;
}

/// One `type<TAB>key<TAB>value` line; `key` is scratch space.
bool parseEntry(std::string_view line, std::string& key, ValueMap& out) {
  // Keys hold their tabs escaped, so the first two raw tabs delimit the fields. For
  // "int\tselectedLevel\t3" they are at 3 and 17, giving a key of 17 - 3 - 1 = 13 characters. A
  // third tab ends up in the value and fails the number parse.
  size_t tab1 = line.find('\t');
  if (tab1 == std::string_view::npos) return false;
  size_t tab2 = line.find('\t', tab1 + 1);
  if (tab2 == std::string_view::npos) return false;
  std::string_view type = line.substr(0, tab1);
  std::string_view value = line.substr(tab2 + 1);
  if (!unescapeKey(line.substr(tab1 + 1, tab2 - tab1 - 1), key)) return false;

  StoredValue stored;
  if (type == "int") {
    int32_t v = 0;
    if (!parseInt(value, v)) return false;
    stored = StoredValue::fromInt(v);
  } else if (type == "float") {
    float v = 0;
    if (!parseFloat(value, v)) return false;
    stored = StoredValue::fromFloat(v);
  } else {
    return false;
  }
  // Reached once key and number have both parsed, so a rejected line leaves the map as it was.
  out.insert_or_assign(key, stored);
  return true;
}

}  // namespace

// Appends without clearing, unlike unescapeKey. Bytes from 0x80 up pass through unchanged, which
// keeps UTF-8 keys readable; the unsigned copy stops them from comparing as negative where char is
// signed.
void appendEscapedKey(std::string_view key, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (char c : key) {
    unsigned char u = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (u < 0x20 || u == 0x7f) {
          out += "\\x";
          // High digit first: byte 0x1f gives 1 and then f, written \x1f.
          out += kHex[u >> 4];
          out += kHex[u & 15];
        } else {
          out += c;
        }
    }
  }
}

// On failure `out` keeps the part decoded so far, so callers must not use it.
bool unescapeKey(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\\') {
      // A raw control byte means the line is not one we wrote.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
      out += c;
      continue;
    }
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        if (text.size() - i < 3) return false;  // needs two hex digits after the x
        int hi = hexDigit(text[i + 1]);
        int lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        // Stops on the second digit; the loop's own increment then steps past it.
        i += 2;
        break;
      }
      default: return false;
    }
  }
  return true;
}

ParseReport parsePrefsText(std::string_view text, ValueMap& out) {
  ParseReport report;
  std::string key;
  bool first = true;
  while (!text.empty()) {
    size_t newline = text.find('\n');
    // A last line without its newline was cut off: its value may be cut short too.
    bool complete = newline != std::string_view::npos;
    std::string_view line = text.substr(0, complete ? newline : text.size());
    text.remove_prefix(complete ? newline + 1 : text.size());
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // edited on Windows

    if (first) {
      first = false;
      // A line that starts with the tag is consumed here even when its version is wrong, so it
      // marks the header as bad without adding to badLines.
      if (complete && line.starts_with(kHeaderTag)) {
        // A version we do not know still leaves the lines worth reading.
        report.headerOk = parseHeader(line);
        continue;
      }
      // No header: still read the line as an entry; the file counts as damaged anyway.
    }
    if (line.empty() && complete) continue;  // a blank line added by hand
    if (report.endOk) {
      ++report.badLines;  // nothing we write follows the end line
      continue;
    }
    // Needs its own branch before parseEntry, which would reject a line with a single tab. A wrong
    // count leaves endOk false, so entries after it are still read.
    if (complete && line.size() > kEndTag.size() && line.starts_with(kEndTag) && line[kEndTag.size()] == '\t') {
      int32_t count = -1;
      if (parseInt(line.substr(kEndTag.size() + 1), count) && count == report.goodLines)
        report.endOk = true;
      else
        ++report.badLines;
      continue;
    }
    if (complete && parseEntry(line, key, out))
      ++report.goodLines;
    else
      ++report.badLines;
  }
  return report;
}

void formatPrefsText(const ValueMap& values, std::string& out) {
  std::vector<const ValueMap::value_type*> sorted;
  sorted.reserve(values.size());
  for (const auto& entry : values) sorted.push_back(&entry);
  // Sorts pointers rather than copies of the entries; they stay valid because the map is not
  // modified here.
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });

  out.clear();
  out += kHeaderTag;
  out += '\t';
  out += std::to_string(kFormatVersion);
  out += '\n';
  char number[64];
  for (const auto* entry : sorted) {
    const StoredValue& v = entry->second;
    out += v.type == ValueType::Int ? "int\t" : "float\t";
    appendEscapedKey(entry->first, out);
    out += '\t';
    // Shortest form that reads back to the same float: 4.9f is "4.9", not "4.9000001".
    auto result = v.type == ValueType::Int ? std::to_chars(number, number + sizeof number, v.asInt())
                                           : std::to_chars(number, number + sizeof number, v.asFloat());
    // to_chars writes no terminating zero, so the end of the number comes from result.ptr.
    out.append(number, result.ptr);
    out += '\n';
  }
  out += kEndTag;
  out += '\t';
  // One entry line was written per map element, so this is the number parsePrefsText compares with
  // goodLines. An empty map gives "end" with 0.
  out += std::to_string(sorted.size());
  out += '\n';
}

}  // namespace engine::prefs::detail
