/*
 * Checks how Clock turns frame lengths into physics steps and into the times read from it. Each
 * table case feeds equal frames to a new clock and sums the steps that beginFrame returns. A
 * separate test reads the deltas after a capped frame, a stopped one and inside a physics step.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"

using engine::core::Clock;

namespace {

struct StepCase {
  float scale;
  float frame;
  int frames;
  int expectedSteps;
};

class ClockSteps : public testing::TestWithParam<StepCase> {};

TEST_P(ClockSteps, PhysicsStepsFollowScaledTime) {
  const StepCase c = GetParam();
  Clock clock;
  clock.setTimeScale(c.scale);
  int steps = 0;
  // Time left over from one frame must carry into the next: a 1/60 s frame is shorter than a 0.02
  // s step, yet 60 of them give 50 steps.
  for (int i = 0; i < c.frames; ++i) steps += clock.beginFrame(c.frame);
  EXPECT_EQ(steps, c.expectedSteps);
  EXPECT_EQ(clock.frameCount(), uint64_t(c.frames));
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockSteps,
                         testing::Values(StepCase{1.0f, 0.02f, 50, 50},      // one step a frame
                                         StepCase{1.0f, 1.0f / 60, 60, 50},  // 60 fps: 50 steps a second
                                         StepCase{0.0f, 0.02f, 100, 0},      // time stopped
                                         StepCase{0.5f, 0.02f, 100, 50},     // slow motion
                                         StepCase{1.0f, 5.0f, 1, 5}));       // capped frame

TEST(Clock, FrameTimeIsCappedAndScaled) {
  Clock clock;
  clock.beginFrame(1.0f);
  EXPECT_FLOAT_EQ(clock.deltaTime(), engine::core::kMaxFrameTime);
  clock.setTimeScale(0);
  clock.beginFrame(0.016f);
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.016f);
  // Only the first frame moved time: its 1.0 s was cut to 0.1 s, and the second was scaled by 0.
  EXPECT_NEAR(clock.time(), 0.1, 1e-6);
  clock.beginPhysicsStep();
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.02f) << "inside a physics step the step is the delta";
}

}  // namespace
