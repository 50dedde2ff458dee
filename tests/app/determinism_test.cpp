// The same seed, script and starting data give the same run: the same trace byte for
// byte and the same end-state hash, whether the process may use every core, two or
// one (the writer thread and the physics then share a core with everything else).

#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/session.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using tiptoe::test::readFile;
using tiptoe::test::TempDir;

// Runs with the process's threads allowed on the first `cores` cores (0: all).
struct PinnedTo {
  cpu_set_t before;
  explicit PinnedTo(int cores) {
    sched_getaffinity(0, sizeof before, &before);
    if (cores <= 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c = 0, taken = 0; c < CPU_SETSIZE && taken < cores; ++c)
      if (CPU_ISSET(c, &before)) {
        CPU_SET(c, &set);
        ++taken;
      }
    sched_setaffinity(0, sizeof set, &set);
  }
  ~PinnedTo() { sched_setaffinity(0, sizeof before, &before); }
};

struct RunResult {
  std::string trace, hash;
};

RunResult runRoute(const char* route, int cores) {
  PinnedTo pin(cores);
  TempDir dir;
  app::Options o;
  o.headless = true;
  o.seed = 11;
  o.scene = "TestHouse";
  o.seconds = 8;
  o.dataDir = (dir.path / "data").string();
  o.script = std::string(TIPTOE_ROUTES_DIR) + "/" + route;
  o.trace = (dir.path / "trace.jsonl").string();
  RunResult run;
  {
    app::GameSession session(o);
    EXPECT_EQ(session.prepare(), app::PrepareResult::Ready);
    EXPECT_EQ(session.run(), 0);
    run.hash = session.endStateHash();
  }
  run.trace = readFile(o.trace);
  return run;
}

TEST(Determinism, TheSameRunOnAllCoresOnTwoAndOnOneGivesTheSameTraceAndHash) {
  const RunResult all = runRoute("test_house.jsonl", 0);
  ASSERT_EQ(all.hash.size(), 16u);
  EXPECT_NE(all.trace.find("\"event\":\"end_state\",\"hash\":\"" + all.hash + "\""), std::string::npos)
      << "the trace ends with the hash";
  EXPECT_NE(all.trace.find("\"event\":\"item\""), std::string::npos) << "the route should have got somewhere";
  for (int cores : {0, 1, 2}) {
    SCOPED_TRACE(std::to_string(cores) + " cores");
    const RunResult again = runRoute("test_house.jsonl", cores);
    EXPECT_EQ(again.hash, all.hash);
    EXPECT_EQ(again.trace, all.trace);
  }
}

TEST(Determinism, ADifferentRunGivesADifferentHash) {
  EXPECT_NE(runRoute("test_house.jsonl", 0).hash, runRoute("test_house_windows.jsonl", 0).hash);
}

}  // namespace
