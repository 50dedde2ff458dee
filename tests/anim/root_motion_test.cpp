// Root motion: applied to the object, or handed to a behaviour that wants it.

#include <gtest/gtest.h>

#include "tests/anim/anim_rigs.h"

namespace {

using namespace tiptoe::test;
using engine::scene::Behaviour;

// The transition takes no time, so walking starts at full speed and distances need no allowance
// for a fade. A turn rate of 0 walks straight.
ControllerPtr walkController(float metresPerSecond, float degreesPerSecond = 0) {
  return AnimatorController::create({
      .parameters = {{.name = "Walk", .type = ParameterType::Bool}},
      .layers = {{.name = "Base",
                  .states = {{.name = "Idle"}, {.name = "Walk", .clip = walkClip(metresPerSecond, degreesPerSecond)}},
                  .transitions = {{.from = "Idle", .to = "Walk", .conditions = {{"Walk", ConditionMode::If}},
                                   .duration = 0}}}},
  });
}

// Takes root motion over, as the walking agent does: reads the frame's motion and
// moves the object itself.
class Mover : public Behaviour {
 public:
  explicit Mover(bool wants) : m_wants(wants) {}
  bool wantsRootMotion() const override { return m_wants; }
  // Divides by the frame time, so it relies on not being called in a zero-length frame; the
  // callback test below checks that.
  void onAnimatorMove() override {
    auto* animator = gameObject().getComponent<Animator>();
    ++calls;
    float dt = world().deltaTime();
    velocity = animator->deltaPosition() / dt;
    rootRotation = animator->rootRotation();
    // Half the motion is applied on purpose, so the distance tells who moved the object. At 1.5
    // m/s for a second the behaviour gives 0.75 m, the animator 1.5 m, and both together 2.25 m.
    transform().setPositionAndRotation(transform().position() + animator->deltaPosition() * 0.5f,
                                       animator->rootRotation());
  }
  int calls = 0;
  Vec3 velocity{0};
  Quat rootRotation{1, 0, 0, 0};

