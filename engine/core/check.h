#pragma once
// Checks for a caller's bug (content that failed to supply a reference, a NaN
// position): the handler runs (tests replace it to fail the test), then the caller
// takes its safe fallback. Never used for failures on a player's machine.

#include <functional>

namespace engine::core {

using CheckHandler = std::function<void(const char* expression, const char* file, int line)>;

/// Installs a handler and returns the previous one; the default logs an error line.
CheckHandler setCheckHandler(CheckHandler handler);
void checkFailed(const char* expression, const char* file, int line);

}  // namespace engine::core

/// Evaluates to the condition, so `if (!ENGINE_CHECK(p)) return;` reads as the fallback.
#define ENGINE_CHECK(cond) \
  ((cond) ? true : (::engine::core::checkFailed(#cond, __FILE__, __LINE__), false))
