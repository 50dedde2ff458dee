/*
 * Feeds key, virtual axis, button and pointer events into Input by hand and checks what can be
 * read back within a frame and after it. Calling newFrame marks the boundary: it ends the
 * one-frame edges, while held keys and fingers still down carry over. The two virtual sources,
 * standard and touchPad, share axis names but no values.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/input/input.h"

using namespace engine::input;

namespace {

TEST(Input, KeyEdgesLastOneFrame) {
  Input in;
  in.setKey(Key::Space, true);
  EXPECT_TRUE(in.keyDown(Key::Space));
  EXPECT_TRUE(in.key(Key::Space));
  in.newFrame();
  EXPECT_FALSE(in.keyDown(Key::Space));
  EXPECT_TRUE(in.key(Key::Space));
  in.setKey(Key::Space, false);
  EXPECT_TRUE(in.keyUp(Key::Space));
  EXPECT_EQ(keyFromName("escape"), Key::Escape);
  EXPECT_EQ(keyFromName("Left Shift"), Key::LeftShift);
  EXPECT_EQ(keyFromName("hyper"), Key::None);
}

TEST(Input, TwoVirtualSourcesAreSeparate) {
  Input in;
  in.standard().setAxis("Horizontal1", 0.5f);
  // The value is beyond -1 on purpose: an axis is not cut to the range -1 to 1.
  in.touchPad().setAxis("Horizontal1", -2.0f);
  EXPECT_FLOAT_EQ(in.standard().axis("Horizontal1"), 0.5f);
  EXPECT_FLOAT_EQ(in.touchPad().axis("Horizontal1"), -2.0f);
  EXPECT_FLOAT_EQ(in.standard().axis("Vertical"), 0.0f) << "an unknown axis reads 0";
}

TEST(Input, ButtonPressedAndReleasedInOneFrameStillCounts) {
  Input in;
  in.standard().pressButton("Jump");
  // Both calls come before newFrame, so the edges must be kept apart from the held state; a tap
  // shorter than a frame would otherwise be lost.
  in.standard().releaseButton("Jump");
  EXPECT_TRUE(in.standard().buttonDown("Jump"));
  EXPECT_TRUE(in.standard().buttonUp("Jump"));
  EXPECT_FALSE(in.standard().button("Jump"));
  in.newFrame();
  EXPECT_FALSE(in.standard().buttonDown("Jump"));
}

TEST(Input, PointersTrackSeveralFingers) {
  Input in;
  in.pointerDown(1, {100, 600});
  in.pointerDown(2, {1000, 300});
  in.newFrame();
  // The delta is the movement since the last position, 1010 - 1000 = 10. Finger 1 sent nothing
  // after newFrame, so its phase has gone to Stationary.
  in.pointerMove(2, {1010, 290});
  ASSERT_NE(in.pointer(2), nullptr);
  EXPECT_EQ(in.pointer(2)->phase, PointerPhase::Moved);
  EXPECT_FLOAT_EQ(in.pointer(2)->delta.x, 10);
  EXPECT_EQ(in.pointer(1)->phase, PointerPhase::Stationary);
  in.pointerUp(1, {100, 600});
  in.newFrame();
  EXPECT_EQ(in.pointer(1), nullptr);
  EXPECT_EQ(in.pointers().size(), 1u);
}

struct AxisBound {
  float in, out;
};
class AxisValues : public testing::TestWithParam<AxisBound> {};

// No source can set a look that turns into infinity or NaN further on.
TEST_P(AxisValues, AreFiniteAndBounded) {
  Input in;
  in.touchPad().setAxis("Horizontal1", GetParam().in);
  // Exact equality also catches a NaN that slips through, since NaN equals nothing, itself
  // included. Infinities stop at the bound of their sign; NaN has no usable order and reads 0.
  EXPECT_EQ(in.touchPad().axis("Horizontal1"), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Cases, AxisValues,
                         testing::Values(AxisBound{4.0f, 4.0f}, AxisBound{-kMaxAxisMagnitude, -kMaxAxisMagnitude},
                                         AxisBound{1e30f, kMaxAxisMagnitude}, AxisBound{-1e30f, -kMaxAxisMagnitude},
                                         AxisBound{std::numeric_limits<float>::infinity(), kMaxAxisMagnitude},
                                         AxisBound{std::numeric_limits<float>::quiet_NaN(), 0.0f}));

}  // namespace