 private:
  bool m_wants;
};

class RootMotionTest : public testing::Test {
 protected:
  void build(ControllerPtr controller, bool apply, float facingDegrees = 0) {
    rig.build([&](World& w) {
      walker = &buildWalker(w, controller, {.applyRootMotion = apply});
      // A start away from the origin shows that motion is added to the object's position and does
      // not replace it. The facing is set here, before the first frame runs.
      walker->transform().setPositionAndRotation({2, 0, 3}, yaw(facingDegrees));
    });
    animator = walker->getComponent<Animator>();
  }
  AnimWorld rig;
  GameObject* walker = nullptr;
  Animator* animator = nullptr;
};

TEST_F(RootMotionTest, AppliedAlongTheCharactersFacing) {
  build(walkController(1.5f), true, 90);  // facing -X
  animator->setBool("Walk", true);
  rig.run(2.5f);  // across two wraps of the one-second cycle
  Vec3 p = walker->transform().position();
  // 2.5 s at 1.5 m/s is 3.75 m. A lap's motion lost at a wrap of the cycle would leave it well
  // outside the tolerance, which is little more than one frame's 0.03 m.
  EXPECT_NEAR(p.x, 2 - 3.75f, 0.04f);
  EXPECT_NEAR(p.z, 3, 1e-3);
  EXPECT_NEAR(p.y, 0, 1e-5);
  EXPECT_NEAR(glm::length(animator->deltaPosition()), 1.5f * 0.02f, 1e-4) << "one frame's worth";
}

TEST_F(RootMotionTest, RootRotationTurnsTheCharacter) {
  // The clip's root walks a straight metre while it turns 90 degrees to the left, so
  // each lap goes straight ahead of where the last one left the character facing.
  build(walkController(1.0f, 90), true);
  animator->setBool("Walk", true);
  rig.run(1.0f);
  EXPECT_NEAR(yawOf(walker->transform().rotation()), 90, 0.5f);
  // The first lap goes from z = 3 to z = 2 and ends facing -X, so the second goes from x = 2 to x
  // = 1.
  EXPECT_NEAR(glm::distance(walker->transform().position(), Vec3(2, 0, 2)), 0, 0.03f);
  rig.run(1.0f);
  // 180 and -180 are the same facing, and rounding decides which one comes out.
  EXPECT_NEAR(std::abs(yawOf(walker->transform().rotation())), 180, 0.5f);
  EXPECT_NEAR(glm::distance(walker->transform().position(), Vec3(1, 0, 2)), 0, 0.05f);
}

TEST_F(RootMotionTest, OffMeansTheObjectStaysPut) {
  build(walkController(1.5f), false);
  animator->setBool("Walk", true);
  rig.run(0.5f);
  EXPECT_EQ(walker->transform().position(), Vec3(2, 0, 3));
  // One frame's motion: -1.5 m/s * 0.02 s = -0.03 m.
  EXPECT_NEAR(animator->deltaPosition().z, -0.03f, 1e-4) << "the motion is still reported";
  // The root position is the object's own position plus this frame's motion. As the object never
  // moves, it stays one step ahead and does not pile up over the 25 frames.
  EXPECT_NEAR(animator->rootPosition().z, 3 - 0.03f, 1e-4);
}

TEST_F(RootMotionTest, ABehaviourThatWantsItGetsItInstead) {
  build(walkController(1.5f), true);
  Mover& mover = walker->addComponent<Mover>(true);
  animator->setBool("Walk", true);
  rig.run(1.0f);
  // One call per frame: 1 s / 0.02 s = 50.
  EXPECT_EQ(mover.calls, 50);
  EXPECT_NEAR(mover.velocity.z, -1.5f, 1e-3);
  EXPECT_NEAR(walker->transform().position().z, 3 - 0.75f, 0.01f) << "moved by the behaviour alone (half speed)";
}

TEST_F(RootMotionTest, ABehaviourThatDoesNotWantItLeavesItToTheAnimator) {
  build(walkController(1.5f), true);
  Mover& mover = walker->addComponent<Mover>(false);
  animator->setBool("Walk", true);
  rig.run(1.0f);
  EXPECT_EQ(mover.calls, 0);
  EXPECT_NEAR(walker->transform().position().z, 3 - 1.5f, 0.01f);
}

TEST_F(RootMotionTest, ABehaviourAddedAfterTheAnimatorRanTakesItFromThen) {
  // The animator keeps the behaviours of its object between frames: one added later
  // must still be found, and the animator must stop moving the object itself.
  build(walkController(1.5f), true);
  // A behaviour that declines is there from the start, so the animator has already looked through
  // the object's behaviours and found no taker before the second one arrives.
  walker->addComponent<Mover>(false);
  animator->setBool("Walk", true);
  rig.run(0.2f);
  EXPECT_NEAR(walker->transform().position().z, 3 - 0.3f, 0.01f) << "moved by the animator";
  Mover& late = walker->addComponent<Mover>(true);
  rig.run(0.2f);
  EXPECT_EQ(late.calls, 10);
  // The first 0.2 s is moved by the animator, 1.5 * 0.2 = 0.3 m; the second by the behaviour at
  // half speed, 0.15 m.
  EXPECT_NEAR(walker->transform().position().z, 3 - 0.3f - 0.15f, 0.01f) << "moved by the behaviour alone (half speed)";
}

TEST_F(RootMotionTest, NoCallbackWhileTimeStandsStillOrTheAnimatorIsOff) {
  build(walkController(1.5f), true);
  Mover& mover = walker->addComponent<Mover>(true);
  rig.world.setTimeScale(0);
  rig.run(0.2f);
  EXPECT_EQ(mover.calls, 0) << "a zero frame would divide by zero";
  rig.world.setTimeScale(1);
  animator->setEnabled(false);
  rig.run(0.2f);
  EXPECT_EQ(mover.calls, 0);
  // The behaviour still answers that it wants root motion, so being disabled is the one thing that
  // keeps it from being called. The motion then falls back to the animator, as the last check
  // shows.
  mover.setEnabled(false);
  animator->setEnabled(true);
  animator->setBool("Walk", true);
  rig.run(0.2f);
  EXPECT_EQ(mover.calls, 0) << "a disabled behaviour takes nothing over";
  EXPECT_LT(walker->transform().position().z, 3.0f);
}

TEST_F(RootMotionTest, AnimatorSpeedScalesMotion) {
  build(walkController(1.0f), true);
  // Twice the playback speed carries the 1 m/s clip 2 m in a second. At speed 0 the later run must
  // add nothing.
  animator->setSpeed(2);
  animator->setBool("Walk", true);
  rig.run(1.0f);
  EXPECT_NEAR(walker->transform().position().z, 3 - 2.0f, 0.03f);
  animator->setSpeed(0);
  rig.run(0.5f);
  EXPECT_NEAR(walker->transform().position().z, 3 - 2.0f, 0.03f);
}

}  // namespace
