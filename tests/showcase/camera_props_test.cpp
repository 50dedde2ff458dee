// The follow camera, the drifting and focus scripts and the prop animation.

#include <cmath>

#include "game/characters/animation_script.h"
#include "game/characters/camera_follow.h"
#include "game/characters/dynamic_dof.h"
#include "game/characters/random_movement.h"
#include "tests/showcase/showcase_fixture.h"

namespace tiptoe::test {
namespace {

using engine::input::Key;
using game::CameraFollow;

// Checks the showcase scripts by loading small scenes, setting the scripts' public fields,
// stepping frames of known length and measuring the resulting transforms. Expected values follow
// from a rate multiplied by the frame time, or from a fixed step per frame or physics step. The
// fixtures keep raw pointers into the loaded scene, so they are looked up after the load. The yaw
// table needs no scene, as it calls a static function directly.
struct YawCase {
  float current, wanted, delta;
};
class YawWrap : public ::testing::TestWithParam<YawCase> {};

// The turn lies above -180 and up to +180 degrees, and an exact half turn comes out as +180
// whichever way it is asked for.
TEST_P(YawWrap, TurnsTheShortWay) {
  const YawCase c = GetParam();
  EXPECT_NEAR(CameraFollow::YawDelta(c.current, c.wanted), c.delta, 1e-3f);
}
// Inputs need not be within one turn: 720 to 5 differs by -715, which is 5 after adding two full
// turns, and -30 to 300 differs by 330, which becomes -30.
INSTANTIATE_TEST_SUITE_P(Cases, YawWrap,
                         ::testing::Values(YawCase{0, 350, -10}, YawCase{350, 0, 10}, YawCase{10, 20, 10},
                                           YawCase{0, 180, 180}, YawCase{0, -180, 180}, YawCase{0, 181, -179},
                                           YawCase{720, 5, 5}, YawCase{-30, 300, -30}, YawCase{0, 0, 0}));

class FollowCamera : public ShowcaseFixture {
 protected:
  CameraFollow* follow = nullptr;
  // Targets stand 5 apart along x, with the first at the origin, so with a single target the
  // camera's position is also its offset from that target. With n at 0 the list stays empty.
  void loadTargets(int n) {
    load(0, [n](World& w) {
      auto& cam = w.createObject("Camera").addComponent<CameraFollow>();
      for (int i = 0; i < n; ++i) {
        GameObject& t = w.createObject("Target" + std::to_string(i));
        t.transform().setPosition({float(i) * 5, 0, 0});
        cam.followTargets.push_back(t.ref());
      }
    });
    follow = world.find("Camera")->getComponent<CameraFollow>();
  }
  float cameraYaw() const { return CameraFollow::YawOf(follow->transform().forward()); }
};

TEST_F(FollowCamera, SpaceBarCyclesTheTargets) {
  loadTargets(3);
  EXPECT_EQ(follow->followTarget, follow->followTargets[0]);
  // The index starts at 0, so with three targets the third press wraps from 2 back to 0.
  const int expected[] = {1, 2, 0, 1};
  for (int want : expected) {
    press(Key::Space);
    EXPECT_EQ(follow->targetIndex, want);
    EXPECT_EQ(follow->followTarget, follow->followTargets[size_t(want)]);
  }
}

TEST_F(FollowCamera, LongFrameJumpsToTheTargetsYawAndSitsBehindIt) {
  loadTargets(1);
  GameObject& t = *follow->followTarget.get();
  t.transform().setRotation(glm::angleAxis(glm::radians(70.0f), engine::kVecUp));
  // Frames are capped at 0.1 s: a turn rate of 20 per second covers more than all the
  // way in one of them.
  follow->turnSmoothing = 20;
  frame(0.1f);
  EXPECT_NEAR(CameraFollow::YawDelta(cameraYaw(), 70), 0, 0.5f);
  // An unrotated object faces -z, so behind it is +z, turned here by the target's own 70 degrees.
  // Height is left out of the checks below, which compare the horizontal offset only.
  const Vec3 behind = glm::angleAxis(glm::radians(70.0f), engine::kVecUp) * Vec3(0, 0, 1);
  const Vec3 p = follow->transform().position();
  EXPECT_NEAR(std::hypot(p.x, p.z), follow->followDistance, 1e-3f);
  EXPECT_NEAR(glm::dot(glm::normalize(Vec3(p.x, 0, p.z)), behind), 1.0f, 1e-3f);
}

TEST_F(FollowCamera, ShortFramesTurnPartWayTheShortWay) {
  loadTargets(1);
  // The turn rate keeps its default here. The 0.3 share expected below for a 0.1 s frame
  // corresponds to a rate of 3 per second.
  frame(0.1f);  // settle behind the target at yaw 0
  follow->followTarget->transform().setRotation(glm::angleAxis(glm::radians(-10.0f), engine::kVecUp));
  frame(0.1f);
  // 0.3 of the 10 degrees, turned the short way (not 350 degrees the long way round).
  EXPECT_NEAR(cameraYaw(), -3.0f, 0.2f);
}

TEST_F(FollowCamera, WithoutATargetTheCameraStays) {
  loadTargets(0);
  follow->transform().setPosition({1, 2, 3});
  frames(3);
  EXPECT_EQ(follow->transform().position(), Vec3(1, 2, 3));
}

TEST_F(ShowcaseFixture, DriftIsFiveCentimetresPerPhysicsStepAlongOwnAxes) {
  load(0, [](World& w) {
    GameObject& o = w.createObject("Balloon");
    o.addComponent<game::Random_movement>();
  });
  GameObject& o = *world.find("Balloon");
  auto& drift = *o.getComponent<game::Random_movement>();
  EXPECT_NEAR(glm::length(drift.driftDirection), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(drift.driftDirection.y, 0.0f);
  const Vec3 before = o.transform().position();
  frame(0.1f);  // five physics steps
  // Five steps of 0.05 in one unchanged direction add up to 0.25.
  EXPECT_NEAR(glm::length(o.transform().position() - before), 0.25f, 1e-4f);
  // Turned round, it drifts along its own axes.
  o.transform().setRotation(glm::angleAxis(glm::radians(90.0f), engine::kVecUp));
  const Vec3 at = o.transform().position();
  frame(0.02f);
  const Vec3 step = o.transform().position() - at;
  // Compares whole vectors, since the length alone would also match a drift that ignored the
  // object's rotation.
  EXPECT_NEAR(glm::length(step - o.transform().rotation() * drift.driftDirection * 0.05f), 0.0f, 1e-4f);
}

TEST_F(ShowcaseFixture, FocusFollowsTheViewAndStaysWhenItLooksAtNothing) {
  load(0, [](World& w) {
    GameObject& eye = w.createObject("Eye");
    eye.transform().setPosition({0, 2, 0});
    eye.transform().lookAt({0, 0, -4});
    GameObject& focus = w.createObject("Focus");
    auto& dof = w.createObject("Dof").addComponent<game::DynamicDOF>();
    dof.viewSource = eye.ref();
    dof.focusObject = focus.ref();
  });
  frame();
  const Vec3 f = world.find("Focus")->transform().position();
  EXPECT_NEAR(f.y, 0.0f, 1e-3f);
  // The line from (0, 2, 0) through (0, 0, -4) reaches height 0 at z = -4, so the focus object
  // must land there.
  EXPECT_NEAR(f.z, -4.0f, 1e-2f);
  world.find("Eye")->transform().lookAt({0, 10, -4});  // up into the empty sky
  frame();
  EXPECT_EQ(world.find("Focus")->transform().position(), f);
}

class Props : public ShowcaseFixture {
 protected:
  game::AnimationScript* script = nullptr;
  GameObject* object = nullptr;
  void SetUp() override {
    load(0, [](World& w) { w.createObject("Prop").addComponent<game::AnimationScript>(); });
    object = world.find("Prop");
    script = object->getComponent<game::AnimationScript>();
  }
  // Forward is -z, so the sign is flipped to make forward movement positive.
  float forwardOffset() const { return -object->transform().position().z; }
};

// Each of the three motions is enabled with values that would show, while animateEnabled keeps its
// default. The comparisons can be exact because nothing may write to the transform.
TEST_F(Props, MasterSwitchOffMovesNothing) {
  script->spinEnabled = script->bobEnabled = script->pulseEnabled = true;
  script->spinAngles = {0, 90, 0};
  script->spinSpeed = 1;
  script->bobStep = 0.1f;
  script->pulseScaleB = Vec3(3);
  script->pulseRate = 10;
  frames(10);
  EXPECT_EQ(object->transform().position(), Vec3(0));
  EXPECT_EQ(object->transform().localScale(), Vec3(1));
  EXPECT_EQ(object->transform().rotation(), engine::Quat(1, 0, 0, 0));
}

TEST_F(Props, BobMovesAFixedStepPerFrameWhateverTheFrameTime) {
  script->animateEnabled = script->bobEnabled = true;
  script->bobStep = 0.01f;
  // A period this long keeps the bob from turning round within the two frames, so both steps add
  // up: 0.01, then 0.02, although the second frame lasts five times as long.
  script->bobPeriod = 100;
  frame(0.01f);
  EXPECT_NEAR(forwardOffset(), 0.01f, 1e-6f);
  frame(0.05f);
  EXPECT_NEAR(forwardOffset(), 0.02f, 1e-6f);
}

TEST_F(Props, BobSwingsForwardOnceThenEvenlyAboutTheStart) {
  script->animateEnabled = script->bobEnabled = true;
  script->bobStep = 0.01f;
  script->bobPeriod = 1;
  // 60 frames a second: forward a phase, back two, forward two.
  const float after[] = {0.6f, 0.0f, -0.6f, 0.0f};
  for (float want : after) {
    for (int i = 0; i < 60; ++i) frame(1.0f / 60.0f);
    EXPECT_NEAR(forwardOffset(), want, 0.05f);  // a phase may end a frame late
  }
}

TEST_F(Props, PulseStartsTowardBAndJumpsThereWhenTheRateCoversTheFrame) {
  script->animateEnabled = script->pulseEnabled = true;
  script->pulseScaleA = Vec3(0.5f);
  script->pulseScaleB = Vec3(2, 3, 4);
  script->pulseRate = 50;  // 50 x 0.02 s = 1
  script->pulsePeriod = 10;
  frame();
  EXPECT_EQ(object->transform().localScale(), Vec3(2, 3, 4));
  script->pulseRate = 10;  // 0.2 of the way
  // The direction is flipped by hand because the 10 s period will not end during the test. From 2
  // toward 0.5, a share of 10 x 0.02 = 0.2 gives 1.7.
  script->pulseTowardB = false;
  frame();
  EXPECT_NEAR(object->transform().localScale().x, 2 + (0.5f - 2) * 0.2f, 1e-5f);
}

TEST_F(Props, SpinTurnsBySpeedTimesAnglesPerSecond) {
  script->animateEnabled = script->spinEnabled = true;
  script->spinAngles = {0, 30, 0};
  script->spinSpeed = 2;
  frames(50);  // one second
  // 30 degrees times speed 2 over 50 frames of 0.02 s gives 60 degrees.
  EXPECT_NEAR(CameraFollow::YawOf(object->transform().forward()), 60.0f, 0.1f);
}

}  // namespace
}  // namespace tiptoe::test
