/*
 * Classifies the fetched switch document by plain text tests and turns the same bytes into a
 * single log line.
 */
#include "game/ads/remote_switch.h"

#include <algorithm>
#include <cstdio>

namespace game {

SwitchAnswer readSwitchBody(std::string_view body) {
  if (body.empty() || body.find("!DOCTYPE") != std::string_view::npos || body.find("!doctype") != std::string_view::npos)
    return SwitchAnswer::Break;
  // The match is exact, so "off" followed by a line end counts as On.
  return body == "off" ? SwitchAnswer::Off : SwitchAnswer::On;
}

std::string loggableSwitchBody(std::string_view body, size_t maxShown) {
  std::string out;
  // The limit counts input bytes; escapes can make the result longer.
  const size_t shown = std::min(body.size(), maxShown);
  for (size_t i = 0; i < shown; ++i) {
    // Unsigned, so bytes from 0x80 up are not taken for control bytes.
    unsigned char c = static_cast<unsigned char>(body[i]);
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  if (shown < body.size()) out += "... (" + std::to_string(body.size()) + " bytes)";
  return out;
}

}  // namespace game
