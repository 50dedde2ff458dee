// The controller's own capsule cast stops where Bullet's convex cast stops: a flat face
// at contact, a box's rounded edge (a stair's nose) a few millimetres short. Random and
// chosen sweeps of the controller's capsule against the shapes a house is built of, each
// compared with Bullet's answer for the same sweep.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <random>

#include "engine/physics/internal/capsule_advance.h"

namespace engine::physics {
namespace {

constexpr float kRadius = 0.3f, kHalfHeight = 0.6f;  // the player's capsule (1.8 m tall)

struct Nearest final : btCollisionWorld::ConvexResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    m_closestHitFraction = r.m_hitFraction;
    m_hit = true;
    m_normal = r.m_hitNormalLocal;
    m_point = r.m_hitPointLocal;
    return r.m_hitFraction;
  }
  bool m_hit = false;
  btVector3 m_normal, m_point;
};

/// A box as BoxCollider builds one: the margin at most 1 cm.
std::unique_ptr<btBoxShape> houseBox(btVector3 half) {
  auto box = std::make_unique<btBoxShape>(half);
  box->setMargin(std::min(0.01f, 0.5f * half[half.minAxis()]));
  return box;
}

struct Compared {
  CastResult mine;
  CastHit hit;
  Nearest bullet;
};

Compared compare(const btCollisionShape& shape, const btTransform& pose, btVector3 from, btVector3 to,
                 float radius = kRadius, float halfHeight = kHalfHeight) {
  Compared c;
  c.mine = advanceUprightCapsule(shape, pose, from, to - from, radius, halfHeight, c.hit);
  std::unique_ptr<btConvexShape> caster;
  if (halfHeight > 0)
    caster = std::make_unique<btCapsuleShape>(radius, 2 * halfHeight);
  else
    caster = std::make_unique<btSphereShape>(radius);
  btCollisionObject obj;
  obj.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  obj.setWorldTransform(pose);
  btCollisionWorld::objectQuerySingle(caster.get(), btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to), &obj,
                                      const_cast<btCollisionShape*>(&shape), pose, c.bullet, 0.0f);
  return c;
}

/// Same hit or miss; where both hit, the same place along the sweep to a tenth of a
/// millimetre and the same normal.
void expectAgree(const Compared& c, float sweepLength, const std::string& what) {
  ASSERT_NE(c.mine, CastResult::Unsupported) << what;
  ASSERT_EQ(c.mine == CastResult::Hit, c.bullet.m_hit) << what;
  if (!c.bullet.m_hit) return;
  EXPECT_NEAR(c.hit.t * sweepLength, c.bullet.m_closestHitFraction * sweepLength, 1e-4f) << what;
  EXPECT_GT(c.hit.normal.dot(c.bullet.m_normal.normalized()), 0.9999f) << what;
}

struct StepCase {
  const char* name;
  btVector3 from;  ///< capsule centre; the step's nose is at x = 0, y = 0.18
  btVector3 motion;
  float shortOfTouching;  ///< at least this far (metres along the sweep) short of contact
};

class CapsuleAdvanceAtAStep : public ::testing::TestWithParam<StepCase> {};

