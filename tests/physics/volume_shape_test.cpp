// Bodies of every shape we build against box and sphere volumes, turned and not, a
// hair inside and a hair outside: the direct inside-or-not test must agree with the
// geometry (a box's corner reaches further when it is turned, a capsule lying down
// reaches along its length). A body of two parts still goes through Bullet.

#include "tests/physics/physics_fixture.h"

namespace tiptoe::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

enum class BodyShape { Box, Sphere, Capsule, TwoBoxes };
enum class VolumeShape { Box, Sphere };

struct VolumeCase {
  const char* name;
  VolumeShape volume;
  float volumeYaw;  ///< degrees about y
  BodyShape body;
  Vec3 bodyEuler;  ///< degrees
  Vec3 at;
  bool touches;
};

// The volume is the box 2 x 2 x 2 or the sphere of radius 1, at the origin. The box
// body is 0.5 on a side, the sphere 0.25 in radius, the capsule 0.3 by 1.8.
const VolumeCase kCases[] = {
    {"BoxInBoxNear", VolumeShape::Box, 0, BodyShape::Box, {0, 0, 0}, {1.2f, 0, 0}, true},
    {"BoxInBoxApart", VolumeShape::Box, 0, BodyShape::Box, {0, 0, 0}, {1.3f, 0, 0}, false},
    {"TurnedBoxCornerReaches", VolumeShape::Box, 0, BodyShape::Box, {0, 45, 0}, {1.3f, 0, 0}, true},
    {"TurnedBoxCornerShort", VolumeShape::Box, 0, BodyShape::Box, {0, 45, 0}, {1.4f, 0, 0}, false},
    {"TiltedBoxEdgeReaches", VolumeShape::Box, 30, BodyShape::Box, {45, 0, 30}, {0, 1.3f, 0}, true},
    {"DiamondOverVolumeEdge", VolumeShape::Box, 0, BodyShape::Box, {0, 0, 45}, {1.15f, 1.15f, 0}, true},
    {"DiamondOverVolumeEdgeApart", VolumeShape::Box, 0, BodyShape::Box, {0, 0, 45}, {1.2f, 1.2f, 0}, false},
    {"SphereByTurnedVolumeFace", VolumeShape::Box, 45, BodyShape::Sphere, {0, 0, 0}, {0.85f, 0, 0.85f}, true},
    {"SphereByTurnedVolumeApart", VolumeShape::Box, 45, BodyShape::Sphere, {0, 0, 0}, {0.9f, 0, 0.9f}, false},
    {"CapsuleBesideBox", VolumeShape::Box, 0, BodyShape::Capsule, {0, 0, 0}, {1.25f, 0, 0}, true},
    {"CapsuleBesideBoxApart", VolumeShape::Box, 0, BodyShape::Capsule, {0, 0, 0}, {1.35f, 0, 0}, false},
    {"CapsuleTipAboveBox", VolumeShape::Box, 0, BodyShape::Capsule, {0, 0, 0}, {0, 1.85f, 0}, true},
    {"LyingCapsuleEndReaches", VolumeShape::Box, 0, BodyShape::Capsule, {0, 0, 90}, {1.85f, 0, 0}, true},
    {"LyingCapsuleEndApart", VolumeShape::Box, 0, BodyShape::Capsule, {0, 0, 90}, {1.95f, 0, 0}, false},
    {"BoxInSphereNear", VolumeShape::Sphere, 0, BodyShape::Box, {0, 0, 0}, {1.2f, 0, 0}, true},
    {"BoxCornerInSphere", VolumeShape::Sphere, 0, BodyShape::Box, {0, 45, 0}, {1.3f, 0, 0}, true},
    {"BoxByDiagonalOfSphereApart", VolumeShape::Sphere, 0, BodyShape::Box, {0, 0, 0}, {1.0f, 0, 1.0f}, false},
    {"SphereInSphere", VolumeShape::Sphere, 0, BodyShape::Sphere, {0, 0, 0}, {0, 1.2f, 0}, true},
    {"SphereBySphereApart", VolumeShape::Sphere, 0, BodyShape::Sphere, {0, 0, 0}, {0, 1.3f, 0}, false},
    {"CapsuleBesideSphere", VolumeShape::Sphere, 0, BodyShape::Capsule, {0, 0, 0}, {1.25f, 0.5f, 0}, true},
    {"CapsuleBesideSphereApart", VolumeShape::Sphere, 0, BodyShape::Capsule, {0, 0, 0}, {1.35f, 0.5f, 0}, false},
    {"TwoPartBodyInBox", VolumeShape::Box, 0, BodyShape::TwoBoxes, {0, 0, 0}, {1.2f, 0, 0}, true},
    {"TwoPartBodyApart", VolumeShape::Box, 0, BodyShape::TwoBoxes, {0, 0, 0}, {1.6f, 0, 0}, false},
};

