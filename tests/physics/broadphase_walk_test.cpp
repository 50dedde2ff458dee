// The world's rays and sphere casts walk the broadphase nearest first and stop opening
// nodes beyond the closest hit. On a field of a few hundred turned boxes they must find
// exactly what testing every box finds: the same distance, for rays in any direction,
// along the axes, starting inside boxes, short and very long.

#include <array>
#include <random>

#include "engine/physics/internal/analytic_casts.h"
#include "tests/physics/physics_fixture.h"

namespace tiptoe::test {
namespace {

struct FieldBox {
  Vec3 center;
  Vec3 size;
  float yaw;
  GameObject* object = nullptr;
};

class BroadphaseWalk : public PhysicsFixture {
 protected:
  void buildField(int count, bool layered = false) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-20, 20), height(0, 6), size(0.05f, 3), yaw(0, 360);
    for (int i = 0; i < count; ++i)
      boxes.push_back({{pos(rng), height(rng), pos(rng)}, {size(rng), size(rng), size(rng)}, i % 3 ? yaw(rng) : 0.0f});
    // Large thin pieces like a house's floors and walls.
    boxes.push_back({{0, -0.1f, 0}, {40, 0.2f, 40}, 0});
    boxes.push_back({{0, 1.5f, -20}, {40, 3, 0.2f}, 0});
    load([&](World& w) {
      for (FieldBox& b : boxes) {
        GameObject& o = w.createObject("Box");
        b.object = &o;
        o.transform().setPosition(b.center);
        o.transform().setLocalEulerAngles({0, b.yaw, 0});
        o.addComponent<BoxCollider>(BoxColliderDesc{.size = b.size});
        if (layered && (&b - boxes.data()) % 3 == 0) o.setLayer(8);
      }
    });
  }

  /// The nearest hit over every box, each tested on its own; negative for none.
  float everyBox(Vec3 origin, Vec3 dir, float radius, float maxT) const {
    float best = -1;
    for (const FieldBox& b : boxes) {
      // The shape BoxCollider builds: margin-rounded edges kept to 0.01.
      btBoxShape shape(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
      shape.setMargin(std::min(0.01f, 0.5f * std::min({b.size.x, b.size.y, b.size.z})));
      // Posed as the world poses it, float for float.
      const Quat q = b.object->transform().rotation();
      const Vec3 p = b.object->transform().position();
      const btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
      CastHit h;
      const CastResult r = castShape(shape, pose, btVector3(origin.x, origin.y, origin.z),
                                     btVector3(dir.x, dir.y, dir.z), radius, best >= 0 ? best : maxT, h);
      if (r == CastResult::Hit) best = h.t;
    }
    return best;
  }

  void expectSame(Vec3 origin, Vec3 dir, float radius, float maxT, const std::string& what) {
    const std::optional<RayHit> hit = radius == 0 ? physics.raycast(origin, dir, maxT)
                                                  : physics.sphereCast(origin, radius, dir, maxT);
    // The unit direction worked out as the world works it out, float for float.
    const float expected = everyBox(origin, dir / glm::length(dir), radius, std::min(maxT, 10000.0f));
    if (expected < 0) {
      EXPECT_FALSE(hit) << what << " found a hit at " << hit->distance;
      return;
    }
    ASSERT_TRUE(hit) << what << " missed the hit at " << expected;
    EXPECT_NEAR(hit->distance, expected, 1e-5f) << what;
    ++hits;
  }

  std::vector<FieldBox> boxes;
  int hits = 0;
};

TEST_F(BroadphaseWalk, RaysAndSphereCastsFindWhatTestingEveryBoxFinds) {
  buildField(300);
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-1, 1), pos(-22, 22), len(0.2f, 60);
  for (int i = 0; i < 3000; ++i) {
    const Vec3 origin(pos(rng), 3 + 3 * u(rng), pos(rng));
    Vec3 dir(u(rng), 0.5f * u(rng), u(rng));
    if (glm::length(dir) < 1e-3f) continue;
    const float radius = i % 4 == 0 ? 0.3f * std::fabs(u(rng)) : 0.0f;
    const float maxT = i % 10 == 0 ? std::numeric_limits<float>::infinity() : len(rng);
    expectSame(origin, dir, radius, maxT, "case " + std::to_string(i));
  }
  EXPECT_GT(hits, 1000);
}

TEST_F(BroadphaseWalk, RaysAlongTheAxesAndFromInsideABox) {
  buildField(300);
  const Vec3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  int n = 0;
  for (float x = -19.5f; x < 20; x += 3.1f)
    for (float z = -19.5f; z < 20; z += 3.1f)
      for (const Vec3& a : axes) {
        for (float radius : {0.0f, 0.2f}) expectSame({x, 1.1f, z}, a, radius, 50, "axis case " + std::to_string(n++));
      }
  // From inside the floor and from inside a box: those are not hit, what lies beyond is.
  expectSame({0, -0.1f, 0}, {0, 1, 0}, 0, 50, "inside the floor");
  const FieldBox& b = boxes.front();
  expectSame(b.center, {1, 0.1f, 0}, 0, 50, "inside a box");
  EXPECT_GT(hits, 100);
}

TEST_F(BroadphaseWalk, RaysCastTogetherAnswerAsEachOnItsOwn) {
  // A third of the boxes on layer 8: the aim checks' case, one ray for anything near,
  // one for layer 8 only, one for nothing at all.
  buildField(300, true);
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> u(-1, 1), pos(-22, 22), len(0.5f, 30);
  int found = 0;
  for (int i = 0; i < 1500; ++i) {
    const Vec3 origin(pos(rng), 3 + 3 * u(rng), pos(rng));
    const Vec3 dir(u(rng), 0.5f * u(rng), u(rng));
    if (glm::length(dir) < 1e-3f) continue;
    const std::array<PhysicsWorld::RayQuery, 3> rays = {{{len(rng)}, {len(rng), 1u << 8}, {len(rng), 0}}};
    std::array<std::optional<RayHit>, 3> together;
    physics.raycastAll(origin, dir, rays, together);
    for (size_t k = 0; k < rays.size(); ++k) {
      const std::optional<RayHit> alone = physics.raycast(origin, dir, rays[k].maxDistance, rays[k].layerMask);
      ASSERT_EQ(alone.has_value(), together[k].has_value()) << "case " << i << " ray " << k;
      if (!alone) continue;
      ++found;
      EXPECT_EQ(alone->distance, together[k]->distance) << "case " << i << " ray " << k;
      EXPECT_EQ(alone->object.get(), together[k]->object.get()) << "case " << i << " ray " << k;
      EXPECT_EQ(alone->normal, together[k]->normal) << "case " << i << " ray " << k;
    }
  }
  EXPECT_GT(found, 500);
}

}  // namespace
}  // namespace tiptoe::test
