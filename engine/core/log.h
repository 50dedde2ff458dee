#pragma once
// The platform log: one line per event, on standard error unless a test or the
// headless runner installs a sink of its own.

#include <cstdarg>
#include <functional>
#include <string_view>

namespace engine::core {

enum class LogLevel { Info, Warning, Error };

/// Receives every log line. `id` is a stable identifier ("prefs.damaged") that tests
/// and tools can match on; `message` is the formatted text without a newline.
using LogSink = std::function<void(LogLevel level, std::string_view id, std::string_view message)>;

/// Installs a sink and returns the previous one; an empty sink restores standard error.
LogSink setLogSink(LogSink sink);

/// printf-style. Safe to call from any thread; lines never interleave.
void log(LogLevel level, std::string_view id, const char* format, ...) __attribute__((format(printf, 3, 4)));

void logInfo(std::string_view id, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logWarning(std::string_view id, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logError(std::string_view id, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace engine::core
