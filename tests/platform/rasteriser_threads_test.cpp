// The software rasteriser's thread count suggested from the cores the game may run on,
// with a count already set (the player's) left alone.

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/window.h"

namespace {

class RasteriserThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sched_getaffinity(0, sizeof m_cores, &m_cores), 0);
    if (const char* v = std::getenv("LP_NUM_THREADS")) m_env = v;
    unsetenv("LP_NUM_THREADS");
  }
  void TearDown() override {
    sched_setaffinity(0, sizeof m_cores, &m_cores);
    if (m_env) setenv("LP_NUM_THREADS", m_env->c_str(), 1);
    else unsetenv("LP_NUM_THREADS");
  }
  /// Limits this thread to the first `n` of the cores it had; false when it had fewer.
  bool runOn(int n) {
    cpu_set_t some;
    CPU_ZERO(&some);
    int taken = 0;
    for (int c = 0; c < CPU_SETSIZE && taken < n; ++c)
      if (CPU_ISSET(c, &m_cores)) {
        CPU_SET(c, &some);
        ++taken;
      }
    return taken == n && sched_setaffinity(0, sizeof some, &some) == 0;
  }
  static std::string env() {
    const char* v = std::getenv("LP_NUM_THREADS");
    return v ? v : "(unset)";
  }

 private:
  cpu_set_t m_cores{};
  std::optional<std::string> m_env;
};

TEST_F(RasteriserThreads, OneMoreThanTheCoresTheGameMayRunOn) {
  struct Case {
    int cores;
    int expected;  // 0: left as the driver has it
    const char* env;
  };
  const Case cases[] = {{1, 0, "(unset)"}, {2, 3, "3"}, {3, 4, "4"}};
  for (const Case& c : cases) {
    unsetenv("LP_NUM_THREADS");
    if (!runOn(c.cores)) GTEST_SKIP() << "this machine lets the test use fewer than " << c.cores << " cores";
    EXPECT_EQ(engine::platform::suggestRasteriserThreads(), c.expected) << c.cores << " cores";
    EXPECT_EQ(env(), c.env) << c.cores << " cores";
  }
}

TEST_F(RasteriserThreads, ACountAlreadySetIsKept) {
  ASSERT_TRUE(runOn(2) || runOn(1));
  setenv("LP_NUM_THREADS", "7", 1);
  EXPECT_EQ(engine::platform::suggestRasteriserThreads(), 0);
  EXPECT_EQ(env(), "7");
  setenv("LP_NUM_THREADS", "", 1);  // set, though empty: still the player's
  EXPECT_EQ(engine::platform::suggestRasteriserThreads(), 0);
  EXPECT_EQ(env(), "");
}

}  // namespace
