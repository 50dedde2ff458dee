/*
 * Checks Random's repeatability and the bounds of its ranges by drawing many values from fixed
 * seeds, so a result does not change from run to run.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

using engine::core::Random;

namespace {

TEST(Random, SameSeedSameSequence) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.nextU32();
    EXPECT_EQ(x, b.nextU32());
    differs |= x != c.nextU32();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangeExcludesTheUpperEnd) {
  Random r(1);
  int seen[3] = {};
  for (int i = 0; i < 3000; ++i) {
    int v = r.range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++seen[v];
  }
  // An even spread gives about 1000 of each value in 3000 draws; 800 leaves room for chance.
  for (int n : seen) EXPECT_GT(n, 800);
  EXPECT_EQ(r.range(5, 5), 5) << "an empty range gives its lower end";
  EXPECT_EQ(r.range(-3, -2), -3);
}

TEST(Random, FloatRangeIncludesBothEnds) {
  Random r(3);
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = r.range(0.0f, 4.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 4.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Of 200000 even draws over 0 to 4, about 50 fall within 0.001 of each end.
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 3.999f);
}

TEST(Random, InsideUnitSphere) {
  Random r(5);
  for (int i = 0; i < 1000; ++i) EXPECT_LE(glm::length(r.insideUnitSphere()), 1.0f + 1e-6f);
}

}  // namespace
