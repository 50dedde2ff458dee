// Joints: hinge limits under a hard push, cone joints holding a falling chain together,
// joints switching with their bodies' kinematic state, and jointed objects destroyed or
// hidden mid-simulation.

#include <algorithm>
#include <cmath>

#include "tests/physics/physics_fixture.h"

namespace tiptoe::test {
namespace {

using Joints = PhysicsFixture;

/// A limb hanging from its object's origin (the joint): a capsule of `length` below it,
/// its mass centred halfway down.
GameObject& limb(World& w, const char* name, Vec3 at, float length, RigidbodyDesc body = {},
                 scene::Transform* parent = nullptr) {
  GameObject& o = w.createObject(name, parent);
  if (parent)
    o.transform().setLocalPosition(at);
  else
    o.transform().setPosition(at);
  body.centerOfMass = {0, -length / 2, 0};
  o.addComponent<Rigidbody>(body);
  o.addComponent<CapsuleCollider>(CapsuleColliderDesc{.center = {0, -length / 2, 0}, .radius = 0.06f, .height = length});
  return o;
}

float separation(const Joint& j) { return glm::length(j.worldAnchor() - j.connectedWorldAnchor()); }

struct HingeCase {
  const char* name;
  float lower, upper;  ///< degrees
  /// Impulse at the tip along -Z (turns the limb the positive way about X), N s: 8 sets
  /// the tip of the 2 kg limb off at about 12 m/s, a third of a turn in the first step.
  float push;
  bool toWorld;        ///< held to the world, or to a kinematic body
};

class HingeLimits : public PhysicsFixture, public ::testing::WithParamInterface<HingeCase> {};

TEST_P(HingeLimits, KeepTheLimitUnderALargePush) {
  const HingeCase c = GetParam();
  GameObject* upper = nullptr;
  GameObject* lower = nullptr;
  load([&](World& w) {
    // A kinematic anchor that collides with nothing, so the limb can swing through it.
    upper = &limb(w, "Upper", {0, 3, 0}, 0.4f, {.useGravity = false, .isKinematic = true, .detectCollisions = false});
    lower = &limb(w, "Lower", {0, 2.6f, 0}, 0.4f, {.mass = 2, .angularDrag = 2, .useGravity = false});
    lower->addComponent<Joint>(HingeJointDesc{.connectedBody = c.toWorld ? scene::ObjectRef() : upper->ref(),
                                              .axis = {1, 0, 0}, .lowerLimit = c.lower, .upperLimit = c.upper});
  });
  steps(1);
  auto& joint = *lower->getComponent<Joint>();
  ASSERT_TRUE(joint.isActive());
  EXPECT_NEAR(joint.hingeAngle(), 0, 0.01f);
  auto& rb = *lower->getComponent<Rigidbody>();
  const Vec3 tip = lower->transform().transformPoint({0, -0.4f, 0});
  rb.addForceAtPosition({0, 0, -c.push}, tip, ForceMode::Impulse);
  // The stop catches the limb in the step after it crosses it: it may overshoot by
  // what it turns in one step (about 34 degrees here), never more, and comes to rest
  // inside the limits.
  float lowest = 0, highest = 0, worstGap = 0;
  for (int i = 0; i < 150; ++i) {
    steps(1);
    lowest = std::min(lowest, joint.hingeAngle());
    highest = std::max(highest, joint.hingeAngle());
    worstGap = std::max(worstGap, separation(joint));
  }
  EXPECT_GE(lowest, c.lower - 36);
  EXPECT_LE(highest, c.upper + 36);
  const float pushedTo = c.push > 0 ? c.upper : c.lower;
  const float reached = c.push > 0 ? highest : lowest;
  EXPECT_GE(std::abs(reached), std::abs(pushedTo) - 3) << "the push drives it to the stop";
  EXPECT_GE(joint.hingeAngle(), c.lower - 2);
  EXPECT_LE(joint.hingeAngle(), c.upper + 2);
  EXPECT_LT(worstGap, 0.05f) << "the pivot holds through the blow";
  EXPECT_LT(separation(joint), 0.005f) << "and meets again after it";
  // Only the hinge's own axis turns.
  const Vec3 axis = lower->transform().transformDirection({1, 0, 0});
  EXPECT_NEAR(axis.x, 1, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HingeLimits,
                         ::testing::Values(HingeCase{"KneeBendsBack", -140, 0, -8, false},
                                           HingeCase{"KneePushedForward", -140, 0, 8, false},
                                           HingeCase{"ElbowToWorld", 0, 120, 8, true},
                                           HingeCase{"ElbowPushedBack", 0, 120, -8, true},
                                           HingeCase{"NarrowOneWay", -10, 10, 8, false},
                                           HingeCase{"NarrowOtherWay", -10, 10, -8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Joints, GravitySwingsALimbWhoseMassLiesAlongIt) {
  // Held level to the world by a hinge, a limb with its mass along it swings down
  // through the bottom; with its mass at the pivot it would not move.
  GameObject* arm = nullptr;
  load([&](World& w) {
    arm = &limb(w, "Arm", {0, 2, 0}, 0.6f, {.mass = 3});
    arm->transform().setRotation(glm::angleAxis(-kPi / 2, kVecRight));  // level, pointing along +Z
    arm->addComponent<Joint>(HingeJointDesc{.axis = {1, 0, 0}});
  });
  auto& joint = *arm->getComponent<Joint>();
  float most = 0;
  for (int i = 0; i < 40; ++i) {
    steps(1);
    most = std::max(most, std::abs(joint.hingeAngle()));
    EXPECT_LT(separation(joint), 0.01f);
  }
  EXPECT_GT(most, 80.0f) << "it swung down to hang";
  EXPECT_NEAR(arm->transform().position().y, 2.0f, 0.01f) << "about its pivot";
}

/// A chain of three limbs, each held to the one above by a cone joint.
struct Chain {
  GameObject* links[3];
  Joint* joints[2];
};

Chain chain(World& w, Vec3 top, float swing, float twist, bool nested = false) {
  Chain c{};
  scene::Transform* parent = nullptr;
  for (int i = 0; i < 3; ++i) {
    const Vec3 at = nested && i > 0 ? Vec3(0, -0.5f, 0) : top - Vec3(0, 0.5f * float(i), 0);
    c.links[i] = &limb(w, i == 0 ? "Link0" : i == 1 ? "Link1" : "Link2", at, 0.45f, {.mass = 3}, parent);
    if (nested) parent = &c.links[i]->transform();
  }
  for (int i = 0; i < 2; ++i)
    c.joints[i] = &c.links[i + 1]->addComponent<Joint>(
        ConeJointDesc{.connectedBody = c.links[i]->ref(), .swingLimit1 = swing, .swingLimit2 = swing, .twistLimit = twist});
  return c;
}

/// Degrees between a link's length and its parent's.
float bend(const Chain& c, int i) {
  const Vec3 a = c.links[i]->transform().transformDirection({0, -1, 0});
  const Vec3 b = c.links[i + 1]->transform().transformDirection({0, -1, 0});
  return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)) / kDegToRad;
}

struct ChainCase {
  const char* name;
  bool nested;  ///< each link a child of the one above, as bones are
};

class ConeChain : public PhysicsFixture, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ConeChain, StaysAttachedAndInsideItsConesWhileFallingAndLanding) {
  Chain c{};
  load([&](World& w) {
    floor(w);
    c = chain(w, {0, 3, 0}, 40, 15, GetParam().nested);
  });
  steps(1);
  // Spin and fling the links apart: the joints must pull them back together.
  c.links[0]->getComponent<Rigidbody>()->setAngularVelocity({4, 0, 3});
  c.links[2]->getComponent<Rigidbody>()->setVelocity({3, 2, -2});
  float worstGap = 0, worstBend = 0;
  for (int i = 0; i < 150; ++i) {
    steps(1);
    for (int j = 0; j < 2; ++j) {
      worstGap = std::max(worstGap, separation(*c.joints[j]));
      worstBend = std::max(worstBend, bend(c, j));
    }
  }
  EXPECT_LT(worstGap, 0.05f) << "the pivots stay together";
  // As for the hinge: a fast swing may pass the cone's edge for a step or two.
  EXPECT_LT(worstBend, 40.0f + 15.0f) << "each link stays about inside its cone";
  for (int j = 0; j < 2; ++j) EXPECT_LT(bend(c, j), 40.0f + 2.0f) << "and rests inside it";
  for (GameObject* l : c.links) {
    EXPECT_LT(l->transform().position().y, 0.6f) << l->name() << " came down";
    EXPECT_GT(l->transform().position().y, 0.0f) << l->name() << " rests on the floor";
  }
  // The final poses are the simulated ones: each link's joint meets its parent's.
  for (Joint* j : c.joints) EXPECT_LT(separation(*j), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConeChain, ::testing::Values(ChainCase{"Flat", false}, ChainCase{"Nested", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Joints, NestedBodiesListedChildFirstFallTogether) {
  // The child's body joins before its parent's, so the parent is written back after it
  // each step and moves it; the child must still end where the simulation put it.
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  load([&](World& w) {
    parent = &w.createObject("Parent");
    parent->transform().setPosition({0, 10, 0});
    child = &w.createObject("Child", &parent->transform());
    child->transform().setLocalPosition({0, -0.5f, 0});
    child->addComponent<Rigidbody>();
    child->addComponent<SphereCollider>(SphereColliderDesc{.radius = 0.1f});
    parent->addComponent<Rigidbody>();
    parent->addComponent<SphereCollider>(SphereColliderDesc{.radius = 0.1f});
  });
  seconds(1);
  const float fall = 10 - parent->transform().position().y;
  EXPECT_NEAR(fall, 4.9f, 0.3f);
  EXPECT_NEAR(9.5f - child->transform().position().y, fall, 0.01f) << "the child falls as far as its parent";
}

TEST_F(Joints, FollowTheirBodiesKinematicState) {
  Chain c{};
  load([&](World& w) { c = chain(w, {0, 3, 0}, 30, 10); });
  auto body = [&](int i) { return c.links[i]->getComponent<Rigidbody>(); };
  for (int i = 0; i < 3; ++i) body(i)->setKinematic(true);
  steps(1);
  EXPECT_EQ(physics.activeJointCount(), 0) << "an animated skeleton needs no solving";
  body(1)->setKinematic(false);
  steps(1);
  EXPECT_EQ(physics.activeJointCount(), 2) << "the loose link hangs from one and holds the other";
  EXPECT_TRUE(c.joints[0]->isActive());
  EXPECT_TRUE(c.joints[1]->isActive());
  body(1)->setKinematic(true);
  body(2)->setKinematic(false);
  steps(1);
  EXPECT_FALSE(c.joints[0]->isActive());
  EXPECT_TRUE(c.joints[1]->isActive());
  body(0)->setKinematic(false);
  body(1)->setKinematic(false);
  seconds(1);
  EXPECT_EQ(physics.activeJointCount(), 2);
  for (Joint* j : c.joints) EXPECT_LT(separation(*j), 0.02f);
}

enum class Removal { DestroyChild, DestroyMiddle, DestroyTop, HideMiddle, DisableJoint, DisableBody };

struct RemovalCase {
  const char* name;
  Removal how;
  int activeAfter;
};

class JointRemoval : public PhysicsFixture, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(JointRemoval, MidSimulationLeavesNothingDangling) {
  // Run under AddressSanitizer: a constraint left holding a freed body is a use after free.
  const RemovalCase rc = GetParam();
  Chain c{};
  load([&](World& w) {
    floor(w);
    c = chain(w, {0, 3, 0}, 40, 15);
  });
  c.links[2]->getComponent<Rigidbody>()->setVelocity({2, 0, 1});
  steps(10);
  ASSERT_EQ(physics.activeJointCount(), 2);
  switch (rc.how) {
    case Removal::DestroyChild:
      world.destroy(*c.links[2]);
      break;
    case Removal::DestroyMiddle:
      world.destroy(*c.links[1]);
      break;
    case Removal::DestroyTop:
      world.destroy(*c.links[0]);
      break;
    case Removal::HideMiddle:
      c.links[1]->setActive(false);
      break;
    case Removal::DisableJoint:
      c.joints[1]->setEnabled(false);
      break;
    case Removal::DisableBody:
      c.links[0]->getComponent<Rigidbody>()->setEnabled(false);
      break;
  }
  seconds(2);
  EXPECT_EQ(physics.activeJointCount(), rc.activeAfter);
  if (rc.how == Removal::HideMiddle) {
    // Shown again, the middle link joins both joints again where it lies.
    c.links[1]->setActive(true);
    steps(1);
    EXPECT_EQ(physics.activeJointCount(), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, JointRemoval,
                         ::testing::Values(RemovalCase{"DestroyChild", Removal::DestroyChild, 1},
                                           RemovalCase{"DestroyMiddle", Removal::DestroyMiddle, 0},
                                           RemovalCase{"DestroyTop", Removal::DestroyTop, 1},
                                           RemovalCase{"HideMiddle", Removal::HideMiddle, 0},
                                           RemovalCase{"DisableJoint", Removal::DisableJoint, 1},
                                           RemovalCase{"DisableBody", Removal::DisableBody, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpinCase {
  const char* name;
  float cap;       ///< radians per second; 0: none
  float atLeast;   ///< the spin the blow must give
  float atMost;
};

class SpinCap : public PhysicsFixture, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinCap, AHardBlowFarOffCentreSpinsNoFasterThanTheCap) {
  // A 2 kg forearm pushed for one step by 4000 N a metre from its centre.
  const SpinCase c = GetParam();
  GameObject* arm = nullptr;
  load([&](World& w) {
    arm = &limb(w, "Arm", {0, 2, 0}, 0.34f, {.mass = 2, .useGravity = false, .maxAngularVelocity = c.cap});
  });
  steps(1);
  auto& rb = *arm->getComponent<Rigidbody>();
  rb.addForceAtPosition({0, 0, -4000}, rb.worldCenterOfMass() + Vec3(0, -1, 0));
  steps(1);
  const float spin = glm::length(rb.angularVelocity());
  EXPECT_GE(spin, c.atLeast);
  EXPECT_LE(spin, c.atMost);
  EXPECT_NEAR(rb.velocity().z, -4000 * 0.02f / 2, 0.5f) << "the push itself is whole";
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinCap,
                         ::testing::Values(SpinCase{"Uncapped", 0, 200, 1e9f}, SpinCase{"Capped", 20, 19.9f, 20.01f},
                                           SpinCase{"CapAboveTheSpin", 1e6f, 200, 1e9f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BlowCase {
  const char* name;
  bool hinge;    ///< an elbow's hinge, or a shoulder's cone joint
  bool toWorld;  ///< held to the world, or to a heavy loose body pushed the other way
};

class JointBlow : public PhysicsFixture, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(JointBlow, AHardBlowLeavesALightLimbOnItsJoint) {
  // A ragdoll's push, for one step: 5000 N sideways on a 2 kg forearm (125 m/s) and
  // 2000 N the other way on the 20 kg body it hangs from. The elbow turns the forearm's
  // speed into a spin of radians a step; its pivot must still stay on the joint.
  const BlowCase c = GetParam();
  GameObject* trunk = nullptr;
  GameObject* arm = nullptr;
  load([&](World& w) {
    trunk = &limb(w, "Trunk", {0, 3, 0}, 0.5f, {.mass = 20, .angularDrag = 3, .useGravity = false});
    arm = &limb(w, "Arm", {0, 2.5f, 0}, 0.34f, {.mass = 2, .angularDrag = 3, .useGravity = false});
    const scene::ObjectRef to = c.toWorld ? scene::ObjectRef() : trunk->ref();
    if (c.hinge)
      arm->addComponent<Joint>(HingeJointDesc{.connectedBody = to, .axis = {0, 0, 1}, .lowerLimit = -140, .upperLimit = 140});
    else
      arm->addComponent<Joint>(ConeJointDesc{.connectedBody = to, .twistAxis = {0, -1, 0}, .swingLimit1 = 80,
                                             .swingLimit2 = 70, .twistLimit = 30});
  });
  steps(1);
  auto& joint = *arm->getComponent<Joint>();
  auto& rb = *arm->getComponent<Rigidbody>();
  ASSERT_TRUE(joint.isActive());
  rb.addForce({5000, 0, 0});
  trunk->getComponent<Rigidbody>()->addForce({-2000, 0, 0});
  const Vec3 before = rb.worldCenterOfMass();
  steps(1);
  // However the joint held it, the step it took is the speed it leaves with.
  EXPECT_LT(glm::length(rb.worldCenterOfMass() - before - rb.velocity() * 0.02f), 1e-3f);
  if (!c.toWorld) {
    EXPECT_GT(glm::length(rb.angularVelocity()), 50.0f) << "the blow set it whirling about the joint";
  }
  float worstGap = separation(joint);
  for (int i = 0; i < 100; ++i) {
    steps(1);
    worstGap = std::max(worstGap, separation(joint));
  }
  EXPECT_LT(worstGap, 0.04f) << "a few centimetres at most, never tens";
  EXPECT_LT(separation(joint), 0.02f) << "and pulled back together as it slows";
}

INSTANTIATE_TEST_SUITE_P(Cases, JointBlow,
                         ::testing::Values(BlowCase{"HingeToBody", true, false}, BlowCase{"ConeToBody", false, false},
                                           BlowCase{"HingeToWorld", true, true}, BlowCase{"ConeToWorld", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Joints, WithoutABodyAtEitherEndLogAndHoldNothing) {
  ExpectLog expect("physics.joint");
  GameObject* loose = nullptr;
  load([&](World& w) {
    GameObject& bare = w.createObject("Bare");
    loose = &limb(w, "Loose", {0, 3, 0}, 0.4f);
    loose->addComponent<Joint>(HingeJointDesc{.connectedBody = bare.ref()});
    bare.addComponent<Joint>(ConeJointDesc{.connectedBody = loose->ref()});
  });
  seconds(0.5f);
  EXPECT_EQ(expect.count(), 2);
  EXPECT_EQ(physics.activeJointCount(), 0);
  EXPECT_LT(loose->transform().position().y, 2.0f) << "the limb falls freely";
}

TEST_F(Joints, PhysicsWorldGoingFirstLeavesJointsInert) {
  // Parts outliving their physics world forget it instead of reaching into it.
  auto physicsFirst = std::make_unique<PhysicsWorld>();
  World w;
  w.addSystem(physicsFirst.get());
  w.setService<PhysicsWorld>(physicsFirst.get());
  w.addScene("S", [](World& s) { chain(s, {0, 3, 0}, 30, 10); });
  w.loadSceneNow("S");
  for (int i = 0; i < 5; ++i) w.frame(0.02f);
  EXPECT_EQ(physicsFirst->activeJointCount(), 2);
  w.removeSystem(physicsFirst.get());
  w.setService<PhysicsWorld>(nullptr);
  physicsFirst.reset();
}

}  // namespace
}  // namespace tiptoe::test