class VolumeShapes : public PhysicsFixture, public testing::WithParamInterface<VolumeCase> {};

GameObject& volumeOf(World& w, const VolumeCase& c) {
  GameObject& v = w.createObject("Volume");
  v.transform().setLocalEulerAngles({0, c.volumeYaw, 0});
  if (c.volume == VolumeShape::Box) v.addComponent<BoxCollider>(BoxColliderDesc{.size = {2, 2, 2}, .isTrigger = true});
  else v.addComponent<SphereCollider>(SphereColliderDesc{.radius = 1, .isTrigger = true});
  return v;
}

GameObject& bodyOf(World& w, const VolumeCase& c, bool kinematic) {
  GameObject& b = w.createObject("Thing");
  b.transform().setPosition(c.at);
  b.transform().setLocalEulerAngles(c.bodyEuler);
  b.addComponent<Rigidbody>(RigidbodyDesc{.useGravity = false, .isKinematic = kinematic});
  switch (c.body) {
    case BodyShape::Box:
      b.addComponent<BoxCollider>(BoxColliderDesc{.size = {0.5f, 0.5f, 0.5f}});
      break;
    case BodyShape::Sphere:
      b.addComponent<SphereCollider>(SphereColliderDesc{.radius = 0.25f});
      break;
    case BodyShape::Capsule:
      b.addComponent<CapsuleCollider>(CapsuleColliderDesc{.radius = 0.3f, .height = 1.8f});
      break;
    case BodyShape::TwoBoxes: {
      b.addComponent<BoxCollider>(BoxColliderDesc{.size = {0.5f, 0.5f, 0.5f}});
      GameObject& far = w.createObject("FarPart", &b.transform());
      far.transform().setLocalPosition({1.0f, 0, 0});
      far.addComponent<BoxCollider>(BoxColliderDesc{.size = {0.5f, 0.5f, 0.5f}});
      break;
    }
  }
  return b;
}

TEST_P(VolumeShapes, EnterOnlyWhenTheShapesTouch) {
  const VolumeCase& c = GetParam();
  for (bool kinematic : {false, true}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
    log.clear();
    load([&](World& w) {
      volumeOf(w, c).addComponent<TriggerLog>(log, "volume");
      bodyOf(w, c, kinematic);
    });
    steps(3);
    if (c.touches) EXPECT_THAT(log, ElementsAre("volume.enter.Thing"));
    else EXPECT_THAT(log, IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, VolumeShapes, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<VolumeCase>& i) { return std::string(i.param.name); });

using VolumeMoves = PhysicsFixture;

TEST_F(VolumeMoves, AKinematicCapsuleMovedOutOfAVolumeLeavesOnce) {
  GameObject* thing = nullptr;
  load([&](World& w) {
    trigger(w, {0, 0, 0}, {2, 2, 2}).addComponent<TriggerLog>(log, "volume");
    thing = &w.createObject("Thing");
    thing->addComponent<Rigidbody>(RigidbodyDesc{.useGravity = false, .isKinematic = true});
    thing->addComponent<CapsuleCollider>(CapsuleColliderDesc{.radius = 0.3f, .height = 1.8f});
  });
  steps(3);
  thing->transform().setPosition({1.2f, 0, 0});  // still touching
  steps(3);
  thing->transform().setPosition({1.4f, 0, 0});
  steps(3);
  EXPECT_THAT(log, ElementsAre("volume.enter.Thing", "volume.exit.Thing"));
}

TEST_F(VolumeMoves, ABodyAsleepInAVolumeStaysInsideUntilItIsMovedOut) {
  GameObject* crate = nullptr;
  load([&](World& w) {
    floor(w);
    trigger(w, {0, 1, 0}, {4, 2, 4}).addComponent<TriggerLog>(log, "volume");
    crate = &looseBox(w, {0, 0.3f, 0}, {0.5f, 0.5f, 0.5f});
  });
  auto* body = crate->getComponent<Rigidbody>();
  seconds(4.0f);
  ASSERT_TRUE(body->isSleeping()) << "the crate should have come to rest";
  seconds(1.0f);
  EXPECT_THAT(log, ElementsAre("volume.enter.Crate"));
  // Moved while asleep: the answer kept from before no longer holds.
  crate->transform().setPosition({5, 0.25f, 0});
  steps(2);
  EXPECT_THAT(log, ElementsAre("volume.enter.Crate", "volume.exit.Crate"));
}

}  // namespace
}  // namespace tiptoe::test
