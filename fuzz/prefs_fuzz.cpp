// The preferences file: any bytes parse without a fault, and what parses writes back
// to a file that reads as the same values, clean.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/prefs/prefs_file.h"
#include "fuzz/fuzz_log.h"

using namespace engine::prefs::detail;

namespace {

bool sameValue(const StoredValue& a, const StoredValue& b) {
  if (a.type != b.type) return false;
  // NaN payloads are not kept in text: any NaN of the same sign is the same setting.
  if (a.type == ValueType::Float && std::isnan(a.asFloat()) && std::isnan(b.asFloat()))
    return std::signbit(a.asFloat()) == std::signbit(b.asFloat());
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tiptoe::fuzz::quietLogAndFatalChecks();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ValueMap values;
  parsePrefsText(text, values);

  std::string written;
  formatPrefsText(values, written);
  ValueMap back;
  ParseReport report = parsePrefsText(written, back);
  if (report.damaged() || !report.endOk || back.size() != values.size()) std::abort();
  for (const auto& [key, value] : values) {
    auto it = back.find(key);
    if (it == back.end() || !sameValue(it->second, value)) std::abort();
  }
  return 0;
}
