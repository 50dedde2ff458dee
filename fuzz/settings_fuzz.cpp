// The build settings file: any bytes give the well-formed values and a problem per
// other one, never a throw or a fault; a value let through is one its rule accepts.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/build_settings.h"
#include "fuzz/fuzz_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tiptoe::fuzz::quietLogAndFatalChecks();
  content::BuildSettingsParse parsed =
      content::parseBuildSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  const content::BuildSettings& s = parsed.settings;
  for (const std::string* address : {&s.remoteSwitchUrl, &s.storePage, &s.otherAppsUrl})
    if (!address->empty() && address->rfind("https://", 0) != 0) std::abort();
  return 0;
}
