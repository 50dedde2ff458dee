#pragma once
// Fuzzers feed parsers garbage on purpose: their log lines are expected and would only
// slow the run, so they go nowhere. A failed check (a caller's bug) still aborts, since
// no input from outside may reach one.

#include <cstdio>
#include <cstdlib>

#include "engine/core/check.h"
#include "engine/core/log.h"

namespace tiptoe::fuzz {

inline void quietLogAndFatalChecks() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::core::setLogSink([](engine::core::LogLevel, std::string_view, std::string_view) {});
  engine::core::setCheckHandler([](const char* expression, const char* file, int line) {
    std::fprintf(stderr, "check failed: %s at %s:%d\n", expression, file, line);
    std::abort();
  });
}

}  // namespace tiptoe::fuzz
