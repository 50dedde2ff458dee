#pragma once
// Every test runs with a log sink that turns error lines and failed checks into test
// failures, unless the test says it expects them with ExpectLog.

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace tiptoe::test {

struct LogLine {
  engine::core::LogLevel level;
  std::string id;
  std::string message;
};

/// While alive, error lines whose id starts with `idPrefix` are expected: they are
/// recorded instead of failing the test. count() tells how many arrived.
class ExpectLog {
 public:
  explicit ExpectLog(std::string idPrefix);
  ~ExpectLog();
  int count() const;
  const std::vector<LogLine>& lines() const { return m_lines; }

 private:
  friend void deliverLogLine(const LogLine& line);
  std::string m_prefix;
  std::vector<LogLine> m_lines;
  ExpectLog* m_previous;
};

/// All lines of the current test, any level.
const std::vector<LogLine>& capturedLog();
void deliverLogLine(const LogLine& line);
void installTestHooks();

}  // namespace tiptoe::test
