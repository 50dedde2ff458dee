/*
 * Sends failed checks to one process-wide handler, or to the error log while none is installed.
 */
#include "engine/core/check.h"

#include "engine/core/log.h"

namespace engine::core {
namespace {
// A function-local static is built on first use, so checks work even during static initialisation.
CheckHandler& currentHandler() {
  static CheckHandler handler;
  return handler;
}
}  // namespace

CheckHandler setCheckHandler(CheckHandler handler) {
  CheckHandler previous = std::move(currentHandler());
  currentHandler() = std::move(handler);
  return previous;
}

void checkFailed(const char* expression, const char* file, int line) {
  if (CheckHandler& h = currentHandler()) {
    h(expression, file, line);
    return;
  }
  logError("check.failed", "%s at %s:%d", expression, file, line);
}

}  // namespace engine::core
