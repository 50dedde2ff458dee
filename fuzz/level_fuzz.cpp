// A level file: any bytes give a level or an error naming where, never a throw or a
// fault.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/level_data.h"
#include "fuzz/fuzz_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tiptoe::fuzz::quietLogAndFatalChecks();
  content::LevelParse parsed = content::parseLevel(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.level && parsed.error.empty()) std::abort();  // a refusal always says why
  return 0;
}
