/*
 * Formats each message into a stack buffer, then hands it to the installed sink or prints it to
 * standard error. One mutex guards both the sink and the output, so replacing the sink waits for a
 * line in progress.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine::core {
namespace {

std::mutex& logMutex() {
  static std::mutex m;
  return m;
}

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void vlog(LogLevel level, std::string_view id, const char* format, va_list args) {
  char buffer[1024];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  // vsnprintf returns the length the full text would have had, so it is capped: a 2000-character
  // message is cut to 1023, and a formatting error gives an empty one.
  std::string_view message(buffer, n < 0 ? 0 : (n >= int(sizeof buffer) ? sizeof buffer - 1 : size_t(n)));
  // The lock is held while the sink runs and is not recursive, so a sink must not log or call
  // setLogSink() itself.
  std::lock_guard lock(logMutex());
  if (LogSink& sink = currentSink()) {
    sink(level, id, message);
    return;
  }
  std::fprintf(stderr, "tiptoe %s [%.*s] %.*s\n", levelName(level), int(id.size()), id.data(),
               int(message.size()), message.data());
}

}  // namespace

LogSink setLogSink(LogSink sink) {
  std::lock_guard lock(logMutex());
  LogSink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

void log(LogLevel level, std::string_view id, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vlog(level, id, format, args);
  va_end(args);
}

// C variadic arguments cannot be passed on as "...", so each function needs its own va_list.
#define TIPTOE_LOG_AT(name, level)                               \
  void name(std::string_view id, const char* format, ...) {      \
    va_list args;                                                \
    va_start(args, format);                                      \
    vlog(level, id, format, args);                               \
    va_end(args);                                                \
  }
TIPTOE_LOG_AT(logInfo, LogLevel::Info)
TIPTOE_LOG_AT(logWarning, LogLevel::Warning)
TIPTOE_LOG_AT(logError, LogLevel::Error)
#undef TIPTOE_LOG_AT

}  // namespace engine::core
