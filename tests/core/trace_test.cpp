// Trace lines are JSON a reader can trust: times keep every frame however long the
// run, numbers that are not finite are null, floats print as the float they are.

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/clock.h"
#include "engine/core/trace.h"
#include "tests/support/log_capture.h"

namespace {

using engine::core::Clock;
using engine::core::Trace;

// Runs 500000 frames of 0.02 s, then writes one line on each side of a single further frame. With
// six significant digits both 10000 and 10000.02 would print as 10000, and the two frames could
// not be told apart.
TEST(Trace, TimesKeepEveryFrameAfterTenThousandSeconds) {
  Clock clock;
  Trace trace;
  trace.setClock(&clock);
  trace.keepInMemory(true);
  for (int i = 0; i < 10000 * 50; ++i) clock.beginFrame(0.02f);
  trace.write("a");
  clock.beginFrame(0.02f);
  trace.write("b");
  const std::string& m = trace.memory();
  // Cuts out a line's text up to its first comma, which is the time field, because "t" is written
  // first.
  auto timeOf = [&](size_t line) {
    size_t start = 0;
    for (size_t i = 0; i < line; ++i) start = m.find('\n', start) + 1;
    return m.substr(start, m.find(',', start) - start);
  };
  EXPECT_NE(timeOf(0), timeOf(1)) << m;
  EXPECT_EQ(m.find("e+"), std::string::npos) << m;
}

TEST(Trace, NumbersThatAreNotFiniteAreNullAndFloatsPrintShort) {
  Clock clock;
  for (int i = 0; i < 5; ++i) clock.beginFrame(0.02f);
  Trace trace;
  trace.setClock(&clock);
  trace.keepInMemory(true);
  trace.write("n", {{"nan", std::numeric_limits<double>::quiet_NaN()},
                    {"inf", std::numeric_limits<float>::infinity()},
                    {"f", 0.3f},
                    {"d", 0.25}});
  // Five frames of 0.02 s give t 0.1. The float 0.3 must not be printed as the double it widens
  // to, 0.30000001192092896.
  EXPECT_EQ(trace.memory(), "{\"t\":0.1,\"frame\":5,\"event\":\"n\",\"nan\":null,\"inf\":null,\"f\":0.3,\"d\":0.25}\n");
}

TEST(Trace, AFullDiskIsSaidOnceAndReported) {
  tiptoe::test::ExpectLog failed("trace.write_failed");
  Trace trace;
  // Opening /dev/full succeeds and only writing to it fails, so the error shows up in write or
  // close, not here.
  ASSERT_TRUE(trace.open("/dev/full"));
  for (int i = 0; i < 3; ++i) trace.write("x");
  EXPECT_TRUE(trace.failed());
  EXPECT_FALSE(trace.close());
  EXPECT_EQ(failed.count(), 1);
}

}  // namespace
