// A state that holds one pose (a clip that does not loop, past its end) is not
// sampled again frame after frame; whatever else changes the pose must still show at
// once: game code turning the object by hand, a new state, the state played from its
// start, a layer's weight, a rebind.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/anim/anim_rigs.h"

namespace {

using namespace tiptoe::test;

struct HeldCase {
  const char* name;
  std::function<void(AnimWorld&, Animator&, engine::scene::Transform& leaf)> change;
  float seconds;        // run after the change
  float expectedAngle;  // of the leaf, degrees
};

class HeldPose : public testing::TestWithParam<HeldCase>, protected DoorFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(buildDoorRig()); }
};

TEST_P(HeldPose, AChangeShowsAtOnce) {
  animator->setBool("OpenDoor", true);
  rig.run(1.5f);  // open, and held there for half a second
  ASSERT_TRUE(animator->currentStateIs(0, "Opening"));
  ASSERT_NEAR(leafAngle(), 90.0f, 0.01f);
  GetParam().change(rig, *animator, *leaf);
  rig.run(GetParam().seconds);
  EXPECT_NEAR(leafAngle(), GetParam().expectedAngle, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldPose,
    testing::Values(
        HeldCase{"NothingChanges", [](AnimWorld&, Animator&, engine::scene::Transform&) {}, 1.0f, 90.0f},
        HeldCase{"LeafTurnedByHand", [](AnimWorld&, Animator&, engine::scene::Transform& l) { l.setLocalRotation(yaw(30)); }, 0.02f,
                 90.0f},
        HeldCase{"ClosedAgain", [](AnimWorld&, Animator& a, engine::scene::Transform&) { a.setBool("OpenDoor", false); }, 0.5f, 45.0f},
        HeldCase{"PlayedFromItsStart", [](AnimWorld&, Animator& a, engine::scene::Transform&) { a.play("Opening", 0, 0); }, 0.5f,
                 45.0f},
        HeldCase{"HalfLayerWeight", [](AnimWorld&, Animator& a, engine::scene::Transform&) { a.setLayerWeight(0, 0.5f); }, 0.02f,
                 45.0f},
        HeldCase{"ZeroLayerWeightLeavesItAlone",
                 [](AnimWorld&, Animator& a, engine::scene::Transform& l) {
                   a.setLayerWeight(0, 0);
                   l.setLocalRotation(yaw(30));
                 },
                 0.1f, 30.0f},
        HeldCase{"FullWeightAgainAfterZero",
                 [](AnimWorld& rig, Animator& a, engine::scene::Transform& l) {
                   a.setLayerWeight(0, 0);
                   l.setLocalRotation(yaw(30));
                   rig.run(0.1f);
                   a.setLayerWeight(0, 1);
                 },
                 0.02f, 90.0f},
        HeldCase{"ReboundAfterATurnByHand",
                 [](AnimWorld&, Animator& a, engine::scene::Transform& l) {
                   l.setLocalRotation(yaw(30));
                   a.rebind();
                 },
                 0.02f, 90.0f}),
    [](const testing::TestParamInfo<HeldCase>& i) { return std::string(i.param.name); });

}  // namespace
