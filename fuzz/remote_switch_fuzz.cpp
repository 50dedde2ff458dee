// The remote switch document's body, as fetched from the web: any bytes give an answer,
// and its log line stays on one line, bounded, and shows the body's first bytes as
// they are, each control byte written out.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/ads/remote_switch.h"

namespace {

constexpr size_t kShown = 256;  // what the ad manager logs

// The log line shows `byte` at `at`: itself, or its written-out form for a control byte.
bool shows(std::string_view line, size_t& at, unsigned char byte) {
  char form[8] = {char(byte), 0};
  if (byte == '\n') std::snprintf(form, sizeof form, "\\n");
  else if (byte == '\r') std::snprintf(form, sizeof form, "\\r");
  else if (byte == '\t') std::snprintf(form, sizeof form, "\\t");
  else if (byte < 0x20 || byte == 0x7f) std::snprintf(form, sizeof form, "\\x%02x", byte);
  const std::string_view f(form, byte == 0 ? 4 : std::string_view(form).size());
  if (line.substr(at, f.size()) != f) return false;
  at += f.size();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const game::SwitchAnswer answer = game::readSwitchBody(body);
  if (body.empty() && answer != game::SwitchAnswer::Break) std::abort();
  if ((answer == game::SwitchAnswer::Off) != (body == "off")) std::abort();

  const std::string line = game::loggableSwitchBody(body, kShown);
  for (char c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();  // a forged line
  size_t at = 0;
  for (size_t i = 0; i < size && i < kShown; ++i)
    if (!shows(line, at, data[i])) std::abort();
  const std::string rest = size > kShown ? "... (" + std::to_string(size) + " bytes)" : "";
  if (line.substr(at) != rest) std::abort();
  return 0;
}
