// Layers and blends: a layer writes only what its clips animate, by its weight; a
// 1D blend mixes clips by a float; named bones find the rig's objects.

#include <gtest/gtest.h>

#include "tests/anim/anim_rigs.h"
#include "tests/support/log_capture.h"

namespace {

using namespace tiptoe::test;
using engine::scene::Transform;

// Base layer turns the head and the spine; the "Armed" layer holds the right hand up
// and also tilts the spine.
ControllerPtr twoLayerController(float armedWeight) {
  // Both curves hold a single key at time 0, so the pose is the same at whatever time it is
  // sampled and the tests can check angles without caring how long the clip has played.
  ClipPtr base = AnimationClip::create(
      {.name = "Stand",
       .curves = {{.path = "Hips/Spine", .rotation = {{0, yaw(10)}}}, {.path = "Hips/Spine/Head", .rotation = {{0, yaw(30)}}}}});
  // The spine is the one object both clips animate; the head belongs to the base clip alone and
  // the hand to this one alone. That gives the tests an overridden, an untouched and a newly
  // animated object.
  ClipPtr armed = AnimationClip::create(
      {.name = "Aim",
       .curves = {{.path = "Hips/Spine/RightHand", .position = {{0, {0.3f, 1.4f, -0.4f}}}, .rotation = {{0, yaw(-60)}}},
                  {.path = "Hips/Spine", .rotation = {{0, yaw(50)}}}}});
  // LeftFoot is left out of the bones on purpose: the bone test needs one that cannot be found.
  return AnimatorController::create({
      .layers = {{.name = "Base", .states = {{.name = "Stand", .clip = base}}},
                 {.name = "Armed", .defaultWeight = armedWeight, .states = {{.name = "Aim", .clip = armed}}}},
      .bones = {{HumanBone::Head, "Hips/Spine/Head"}, {HumanBone::RightHand, "Hips/Spine/RightHand"}},
  });
}

class LayerTest : public testing::Test {
 protected:
  // Has to come first in each test, because the pointers below stay null until it has run. The
  // weight is the Armed layer's starting weight; the tests can change it later through the
  // animator.
  void build(float armedWeight) {
    rig.build([&](World& w) { walker = &buildWalker(w, twoLayerController(armedWeight)); });
    animator = walker->getComponent<Animator>();
    spine = walker->transform().find("Hips/Spine");
    head = walker->transform().find("Hips/Spine/Head");
    hand = walker->transform().find("Hips/Spine/RightHand");
  }
  AnimWorld rig;
  GameObject* walker = nullptr;
  Animator* animator = nullptr;
  Transform* spine = nullptr;
  Transform* head = nullptr;
  Transform* hand = nullptr;
};

TEST_F(LayerTest, WeightZeroLeavesTheLayersObjectsAlone) {
  build(0.0f);
  rig.run(0.02f);  // binds (the hand's pose now is its rest pose) and turns the spine
  // Something else (a script, a held item) poses the hand after that.
  hand->setLocalPosition({0.1f, 0.9f, 0});
  hand->setLocalRotation(yaw(5));
  // Taken after both writes above, so they do not count. If the layer later wrote even an
  // identical pose through the setters, the version could give it away where the angles would not.
  uint64_t handVersion = hand->poseVersion();
  rig.run(0.2f);
  EXPECT_EQ(hand->localPosition(), Vec3(0.1f, 0.9f, 0));
  EXPECT_NEAR(yawOf(hand->localRotation()), 5, 1e-4);
  EXPECT_EQ(hand->poseVersion(), handVersion) << "not even rewritten (nor is the spine above it)";
  EXPECT_NEAR(yawOf(spine->localRotation()), 10, 1e-3) << "the base layer alone";
  EXPECT_NEAR(yawOf(head->localRotation()), 30, 1e-3);
}

TEST_F(LayerTest, FullWeightOverridesTheLayersBelowOnlyWhereItAnimates) {
  build(0.0f);
  rig.run(0.1f);
  // Layer 1 is Armed, the second in the controller's list. The weight goes up after the base layer
  // has already posed the spine, so the test also covers a change while running.
  animator->setLayerWeight(1, 1.0f);
  EXPECT_EQ(animator->getLayerWeight(1), 1.0f);
  rig.run(0.1f);
  // An override replaces the lower layer's value and does not add to it: the spine ends at 50, not
  // at 10 + 50 = 60.
  EXPECT_NEAR(yawOf(spine->localRotation()), 50, 1e-3);
  EXPECT_NEAR(yawOf(head->localRotation()), 30, 1e-3) << "the armed layer does not touch the head";
  EXPECT_NEAR(yawOf(hand->localRotation()), -60, 1e-3);
  EXPECT_NEAR(glm::distance(hand->localPosition(), Vec3(0.3f, 1.4f, -0.4f)), 0, 1e-5);
}

TEST_F(LayerTest, PartialWeightBlendsOverTheLayerBelow) {
  build(0.5f);
  rig.run(0.1f);
  // 10 + 0.5 * (50 - 10) = 30. The hand has no curve in the base layer, so its blend starts from
  // the rest pose instead: 0 + 0.5 * (-60 - 0) = -30, and likewise half of the keyed position.
  EXPECT_NEAR(yawOf(spine->localRotation()), 30, 1e-2) << "half-way from the base layer's 10 to 50";
  EXPECT_NEAR(yawOf(hand->localRotation()), -30, 1e-2) << "half-way from the hand's rest pose";
  EXPECT_NEAR(glm::distance(hand->localPosition(), Vec3(0.15f, 0.7f, -0.2f)), 0, 1e-5);
}

TEST_F(LayerTest, WeightsAreClamped) {
  build(0.0f);
  animator->setLayerWeight(1, 3.0f);
  EXPECT_EQ(animator->getLayerWeight(1), 1.0f);
  animator->setLayerWeight(1, -1.0f);
  EXPECT_EQ(animator->getLayerWeight(1), 0.0f);
  // Layer 0 was given no default weight in the controller and still reads as full weight.
  EXPECT_EQ(animator->getLayerWeight(0), 1.0f);
  EXPECT_EQ(animator->layerIndex("Armed"), 1);
}

TEST_F(LayerTest, BonesComeFromTheControllerAndTheAnimatorsOwnDescription) {
  build(0.0f);
  EXPECT_EQ(animator->bone(HumanBone::Head), head);
  EXPECT_EQ(animator->bone(HumanBone::RightHand), hand);
  {
    // The guard lives in its own block so that it covers just the two failed lookups. Asking twice
    // must log once, since game code may ask for a bone every frame.
    ExpectLog guard("anim.missingBone");
    EXPECT_EQ(animator->bone(HumanBone::LeftFoot), nullptr);
    EXPECT_EQ(animator->bone(HumanBone::LeftFoot), nullptr);
    EXPECT_EQ(guard.count(), 1);
  }
  // Another rig under the same controller names its hand differently.
  GameObject* other = nullptr;
  World& w = rig.world;
  w.addScene("Other", [&](World& world) {
    // The description maps RightHand to the head's path, which differs from the controller's
    // entry. If the controller's mapping won, the lookup would return the real hand and the check
    // below would fail.
    other = &buildWalker(world, twoLayerController(0), {.bones = {{HumanBone::RightHand, "Hips/Spine/Head"}}});
  });
  // Runs the scene's builder, which fills in the pointer; it must come before the pointer is used.
  w.loadSceneNow("Other");
  EXPECT_EQ(other->getComponent<Animator>()->bone(HumanBone::RightHand), other->transform().find("Hips/Spine/Head"));
}

TEST(ClipPaths, APathThatNamesNoChildIsLoggedAndTheRestStillPlays) {
  // The bad path stands first, so the good curve after it would be lost if binding stopped at the
  // first failure.
  ClipPtr clip = AnimationClip::create({.curves = {{.path = "Hips/Tail", .rotation = {{0, yaw(45)}}},
                                                   {.path = "Hips/Spine", .rotation = {{0, yaw(15)}}}}});
  auto controller = AnimatorController::create({.layers = {{.name = "Base", .states = {{.name = "Wag", .clip = clip}}}}});
  AnimWorld rig;
  GameObject* walker = nullptr;
  rig.build([&](World& w) { walker = &buildWalker(w, controller); });
  ExpectLog guard("anim.missingPath");
  // Five frames of 0.02 s but a single log line: the path is looked up or reported once, not per
  // frame.
  rig.run(0.1f);
  EXPECT_EQ(guard.count(), 1);
  EXPECT_NE(guard.lines()[0].message.find("Hips/Tail"), std::string::npos);
  EXPECT_NEAR(yawOf(walker->transform().find("Hips/Spine")->localRotation()), 15, 1e-3);
}

TEST(ClipPaths, ADestroyedAnimatedChildIsSkipped) {
  AnimWorld rig;
  GameObject* door = nullptr;
  rig.build([&](World& w) { door = &buildDoor(w, doorController()); });
  // The leaf is the object the door's clips turn. With it gone the state machine must still
  // advance, which the state name below shows without needing a transform.
  rig.world.destroy(door->transform().find("Hinge/Leaf")->gameObject());
  door->getComponent<Animator>()->setBool("OpenDoor", true);
  rig.run(0.5f);
  EXPECT_TRUE(door->getComponent<Animator>()->currentStateIs(0, "Opening"));
}

// --- 1D blend ---------------------------------------------------------------------

ControllerPtr blendController() {
  // One metre per one-second lap, so 1 m/s. The constant hips angle, 10 here and 30 in the run
  // clip, makes the blend weight readable from the pose.
  ClipPtr walk = AnimationClip::create({.name = "Walk",
                                        .length = 1.0f,
                                        .loop = true,
                                        .curves = {{.path = "Hips", .rotation = {{0, yaw(10)}}}},
                                        .rootPosition = {{0, Vec3(0)}, {1.0f, Vec3(0, 0, -1.0f)}}});
  // Two metres in half a second, so 4 m/s. The length differs from the walk's so that the test can
  // tell whether the clips are kept in step.
  ClipPtr run = AnimationClip::create({.name = "Run",
                                       .length = 0.5f,
                                       .loop = true,
                                       .curves = {{.path = "Hips", .rotation = {{0, yaw(30)}}}},
                                       .rootPosition = {{0, Vec3(0)}, {0.5f, Vec3(0, 0, -2.0f)}}});
  return AnimatorController::create({
      .parameters = {{.name = "Speed"}},
      .layers = {{.name = "Base",
                  .states = {{.name = "WalkRun", .machine = "Locomotion", .blendParameter = "Speed",
                              .blend = {{run, 4.0f}, {walk, 1.0f}}}}}},
  });
}

struct BlendCase {
  float speed;
  // Expected yaw in degrees. At speed 2.5 the weight is (2.5 - 1) / (4 - 1) = 0.5, so the hips
  // turn 10 + 0.5 * (30 - 10) = 20.
  float hipsYaw;
  // Expected speed. It is not the average of the two clips' speeds: that would be 2.5 m/s at a
  // weight of 0.5, while the blended distance of 1.5 m over a 0.75 s cycle gives 2.
  float metresPerSecond;
};

class BlendBySpeed : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendBySpeed, MixesPoseAndRootMotionByTheParameter) {
  const BlendCase c = GetParam();
  AnimWorld rig;
  GameObject* walker = nullptr;
  rig.build([&](World& w) { walker = &buildWalker(w, blendController(), {.applyRootMotion = true}); });
  walker->getComponent<Animator>()->setFloat("Speed", c.speed);
  rig.run(1.0f);
  EXPECT_NEAR(yawOf(walker->transform().find("Hips")->localRotation()), c.hipsYaw, 0.05f);
  // The run lasts one second, so the distance in metres equals the speed. Forward is -Z, hence the
  // sign.
  EXPECT_NEAR(-walker->transform().position().z, c.metresPerSecond, 0.02f);
}

// Walk at or below 1, run at or above 4 (thresholds listed out of order on purpose).
// Between them the clips keep in step: the blended cycle lasts 0.75 s at 2.5, so the
// walk covers its metre and the run its two in that time: 2 m/s.
INSTANTIATE_TEST_SUITE_P(Table, BlendBySpeed,
                         testing::Values(BlendCase{0.0f, 10, 1.0f}, BlendCase{1.0f, 10, 1.0f},
                                         BlendCase{2.5f, 20, 2.0f}, BlendCase{4.0f, 30, 4.0f},
                                         BlendCase{9.0f, 30, 4.0f}));

}  // namespace
