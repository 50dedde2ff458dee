// Clips on their own: sampling between keys, wrapping and holding, root motion over
// intervals that cross the loop.

#include <gtest/gtest.h>

#include "tests/anim/anim_rigs.h"

namespace {

using namespace tiptoe::test;

// swingClip passes no length, so 0.75 has to come from its last key; holdClip has a single key at
// 0, so its 2.0 can only be the given length.
TEST(Clip, LengthComesFromTheLastKeyUnlessGiven) {
  EXPECT_FLOAT_EQ(swingClip("s", "A", 0, 90, 0.75f)->length(), 0.75f);
  EXPECT_FLOAT_EQ(holdClip("h", "A", 0, 2.0f)->length(), 2.0f);
  EXPECT_GT(AnimationClip::create({})->length(), 0) << "an empty clip still has a length to divide by";
}

TEST(Clip, RotationKeysAreSlerpedAndTheEndsHeld) {
  ClipPtr c = swingClip("s", "A", 0, 90, 1.0f);
  EXPECT_NEAR(yawOf(c->sampleRotation(0, 0.5f)), 45, 1e-3);
  EXPECT_NEAR(yawOf(c->sampleRotation(0, 0.25f)), 22.5f, 1e-3) << "constant angular speed";
  // Times before the first key or after the last take that key's value; nothing is extrapolated.
  EXPECT_NEAR(yawOf(c->sampleRotation(0, -1)), 0, 1e-4);
  EXPECT_NEAR(yawOf(c->sampleRotation(0, 3)), 90, 1e-4);
}

TEST(Clip, KeysAreSortedAndPositionsLerped) {
  // The later key is listed first on purpose: once sorted, 0.25 s lies a quarter of the way from y
  // = 0 to y = 2, which is 0.5.
  ClipPtr c = AnimationClip::create(
      {.curves = {{.path = "A", .position = {{1.0f, {0, 2, 0}}, {0.0f, {0, 0, 0}}}, .scale = {{0, Vec3(2)}}}}});
  EXPECT_NEAR(c->samplePosition(0, 0.25f).y, 0.5f, 1e-6);
  EXPECT_EQ(c->sampleScale(0, 0.7f), Vec3(2));
}

TEST(Clip, ClipTimeWrapsLoopsAndClampsTheRest) {
  ClipPtr loop = holdClip("l", "A", 0, 2.0f, true);
  ClipPtr once = holdClip("o", "A", 0, 2.0f, false);
  // The argument counts clip lengths, the result is in seconds: 1.25 × 2 s = 2.5 s, which wraps to
  // 0.5 s in the loop and stops at 2 s in the other clip.
  EXPECT_FLOAT_EQ(loop->clipTime(1.25f), 0.5f);
  EXPECT_FLOAT_EQ(once->clipTime(1.25f), 2.0f);
  EXPECT_FLOAT_EQ(once->clipTime(-0.5f), 0.0f);
}

// n0 and n1 are in clip lengths and aren't wrapped, so their whole parts count loops.
struct RootCase {
  float n0, n1;
  float metres;  // forward (along -Z)
};

class RootDeltaOfWalk : public testing::TestWithParam<RootCase> {};

TEST_P(RootDeltaOfWalk, CarriesAcrossTheWrap) {
  const RootCase c = GetParam();
  ClipPtr walk = walkClip(1.5f);
  RootDelta d = walk->rootDelta(c.n0, c.n1);
  EXPECT_NEAR(-d.position.z, c.metres, 1e-4);
  EXPECT_NEAR(d.position.x, 0, 1e-5);
}

// One loop covers 1.5 m: 0.9 to 1.1 is 0.2 loops, or 0.3 m across the wrap, and a reversed
// interval gives a negative distance.
INSTANTIATE_TEST_SUITE_P(Table, RootDeltaOfWalk,
                         testing::Values(RootCase{0.0f, 0.5f, 0.75f}, RootCase{0.9f, 1.1f, 0.3f},
                                         RootCase{0.5f, 3.5f, 4.5f}, RootCase{1.1f, 0.9f, -0.3f},
                                         RootCase{0.3f, 0.3f, 0.0f}));

TEST(Clip, RootDeltaIsInTheFrameAtTheIntervalsStart) {
  // Walks 1 m a second while turning 90 degrees left: from half-way, "forward" has
  // already turned 45 degrees.
  ClipPtr c = walkClip(1.0f, 90);
  RootDelta whole = c->rootDelta(0, 1);
  RootDelta first = c->rootDelta(0, 0.5f);
  RootDelta second = c->rootDelta(0.5f, 1);
  // The second delta is relative to the pose half-way, so the first rotation must turn it before
  // the two add up.
  Vec3 joined = first.position + first.rotation * second.position;
  EXPECT_NEAR(glm::distance(joined, whole.position), 0, 1e-4);
  EXPECT_NEAR(yawOf(first.rotation * second.rotation), 90, 1e-3);
  EXPECT_NEAR(yawOf(second.rotation), 45, 1e-3);
}

TEST(Clip, NoRootCurvesNoMotion) {
  ClipPtr c = holdClip("h", "A", 0);
  EXPECT_FALSE(c->hasRootMotion());
  EXPECT_EQ(c->rootDelta(0, 5).position, Vec3(0));
}

}  // namespace
