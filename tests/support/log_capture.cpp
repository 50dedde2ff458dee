/*
 * Keeps the log lines of the running test and turns unexpected errors into GoogleTest failures.
 * The hooks pass each line, and each failed check as an error line, to deliverLogLine, which
 * offers it to the live ExpectLogs from newest to oldest. The first match takes it, so no failure
 * is raised.
 */
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <mutex>

#include "engine/core/check.h"

namespace tiptoe::test {
namespace {
ExpectLog* g_expect = nullptr;
std::vector<LogLine> g_all;
std::mutex g_mutex;

class ResetListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    std::lock_guard lock(g_mutex);
    g_all.clear();
  }
};
}  // namespace

ExpectLog::ExpectLog(std::string idPrefix) : m_prefix(std::move(idPrefix)), m_previous(g_expect) {
  g_expect = this;
}
// The ExpectLogs form a stack through m_previous, so destroy them in reverse order of creation.
ExpectLog::~ExpectLog() { g_expect = m_previous; }
int ExpectLog::count() const { return int(m_lines.size()); }

const std::vector<LogLine>& capturedLog() { return g_all; }

void deliverLogLine(const LogLine& line) {
  std::lock_guard lock(g_mutex);
  g_all.push_back(line);
  for (ExpectLog* e = g_expect; e; e = e->m_previous) {
    // Tests for a leading prefix at any level; an empty prefix takes every line.
    if (line.id.rfind(e->m_prefix, 0) == 0) {
      e->m_lines.push_back(line);
      return;
    }
  }
  if (line.level == engine::core::LogLevel::Error)
    ADD_FAILURE() << "unexpected error log [" << line.id << "] " << line.message;
}

void installTestHooks() {
  engine::core::setLogSink([](engine::core::LogLevel level, std::string_view id, std::string_view message) {
    deliverLogLine({level, std::string(id), std::string(message)});
  });
  engine::core::setCheckHandler([](const char* expr, const char* file, int line) {
    engine::core::logError("check.failed", "%s at %s:%d", expr, file, line);
  });
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
}

}  // namespace tiptoe::test
