// Walkers: wandering and resting, the locomotion driver's damping, root motion and
// the ragdoll switch.

#include <cmath>

#include "game/characters/locomotion_driver.h"
#include "tests/showcase/showcase_fixture.h"

namespace tiptoe::test {
namespace {

using engine::anim::Animator;
using engine::input::Key;

// Height is left out, so a slope or the lift of the mesh point above the floor does not count as
// ground covered.
float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(ShowcaseFixture, WalkerPicksReachablePointsWithinItsRadiusAndRestsBetweenWalks) {
  load(1);
  GameObject& w = *walkers[0];
  game::Agent& agent = walkerOf(w);
  engine::nav::NavAgent& nav = agentOf(w);
  int rests = 0, walks = 0;
  bool wasResting = agent.resting();
  Vec3 pickedFrom = w.transform().position();
  Vec3 destination = nav.destination();
  // At most 60 / 0.02 = 3000 frames, fewer when a second rest begins.
  for (int i = 0; i < int(60 / kFrame) && rests < 2; ++i) {
    frame();
    if (nav.destination() != destination) {
      destination = nav.destination();
      ++walks;
      // The sample lies at most r (< 60) away; the mesh point at most r from it.
      EXPECT_LE(flatDistance(destination, pickedFrom), 2 * 59.0f + 0.01f);
      // The floor is 40 m square about the origin, so its edges lie at 20. On this yard that is
      // tighter than the radius check, as two opposite corners are only about 56.6 m apart.
      EXPECT_LE(std::abs(destination.x), 20.0f);
      EXPECT_LE(std::abs(destination.z), 20.0f);
      EXPECT_NEAR(destination.y, 0.0f, 0.3f) << "on the yard's floor";
    }
    // Counts only the frame in which a rest begins, so the distance left is read on arrival.
    if (agent.resting() && !wasResting) {
      ++rests;
      EXPECT_LE(nav.remainingDistance(), nav.stoppingDistance());
    }
    // Frozen during a rest, so when a new destination appears this still holds the spot the walker
    // rested at.
    if (!agent.resting()) pickedFrom = w.transform().position();
    wasResting = agent.resting();
  }
  EXPECT_GE(rests, 1) << "the walker arrives and rests";
  EXPECT_GE(walks, 1) << "after a rest it walks to a new point";
}

TEST_F(ShowcaseFixture, RestLastsAtMostFourSeconds) {
  load(1);
  game::Agent& agent = walkerOf(*walkers[0]);
  int i = 0;
  while (!agent.resting() && i++ < int(60 / kFrame)) frame();
  ASSERT_TRUE(agent.resting());
  int restFrames = 0;
  // The cap of 500 frames lies well past the limit, so a walker that never gets up fails the check
  // below instead of hanging the run.
  while (agent.resting() && restFrames < int(10 / kFrame)) {
    frame();
    ++restFrames;
  }
  // Rests are counted in whole frames; two frames of slack put the limit at 4.04 s.
  EXPECT_LE(float(restFrames) * kFrame, 4.0f + 2 * kFrame);
}

TEST_F(ShowcaseFixture, DriverDampsByLocomotionState) {
  // A walker whose own behaviour and agent stand aside: the test drives its animator.
  ASSERT_NO_FATAL_FAILURE(load(1));
  walkerOf(*walkers[0]).setEnabled(false);
  agentOf(*walkers[0]).setEnabled(false);
  Animator& a = animatorOf(*walkers[0]);
  game::LocomotionDriver driver(a);
  frame();
  ASSERT_TRUE(a.currentStateIs(0, "Locomotion.Idle"));
  // Idle and not turning: no damping of any of the three.
  frame();
  // Read back with no frame in between: an undamped parameter must hold its target already, here
  // 20 / 0.2 = 100 for the turn rate.
  driver.Drive(1.2f, 20);
  EXPECT_FLOAT_EQ(a.getFloat("Speed"), 1.2f);
  EXPECT_FLOAT_EQ(a.getFloat("AngularSpeed"), 20 / 0.2f);
  EXPECT_FLOAT_EQ(a.getFloat("Direction"), 20);
  // Into the walk; once there, "Speed" and "AngularSpeed" are damped, "Direction" not.
  for (int i = 0; i < 50 && !(a.currentStateIs(0, "Locomotion.WalkRun") && !a.isInTransition(0)); ++i) {
    driver.Drive(1.2f, 20);
    frame();
  }
  ASSERT_TRUE(a.currentStateIs(0, "Locomotion.WalkRun"));
  ASSERT_FALSE(a.isInTransition(0));
  // The new targets are 0.4 and -10 / 0.2 = -50. One damped call goes only part of the way, so
  // both values must still lie on the old side of them.
  driver.Drive(0.4f, -10);
  EXPECT_GT(a.getFloat("Speed"), 0.4f) << "damped over 0.1 s";
  EXPECT_LT(a.getFloat("Speed"), 1.2f);
  EXPECT_GT(a.getFloat("AngularSpeed"), -50.0f) << "damped over 0.25 s";
  EXPECT_FLOAT_EQ(a.getFloat("Direction"), -10) << "walking: the heading follows at once";
}

TEST_F(ShowcaseFixture, DriverHoldsTheHeadingInATurnOrATransition) {
  // A walker whose own behaviour and agent stand aside: the test drives its animator.
  ASSERT_NO_FATAL_FAILURE(load(1));
  walkerOf(*walkers[0]).setEnabled(false);
  agentOf(*walkers[0]).setEnabled(false);
  Animator& a = animatorOf(*walkers[0]);
  game::LocomotionDriver driver(a);
  frame();
  driver.Drive(1.0f, 90);  // a sharp turn from standing: the turn on the spot starts
  frame();
  ASSERT_TRUE(a.isInTransition(0) || a.currentStateIs(0, "Locomotion.TurnOnSpot"));
  // Whatever heading the turn began with is the reference. Were it not held, the next call would
  // show -40 at once, as it does when walking.
  const float held = a.getFloat("Direction");
  driver.Drive(1.0f, -40);
  EXPECT_NEAR(a.getFloat("Direction"), held, 0.01f);
}

TEST_F(ShowcaseFixture, RootMotionMovesTheAgentAndTurnsTheWalker) {
  load(1);
  GameObject& w = *walkers[0];
  const Vec3 start = w.transform().position();
  seconds(3);
  Animator& a = animatorOf(w);
  frame();
  // The animator's turn is the walker's; its step this frame is the agent's velocity.
  const engine::Quat q = w.transform().rotation();
  const engine::Quat r = a.rootRotation();
  // A quaternion and its negative are the same turn, hence the absolute value: 1 means equal
  // rotations.
  EXPECT_NEAR(std::abs(glm::dot(q, r)), 1.0f, 1e-4f);
  const Vec3 v = agentOf(w).velocity();
  EXPECT_GT(glm::length(v), 0.3f) << "walking";
  EXPECT_GT(flatDistance(w.transform().position(), start), 1.0f);
  EXPECT_FALSE(agentOf(w).updateRotation()) << "the agent does not turn the walker";
}

TEST_F(ShowcaseFixture, RTogglesTheRagdollAndBack) {
  load(1);
  GameObject& w = *walkers[0];
  auto& toggle = *w.getComponent<game::RagdollToggle>();
  toggle.setEnabled(true);
  auto& hips = *w.transform().find("Hips")->gameObject().getComponent<engine::physics::Rigidbody>();
  seconds(1);
  EXPECT_TRUE(hips.isKinematic());
  EXPECT_FALSE(hips.detectCollisions());
  // Taken before the switch, since the hips bone moves with its body once the ragdoll is let go.
  const Vec3 standing = w.transform().find("Hips")->position();

  // One frame runs with the key down and it is released after, so the later press counts as a
  // fresh one.
  press(Key::R);
  EXPECT_TRUE(toggle.isRagdoll);
  EXPECT_FALSE(hips.isKinematic());
  EXPECT_TRUE(hips.detectCollisions());
  EXPECT_FLOAT_EQ(hips.drag(), 1.0f);
  EXPECT_FALSE(animatorOf(w).enabled());
  EXPECT_FALSE(agentOf(w).enabled());
  EXPECT_FALSE(walkerOf(w).enabled());
  seconds(3);
  // Measured in three dimensions, so a straight drop counts as much as a shove sideways.
  EXPECT_GT(glm::length(w.transform().find("Hips")->position() - standing), 0.3f) << "pushed and fallen";

  press(Key::R);
  EXPECT_FALSE(toggle.isRagdoll);
  EXPECT_TRUE(hips.isKinematic());
  EXPECT_FALSE(hips.detectCollisions());
  EXPECT_TRUE(animatorOf(w).enabled());
  EXPECT_TRUE(agentOf(w).enabled());
  EXPECT_TRUE(walkerOf(w).enabled());
}

TEST_F(ShowcaseFixture, AboutHalfTheWalkersAreArmed) {
  // The row runs from x = -40 to 38, past the floor's edges at 20. That does no harm here, as no
  // frame is run and only what the build set up is read.
  load(40);
  int armed = 0;
  for (GameObject* w : walkers) {
    const bool a = walkerOf(*w).armed();
    armed += a;
    // Layer 1 holds the "Shoot" state; at weight 0 it adds nothing to an unarmed walker's pose.
    EXPECT_EQ(animatorOf(*w).getLayerWeight(1), a ? 1.0f : 0.0f);
    EXPECT_EQ(w->transform().find("Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/HeldItem") != nullptr, a);
  }
  // Wide bounds about the middle: with even odds 40 walkers give 20 armed, with a spread of about
  // 3.2, so 8 and 32 lie almost four spreads away.
  EXPECT_GT(armed, 8);
  EXPECT_LT(armed, 32);
}

}  // namespace
}  // namespace tiptoe::test
