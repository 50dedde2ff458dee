// An input script: any bytes give events or a line-numbered error, never a throw or a
// fault, and every event it lets through is within what the game can use.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script.h"
#include "engine/input/input.h"
#include "fuzz/fuzz_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tiptoe::fuzz::quietLogAndFatalChecks();
  app::ScriptParse parsed = app::parseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.error.empty()) {
    if (parsed.error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  double last = 0;
  for (const app::ScriptEvent& e : parsed.events) {
    // Sorted and finite within each part; a scene mark starts the next part at 0, a
    // watch line the next part (the events after it apply after it, in time order).
    if (e.kind == app::ScriptEvent::Kind::Scene || e.kind == app::ScriptEvent::Kind::Watch) last = 0;
    if (!(e.time >= last) || !std::isfinite(e.time)) std::abort();
    last = e.time;
    if (!std::isfinite(e.value) || std::abs(e.value) > engine::input::kMaxAxisMagnitude) std::abort();
    if (e.kind != app::ScriptEvent::Kind::Quit && e.name.empty()) std::abort();
  }
  return 0;
}
