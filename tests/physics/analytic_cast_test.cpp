// The exact ray and sphere casts agree with Bullet's general convex casts on random
// boxes, spheres and capsules, including grazing edge and corner cases.

#include <gtest/gtest.h>

#include <random>

#include "engine/physics/internal/analytic_casts.h"

namespace engine::physics {
namespace {

struct Nearest final : btCollisionWorld::ConvexResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
    m_hit = true;
    m_normal = r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  bool m_hit = false;
  btVector3 m_normal;
};

/// Exact distance from a point to the shape's surface (negative inside is not needed).
float distanceTo(const btConvexShape& shape, const btTransform& pose, const btVector3& p) {
  const btVector3 local = pose.invXform(p);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 e = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      btVector3 c(std::clamp(local.x(), -e.x(), e.x()), std::clamp(local.y(), -e.y(), e.y()),
                  std::clamp(local.z(), -e.z(), e.z()));
      return (local - c).length();
    }
    case SPHERE_SHAPE_PROXYTYPE:
      return local.length() - static_cast<const btSphereShape&>(shape).getRadius();
    default: {
      const auto& c = static_cast<const btCapsuleShape&>(shape);
      const float y = std::clamp(local.y(), -c.getHalfHeight(), c.getHalfHeight());
      return (local - btVector3(0, y, 0)).length() - c.getRadius();
    }
  }
}

TEST(AnalyticCasts, AgreeWithBulletOnRandomShapes) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1, 1);
  auto vec = [&](float s) { return btVector3(u(rng), u(rng), u(rng)) * s; };
  int hits = 0, compared = 0;
  for (int i = 0; i < 3000; ++i) {
    std::unique_ptr<btConvexShape> shape;
    switch (i % 3) {
      case 0: {
        auto box = std::make_unique<btBoxShape>(vec(0.5f).absolute() + btVector3(0.1f, 0.1f, 0.1f));
        box->setMargin(0.0001f);  // Bullet rounds box corners by the margin
        shape = std::move(box);
        break;
      }
      case 1:
        shape = std::make_unique<btSphereShape>(0.2f + std::fabs(u(rng)));
        break;
      default:
        shape = std::make_unique<btCapsuleShape>(0.1f + 0.4f * std::fabs(u(rng)), 2 * std::fabs(u(rng)));
        break;
    }
    btQuaternion q(vec(1).normalized(), u(rng) * 3.14f);
    btTransform pose(i % 3 == 2 ? btQuaternion::getIdentity() : q, vec(2));
    const btVector3 origin = pose.getOrigin() + vec(1).normalized() * 4;
    const btVector3 dir = (pose.getOrigin() + vec(1.2f) - origin).normalized();
    const float radius = i % 2 ? 0.0f : 0.05f + 0.4f * std::fabs(u(rng));
    const float maxT = 8;

    CastHit mine;
    CastResult r = castShape(*shape, pose, origin, dir, radius, maxT, mine);
    ASSERT_NE(r, CastResult::Unsupported);
    if (r == CastResult::StartsInside) continue;

    btCollisionObject obj;
    obj.setCollisionShape(shape.get());
    obj.setWorldTransform(pose);
    Nearest theirs;
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionWorld::objectQuerySingle(&sphere, btTransform(btQuaternion::getIdentity(), origin),
                                        btTransform(btQuaternion::getIdentity(), origin + dir * maxT), &obj,
                                        shape.get(), pose, theirs, 0.0f);
    ++compared;
    const float theirT = theirs.m_closestHitFraction * maxT;
    if (r == CastResult::Hit && theirs.m_hit) {
      ++hits;
      // Bullet's convex cast stops a little early (up to about 2 cm here); ours is exact:
      // the sphere touches at t and is clear of the shape just before.
      EXPECT_GT(mine.t, theirT - 1e-3f) << "case " << i;
      EXPECT_LT(mine.t, theirT + 0.03f) << "case " << i;
      EXPECT_NEAR(distanceTo(*shape, pose, origin + dir * mine.t), radius, 1e-4f) << "case " << i;
      EXPECT_GT(distanceTo(*shape, pose, origin + dir * (mine.t - 2e-3f)), radius) << "case " << i;
      if (radius > 0.01f) {
        EXPECT_GT(mine.normal.dot(theirs.m_normal.normalized()), 0.99f) << "case " << i;
      }
      // The point lies on the surface the cast met, one radius from the sphere's centre.
      EXPECT_NEAR((origin + dir * mine.t - mine.point).length(), radius, 1e-3f) << "case " << i;
    } else {
      // Only grazing casts may disagree, and only by a hair.
      const float t = r == CastResult::Hit ? mine.t : theirT;
      CastHit wider;
      CastResult r2 = castShape(*shape, pose, origin, dir, radius + 2e-3f, maxT, wider);
      CastResult r3 = castShape(*shape, pose, origin, dir, std::max(radius - 2e-3f, 0.0f), maxT, wider);
      EXPECT_TRUE(r2 != r3 || (r == CastResult::Hit) == theirs.m_hit) << "case " << i << " t " << t;
    }
  }
  EXPECT_GT(compared, 2500);
  EXPECT_GT(hits, 1000);
}

}  // namespace
}  // namespace engine::physics
