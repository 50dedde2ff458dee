// State machines: the door's bool, triggers, any-state transitions, cross-fades and
// the queries game code makes during them, exit times, a disabled animator.

#include <gtest/gtest.h>

#include "tests/anim/anim_rigs.h"

namespace {

using namespace tiptoe::test;

class DoorTest : public testing::Test, protected DoorFixture {
 protected:
  // buildDoorRig reports failure as a bool because ASSERT macros need a void function. A fatal
  // failure in SetUp also keeps the test body from running with null pointers.
  void SetUp() override { ASSERT_TRUE(buildDoorRig()); }
};

TEST_F(DoorTest, BoolOpensTheLeafAndShutsItAgain) {
  rig.run(0.5f);
  EXPECT_TRUE(animator->currentStateIs(0, "Closed"));
  EXPECT_NEAR(leafAngle(), 0, 1e-3);

  animator->setBool("OpenDoor", true);
  rig.run(0.5f);
  EXPECT_TRUE(animator->currentStateIs(0, "Opening"));
  EXPECT_GT(leafAngle(), 30);
  EXPECT_LT(leafAngle(), 60) << "half-way through the swing";
  // Together with the half second before it this makes 1.5 s, past the end of the swing, so the
  // leaf must rest exactly at the last key.
  rig.run(1.0f);
  EXPECT_NEAR(leafAngle(), 90, 1e-3) << "the clip holds its end";

  animator->setBool("OpenDoor", false);
  rig.run(0.2f);
  EXPECT_TRUE(animator->currentStateIs(0, "Closing"));
  EXPECT_LT(leafAngle(), 90);
  rig.run(1.0f);
  EXPECT_NEAR(leafAngle(), 0, 1e-3);
}

TEST_F(DoorTest, SettingTheSameValueAgainChangesNothing) {
  animator->setBool("OpenDoor", true);
  rig.run(1.5f);
  // Normalized time keeps counting after a clip has reached its end, which is why it can show
  // below that the state went on and was not entered afresh.
  float normalized = animator->normalizedTime(0);
  animator->setBool("OpenDoor", true);
  rig.run(0.2f);
  EXPECT_TRUE(animator->currentStateIs(0, "Opening"));
  EXPECT_GT(animator->normalizedTime(0), normalized) << "the state was not restarted";
  EXPECT_NEAR(leafAngle(), 90, 1e-3);
}

TEST_F(DoorTest, ALeafAtRestIsNotRewrittenEveryFrame) {
  animator->setBool("OpenDoor", true);
  rig.run(1.5f);
  // Read once the swing is over. The animator keeps evaluating the open pose after this, but
  // writing the same rotation again must not raise the version.
  uint64_t version = leaf->poseVersion();
  rig.run(0.5f);
  EXPECT_EQ(leaf->poseVersion(), version) << "physics would see the open door move every frame";
}

TEST_F(DoorTest, TimeScaleZeroFreezesTheSwing) {
  animator->setBool("OpenDoor", true);
  rig.run(0.3f);
  float angle = leafAngle();
  float normalized = animator->normalizedTime(0);
  rig.world.setTimeScale(0);
  rig.run(1.0f);
  // Exact equality is meant: frames still run at time scale 0, and they must not change the angle
  // at all.
  EXPECT_EQ(leafAngle(), angle);
  EXPECT_EQ(animator->normalizedTime(0), normalized);
  rig.world.setTimeScale(1);
  rig.run(0.1f);
  EXPECT_GT(leafAngle(), angle);
}

TEST_F(DoorTest, DisabledAnimatorLeavesTransformsAndResumesWhereItWas) {
  animator->setBool("OpenDoor", true);
  rig.run(0.3f);
  float normalized = animator->normalizedTime(0);
  animator->setEnabled(false);
  leaf->setLocalRotation(yaw(-40));  // a ragdoll or a script moves the part meanwhile
  rig.run(1.0f);
  EXPECT_NEAR(leafAngle(), -40, 1e-3);
  // Time does not pass for a disabled animator, so the second spent switched off is not caught up
  // on later.
  EXPECT_EQ(animator->normalizedTime(0), normalized);
  EXPECT_EQ(rig.system.animatorCount(), 0);

  animator->setEnabled(true);
  rig.run(0.02f);
  EXPECT_TRUE(animator->currentStateIs(0, "Opening"));
  EXPECT_GT(animator->normalizedTime(0), normalized) << "resumes, does not restart";
  // One frame takes the leaf from -40 to a positive angle: the animator writes the clip's pose
  // outright and does not add to whatever the transform held.
  EXPECT_GT(leafAngle(), 0);
}

TEST_F(DoorTest, HidingTheDoorTakesItsAnimatorOut) {
  door->setActive(false);
  // No frame runs in between, so the animator has to leave and rejoin the system within setActive
  // itself.
  EXPECT_EQ(rig.system.animatorCount(), 0);
  door->setActive(true);
  EXPECT_EQ(rig.system.animatorCount(), 1);
}

TEST_F(DoorTest, DestroyedDoorLeavesTheSystem) {
  rig.world.destroy(*door);
  // Here one frame is allowed to pass between the destroy call and the count. The longer run
  // afterwards would touch the dead animator if the system still held it.
  rig.run(0.02f);
  EXPECT_EQ(rig.system.animatorCount(), 0);
  rig.run(0.1f);  // nothing dangles
}

// --- triggers, any state, exit time -----------------------------------------------

ControllerPtr shooterController() {
  // An empty source name means any state. Shoot goes back to Idle without a condition, on exit
  // time alone: 1 is a full pass of its 0.2 s clip. Apart from the fades to and from Dizzy the
  // transitions take no time, so those changes show after one frame.
  return AnimatorController::create({
      .parameters = {{.name = "shoot", .type = ParameterType::Trigger},
                     {.name = "Dizzy", .type = ParameterType::Bool},
                     {.name = "Mode", .type = ParameterType::Int, .defaultValue = 0}},
      .layers = {{
          .name = "Base",
          .states = {{.name = "Idle", .clip = holdClip("Idle", "Hips/Spine", 0)},
                     {.name = "Shoot", .clip = holdClip("Shoot", "Hips/Spine", 20, 0.2f, false)},
                     {.name = "Dizzy", .clip = holdClip("Dizzy", "Hips/Spine", -10)},
                     {.name = "Crouch", .clip = holdClip("Crouch", "Hips/Spine", 5)}},
          .transitions = {{.from = "Idle", .to = "Shoot", .conditions = {{"shoot", ConditionMode::If}},
                           .duration = 0},
                          {.from = "Shoot", .to = "Idle", .duration = 0, .exitTime = 1},
                          {.from = "", .to = "Dizzy", .conditions = {{"Dizzy", ConditionMode::If}}, .duration = 0.1f},
                          {.from = "Dizzy", .to = "Idle", .conditions = {{"Dizzy", ConditionMode::IfNot}},
                           .duration = 0.1f},
                          {.from = "Idle", .to = "Crouch", .conditions = {{"Mode", ConditionMode::Equals, 2}},
                           .duration = 0},
                          {.from = "Crouch", .to = "Idle", .conditions = {{"Mode", ConditionMode::NotEqual, 2}},
                           .duration = 0}},
      }},
  });
}

class ShooterTest : public testing::Test {
 protected:
  void SetUp() override {
    rig.build([&](World& w) { walker = &buildWalker(w, shooterController()); });
    animator = walker->getComponent<Animator>();
    // Settles the machine in Idle, so that a test's first change is met by a running state and not
    // by the first frame.
    rig.run(0.1f);
  }
  AnimWorld rig;
  GameObject* walker = nullptr;
  Animator* animator = nullptr;
};

TEST_F(ShooterTest, TriggerFiresOnceAndIsConsumed) {
  animator->setTrigger("shoot");
  EXPECT_TRUE(animator->getBool("shoot"));
  rig.run(0.02f);
  EXPECT_TRUE(animator->currentStateIs(0, "Shoot"));
  EXPECT_FALSE(animator->getBool("shoot")) << "the transition used it up";
  // 0.3 s is longer than the 0.2 s clip, so the exit time has passed. The trigger was spent on
  // entry; were it still set, Idle would fire again at once.
  rig.run(0.3f);
  EXPECT_TRUE(animator->currentStateIs(0, "Idle")) << "back after the exit time";
  rig.run(0.5f);
  EXPECT_TRUE(animator->currentStateIs(0, "Idle")) << "fired once, not again";
}

TEST_F(ShooterTest, TriggerWaitsUntilATransitionCanUseIt) {
  animator->setBool("Dizzy", true);
  // Longer than the 0.1 s fade, so Dizzy is the current state, with no transition under way, when
  // the trigger is set.
  rig.run(0.2f);
  animator->setTrigger("shoot");
  rig.run(0.2f);
  EXPECT_TRUE(animator->currentStateIs(0, "Dizzy"));
  EXPECT_TRUE(animator->getBool("shoot")) << "no transition out of Dizzy tests it";
  animator->setBool("Dizzy", false);
  // The length matters: the fade takes 0.1 s and the shot another 0.2 s. At 0.2 s the machine is
  // inside Shoot; a run of 0.4 s would find it back in Idle.
  rig.run(0.2f);  // the fade back to Idle, then the trigger takes Idle to Shoot
  EXPECT_TRUE(animator->currentStateIs(0, "Shoot"));
  EXPECT_FALSE(animator->getBool("shoot"));
}

TEST_F(ShooterTest, ResetTriggerCancelsIt) {
  animator->setTrigger("shoot");
  // No frame runs between set and reset, so no transition gets to see the trigger.
  animator->resetTrigger("shoot");
  rig.run(0.1f);
  EXPECT_TRUE(animator->currentStateIs(0, "Idle"));
}

TEST_F(ShooterTest, AnyStateTransitionLeavesEveryStateAndDoesNotRestartItself) {
  for (const char* from : {"Idle", "Shoot", "Crouch"}) {
    SCOPED_TRACE(from);
    animator->play(from);
    // Crouch falls back to Idle as soon as Mode is not 2, so the mode has to match the state being
    // played. The comparison goes through std::string because two char pointers would compare
    // addresses, not text.
    animator->setInteger("Mode", from == std::string("Crouch") ? 2 : 0);
    animator->setBool("Dizzy", true);
    rig.run(0.02f);
    EXPECT_TRUE(animator->isInTransition(0));
    EXPECT_EQ(animator->nextStateName(0), "Dizzy");
    rig.run(0.2f);
    EXPECT_TRUE(animator->currentStateIs(0, "Dizzy"));
    // Dizzy stays true, so the any-state transition's condition still holds while Dizzy plays. If
    // it could target its own source, this time would drop back towards 0.
    float t = animator->normalizedTime(0);
    rig.run(0.2f);
    EXPECT_FALSE(animator->isInTransition(0));
    EXPECT_GT(animator->normalizedTime(0), t) << "the any-state transition did not restart Dizzy";
    // Cleared before leaving Dizzy; with Mode still 2, Idle would go straight on to Crouch and the
    // last check would fail.
    animator->setInteger("Mode", 0);
    animator->setBool("Dizzy", false);
    rig.run(0.3f);
    EXPECT_TRUE(animator->currentStateIs(0, "Idle"));
  }
}

TEST_F(ShooterTest, IntegerConditions) {
  // 1 matches neither the Equals 2 condition nor any other way out of Idle.
  animator->setInteger("Mode", 1);
  rig.run(0.1f);
  EXPECT_TRUE(animator->currentStateIs(0, "Idle"));
  animator->setInteger("Mode", 2);
  rig.run(0.02f);
  EXPECT_TRUE(animator->currentStateIs(0, "Crouch"));
  EXPECT_EQ(animator->getInteger("Mode"), 2);
  animator->setInteger("Mode", 3);
  rig.run(0.02f);
  EXPECT_TRUE(animator->currentStateIs(0, "Idle"));
}

// --- cross-fades and state names ---------------------------------------------------

ControllerPtr locomotionController() {
  // Mixes the ways of naming a state: machine and name in separate fields, both joined in the
  // name, and transitions that use the joined or the short form. The two speed tests are strict,
  // so at exactly 0.1 neither transition fires.
  return AnimatorController::create({
      .parameters = {{.name = "Speed"}},
      .layers = {{
          .name = "Base",
          .defaultState = "Locomotion.Idle",
          .states = {{.name = "Idle", .machine = "Locomotion", .clip = holdClip("Idle", "Hips", 0)},
                     {.name = "WalkRun", .machine = "Locomotion", .clip = holdClip("Walk", "Hips", 40)},
                     {.name = "Locomotion.TurnOnSpot", .clip = holdClip("Turn", "Hips", 80)}},
          .transitions = {{.from = "Locomotion.Idle", .to = "Locomotion.WalkRun",
                           .conditions = {{"Speed", ConditionMode::Greater, 0.1f}}, .duration = 0.5f},
                          {.from = "WalkRun", .to = "Idle",
                           .conditions = {{"Speed", ConditionMode::Less, 0.1f}}, .duration = 0.5f}},
      }},
  });
}

TEST(CrossFade, QueriesAndPoseDuringATransition) {
  AnimWorld rig;
  GameObject* walker = nullptr;
  rig.build([&](World& w) { walker = &buildWalker(w, locomotionController()); });
  auto& animator = *walker->getComponent<Animator>();
  engine::scene::Transform& hips = *walker->transform().find("Hips");
  rig.run(0.1f);
  EXPECT_EQ(animator.currentStateName(0), "Locomotion.Idle");
  EXPECT_EQ(animator.currentStateFullName(0), "Base.Locomotion.Idle");
  EXPECT_TRUE(animator.currentStateIs(0, "Locomotion.Idle"));
  EXPECT_TRUE(animator.currentStateIs(0, "Base.Locomotion.Idle"));
  EXPECT_TRUE(animator.currentStateIs(0, "Idle"));
  EXPECT_FALSE(animator.currentStateIs(0, "Locomotion.WalkRun"));
  // The hash covers the machine and state name without the layer, so it equals parameterId of that
  // same text and not of the Base-prefixed one.
  EXPECT_EQ(animator.currentStateNameHash(0), Animator::parameterId("Locomotion.Idle"));
  EXPECT_FALSE(animator.isInTransition(0));

  animator.setFloat("Speed", 1.0f);
  // 13 * 0.02 = 0.26 s of a 0.5 s fade is a progress of 0.52, which puts the hips at 0.52 * 40 =
  // 20.8 degrees.
  rig.run(0.26f);  // 13 frames: about half of the 0.5 s fade
  EXPECT_TRUE(animator.isInTransition(0));
  EXPECT_TRUE(animator.currentStateIs(0, "Locomotion.Idle")) << "the source plays until the fade ends";
  EXPECT_EQ(animator.nextStateName(0), "Locomotion.WalkRun");
  EXPECT_NEAR(yawOf(hips.localRotation()), 40 * 0.52f, 1.0f) << "poses cross-fade by progress";

  // Brings the total to 0.52 s, just past the fade, so the target has become the current state and
  // its pose stands alone.
  rig.run(0.26f);
  EXPECT_FALSE(animator.isInTransition(0));
  EXPECT_TRUE(animator.currentStateIs(0, "Locomotion.WalkRun"));
  EXPECT_NEAR(yawOf(hips.localRotation()), 40, 1e-3);
  EXPECT_TRUE(animator.nextStateName(0).empty());
}

TEST(CrossFade, ATransitionRunsToItsEndBeforeTheNextStarts) {
  AnimWorld rig;
  GameObject* walker = nullptr;
  rig.build([&](World& w) { walker = &buildWalker(w, locomotionController()); });
  auto& animator = *walker->getComponent<Animator>();
  animator.setFloat("Speed", 1.0f);
  rig.run(0.1f);
  // The fade is 0.1 s in when the way back becomes possible. At 0.3 s it still heads for WalkRun;
  // at 0.6 s it has finished, and the return fade has begun.
  animator.setFloat("Speed", 0.0f);
  rig.run(0.2f);
  EXPECT_EQ(animator.nextStateName(0), "Locomotion.WalkRun");
  rig.run(0.3f);
  EXPECT_TRUE(animator.isInTransition(0));
  EXPECT_EQ(animator.nextStateName(0), "Locomotion.Idle") << "then it heads back";
}

// A state without a clip puts its layer's objects back to the pose they had when the
// animator bound them; fades to and from it blend with that pose.
TEST(CrossFade, EmptyStateBlendsWithTheRestPose) {
  auto controller = AnimatorController::create({
      .parameters = {{.name = "OpenDoor", .type = ParameterType::Bool}},
      .layers = {{.name = "Base",
                  .states = {{.name = "Shut"}, {.name = "Open", .clip = holdClip("Open", "Hinge/Leaf", 90)}},
                  .transitions = {{.from = "Shut", .to = "Open", .conditions = {{"OpenDoor", ConditionMode::If}},
                                   .duration = 0.5f},
                                  {.from = "Open", .to = "Shut", .conditions = {{"OpenDoor", ConditionMode::IfNot}},
                                   .duration = 0.5f}}}},
  });
  AnimWorld rig;
  GameObject* door = nullptr;
  rig.build([&](World& w) { door = &buildDoor(w, controller); });
  engine::scene::Transform& leaf = *door->transform().find("Hinge/Leaf");
  // Has to come after the build and before the first run, where the animator binds the leaf and
  // records this as its rest pose. Set later, it would be an outside change and the expected -10
  // would not hold.
  leaf.setLocalRotation(yaw(-10));  // the leaf's rest pose
  auto& animator = *door->getComponent<Animator>();
  animator.setBool("OpenDoor", true);
  rig.run(0.24f);  // progress 0.48 after twelve frames
  // The fade goes from -10 to 90, a span of 100: -10 + 48 = 38 degrees.
  EXPECT_NEAR(yawOf(leaf.localRotation()), -10 + 100 * 0.48f, 1.0f);
  rig.run(0.5f);
  EXPECT_NEAR(yawOf(leaf.localRotation()), 90, 1e-3);
  animator.setBool("OpenDoor", false);
  // Longer than the 0.5 s fade, so the state without a clip stands alone here and has to write the
  // rest pose itself.
  rig.run(0.6f);
  EXPECT_TRUE(animator.currentStateIs(0, "Shut"));
  EXPECT_NEAR(yawOf(leaf.localRotation()), -10, 1e-3) << "all the way back, not left at the last fade step";
}

TEST(CrossFade, BlendsTheShortWayWhateverTheSignOfTheKeys) {
  // -q is the same rotation as q; content converted from Euler angles has both.
  ClipPtr flipped = AnimationClip::create({.curves = {{.path = "Hips", .rotation = {{0, -yaw(120)}}}}});
  auto controller = AnimatorController::create({
      .parameters = {{.name = "Go", .type = ParameterType::Bool}},
      .layers = {{.name = "Base",
                  .states = {{.name = "A", .clip = holdClip("A", "Hips", 0)}, {.name = "B", .clip = flipped}},
                  .transitions = {{.from = "A", .to = "B", .conditions = {{"Go", ConditionMode::If}}, .duration = 1}}}},
  });
  AnimWorld rig;
  GameObject* walker = nullptr;
  rig.build([&](World& w) { walker = &buildWalker(w, controller); });
  walker->getComponent<Animator>()->setBool("Go", true);
  rig.run(0.5f);
  float angle = yawOf(walker->transform().find("Hips")->localRotation());
  // With a negated quaternion the angle can come out a full turn lower: -300 is the same rotation
  // as 60.
  if (angle < -180) angle += 360;
  EXPECT_NEAR(angle, 60, 1.0f);
}

TEST(ExitTime, LoopingStateLeavesEachTimeItPassesTheExitTime) {
  // The clips last one second, so normalized time equals seconds. A loops, which means its exit
  // time of 0.5 comes round at 0.5, 1.5 and so on.
  auto controller = AnimatorController::create({
      .parameters = {{.name = "Go", .type = ParameterType::Bool}},
      .layers = {{.name = "Base",
                  .states = {{.name = "A", .clip = holdClip("A", "Hips", 0, 1.0f, true)},
                             {.name = "B", .clip = holdClip("B", "Hips", 10, 1.0f, true)}},
                  .transitions = {{.from = "A", .to = "B", .conditions = {{"Go", ConditionMode::If}},
                                   .duration = 0, .exitTime = 0.5f}}}},
  });
  AnimWorld rig;
  GameObject* walker = nullptr;
  rig.build([&](World& w) { walker = &buildWalker(w, controller); });
  auto& animator = *walker->getComponent<Animator>();
  rig.run(0.6f);
  animator.setBool("Go", true);  // just past the exit time: wait for the next lap
  // 0.6 + 0.5 = 1.1 laps. The condition has held since 0.6, but the next crossing is at 1.5;
  // testing merely for time past 0.5 would have left A at once.
  rig.run(0.5f);
  EXPECT_TRUE(animator.currentStateIs(0, "A"));
  EXPECT_NEAR(animator.normalizedTime(0), 1.1f, 0.03f);
  // 1.1 + 0.42 = 1.52 laps, one frame past the crossing at 1.5. With no fade, B is current
  // straight away.
  rig.run(0.42f);
  EXPECT_TRUE(animator.currentStateIs(0, "B"));
}

}  // namespace
