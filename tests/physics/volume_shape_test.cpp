// Bodies of every shape we build against box and sphere volumes, turned and not, a
// hair inside and a hair outside: the direct inside-or-not test must agree with the
// geometry (a box's corner reaches further when it is turned, a capsule lying down
// reaches along its length). A body of two parts still goes through Bullet.

#include <LinearMath/btVector3.h>

#include <random>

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

namespace engine::physics::detail_overlap {
float segmentBoxDistance2(const btVector3& a, const btVector3& b, const btVector3& h);
}  // namespace engine::physics::detail_overlap

namespace tiptoe::test {
namespace {

/// The squared distance from a point on the segment to the box, in doubles.
double pointBox2(double x, double y, double z, const btVector3& h) {
  double d2 = 0;
  for (const auto& [v, e] : {std::pair{x, h.x()}, std::pair{y, h.y()}, std::pair{z, h.z()}}) {
    const double excess = std::fabs(v) - e;
    if (excess > 0) d2 += excess * excess;
  }
  return d2;
}

// Segments of every slant past, across and beside boxes: the least squared distance
// matches a fine search along the segment (the distance is convex along it).
TEST(SegmentBoxDistance, MatchesAFineSearchAlongTheSegment) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-1, 1);
  int outside = 0;
  for (int i = 0; i < 4000; ++i) {
    const btVector3 h =
        btVector3(std::fabs(u(rng)), std::fabs(u(rng)), std::fabs(u(rng))) * 2 + btVector3(0.05f, 0.05f, 0.05f);
    const btVector3 a = btVector3(u(rng), u(rng), u(rng)) * 4;
    // Every fourth one upright, as controllers stand.
    const btVector3 b = i % 4 ? btVector3(u(rng), u(rng), u(rng)) * 4 : a + btVector3(0, 1.2f, 0);
    double lo = 0, hi = 1;
    auto at = [&](double t) {
      return pointBox2(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t, a.z() + (b.z() - a.z()) * t, h);
    };
    for (int k = 0; k < 200; ++k) {
      const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
      if (at(m1) <= at(m2))
        hi = m2;
      else
        lo = m1;
    }
    const double expected = std::min({at(0.5 * (lo + hi)), at(0), at(1)});
    outside += expected > 0;
    EXPECT_NEAR(engine::physics::detail_overlap::segmentBoxDistance2(a, b, h), expected, 1e-4 * (1 + expected))
        << "case " << i;
  }
  EXPECT_GT(outside, 1000);
}

}  // namespace
}  // namespace tiptoe::test