// A 0.18 m step whose riser faces -x: the capsule walks into its nose or comes down on it.
TEST_P(CapsuleAdvanceAtAStep, StopsWhereBulletStops) {
  const StepCase& sc = GetParam();
  const auto step = houseBox(btVector3(0.5f, 0.09f, 1.0f));
  const btTransform pose(btQuaternion::getIdentity(), btVector3(0.5f, 0.09f, 0));
  const Compared c = compare(*step, pose, sc.from, sc.from + sc.motion);
  expectAgree(c, sc.motion.length(), sc.name);
  ASSERT_EQ(c.mine, CastResult::Hit);
  // The exact contact along the sweep: the capsule grown by Bullet's 1 mm no longer
  // reaches the edge at the stop, and the stop is short of touching by the case's amount.
  CoreGap gap;
  ASSERT_EQ(uprightCapsuleGap(*step, pose, sc.from + sc.motion * c.hit.t, kRadius, kHalfHeight, gap),
            GapResult::Measured);
  EXPECT_GT(gap.distance, 0.0f) << sc.name;
  EXPECT_LE(gap.distance, 0.001f) << sc.name;
  float lo = c.hit.t, hi = 1;  // where it would touch: bisect the gap along the sweep
  for (int i = 0; i < 40; ++i) {
    const float m = 0.5f * (lo + hi);
    uprightCapsuleGap(*step, pose, sc.from + sc.motion * m, kRadius, kHalfHeight, gap);
    (gap.distance > 0 ? lo : hi) = m;
  }
  EXPECT_GE((lo - c.hit.t) * sc.motion.length(), sc.shortOfTouching) << sc.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CapsuleAdvanceAtAStep,
    ::testing::Values(
        // Walking in with the bottom of the capsule's round a little below the nose: the
        // normal is steep, each advance falls short of the last, and the stop is more
        // than a millimetre off touching.
        StepCase{"walk into the nose, 6 cm below", btVector3(-0.45f, 0.18f + 0.9f - 0.06f, 0), btVector3(0.5f, 0, 0),
                 0.001f},
        StepCase{"walk into the nose, 8 cm below", btVector3(-0.6f, 0.18f + 0.9f - 0.08f, 0), btVector3(0.5f, 0, 0),
                 0.001f},
        StepCase{"walk in at a slant", btVector3(-0.5f, 0.18f + 0.9f - 0.1f, -0.2f), btVector3(0.35f, 0, 0.2f), 0.0f},
        // Coming down with the capsule's centre just past the nose, and just before it.
        StepCase{"come down past the nose", btVector3(0.05f, 1.2f, 0), btVector3(0, -0.2f, 0), 0.0f},
        StepCase{"come down before the nose", btVector3(-0.25f, 1.2f, 0), btVector3(0, -0.4f, 0), 0.0f},
        // Flat: on the tread and against the riser Bullet's first advance lands on contact.
        StepCase{"come down on the tread", btVector3(0.6f, 1.2f, 0), btVector3(0, -0.2f, 0), 0.0f},
        StepCase{"walk into the riser", btVector3(-0.5f, 0.9f, 0), btVector3(0.4f, 0, 0), 0.0f}),
    [](const ::testing::TestParamInfo<StepCase>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// Random sweeps of the capsule, and of the controller's one-millimetre probe sphere,
// against boxes turned about y, spheres and upright capsules around it.
TEST(CapsuleAdvance, AgreesWithBulletOnRandomSweeps) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1, 1);
  auto vec = [&](float s) { return btVector3(u(rng), u(rng), u(rng)) * s; };
  int hits = 0, edges = 0;
  for (int i = 0; i < 3000; ++i) {
    std::unique_ptr<btCollisionShape> shape;
    switch (i % 3) {
      case 0:
        shape = houseBox(vec(0.6f).absolute() + btVector3(0.02f, 0.02f, 0.02f));
        break;
      case 1:
        shape = std::make_unique<btSphereShape>(0.05f + 0.3f * std::fabs(u(rng)));
        break;
      default:
        shape = std::make_unique<btCapsuleShape>(0.1f + 0.3f * std::fabs(u(rng)), 0.2f + std::fabs(u(rng)));
        break;
    }
    const btTransform pose(btQuaternion(btVector3(0, 1, 0), u(rng) * 3.14f), vec(1));
    const bool probe = i % 5 == 4;
    const float radius = probe ? 0.001f : kRadius, halfHeight = probe ? 0.0f : kHalfHeight;
    const btVector3 from = pose.getOrigin() + vec(1).normalized() * 1.8f;
    const btVector3 to = pose.getOrigin() + vec(1.0f) + (pose.getOrigin() - from) * 0.3f * std::fabs(u(rng));
    CoreGap gap;
    if (uprightCapsuleGap(*shape, pose, from, radius, halfHeight, gap) != GapResult::Measured || gap.distance < 0.01f)
      continue;  // starts touching: not what a sweep of the controller meets
    const Compared c = compare(*shape, pose, from, to, radius, halfHeight);
    if (c.mine == CastResult::Hit && c.bullet.m_hit) {
      ++hits;
      CoreGap at;
      uprightCapsuleGap(*shape, pose, from + (to - from) * c.hit.t, radius, halfHeight, at);
      edges += std::fabs(at.normal.dot((to - from).normalized())) < 0.9f;
    }
    expectAgree(c, (to - from).length(), "case " + std::to_string(i));
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(hits, 600);
  EXPECT_GT(edges, 200) << "few sweeps met a rounded part at a slant";
}

TEST(CapsuleAdvance, LeavesTiltedShapesAndMeetingCoresToBullet) {
  const auto box = houseBox(btVector3(0.5f, 0.5f, 0.5f));
  CastHit hit;
  const btTransform tilted(btQuaternion(btVector3(1, 0, 0), 0.3f), btVector3(0, 0, 0));
  EXPECT_EQ(advanceUprightCapsule(*box, tilted, btVector3(-2, 0, 0), btVector3(3, 0, 0), kRadius, kHalfHeight, hit),
            CastResult::Unsupported);
  const btCapsuleShape lying(0.2f, 1.0f);  // btCapsuleShape stands along y; a turned one lies
  EXPECT_EQ(advanceUprightCapsule(lying, tilted, btVector3(-2, 0, 0), btVector3(3, 0, 0), kRadius, kHalfHeight, hit),
            CastResult::Unsupported);
  const btTransform level(btQuaternion::getIdentity(), btVector3(0, 0, 0));
  EXPECT_EQ(advanceUprightCapsule(*box, level, btVector3(0, 0.2f, 0), btVector3(1, 0, 0), kRadius, kHalfHeight, hit),
            CastResult::Unsupported)
      << "the capsule's core inside the box's";
  EXPECT_EQ(advanceUprightCapsule(*box, level, btVector3(-2, 0, 0), btVector3(-1, 0, 0), kRadius, kHalfHeight, hit),
            CastResult::Miss)
      << "moving away";
}

}  // namespace
}  // namespace engine::physics
