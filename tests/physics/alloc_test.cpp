// A steady-state physics frame allocates nothing: the controller's move and its
// contacts, the aim and sight rays, the ground sphere cast, an overlap query, a step
// with loose bodies and a trigger volume. (Bullet's broadphase may now and then add a
// tree node through its own allocator; that is not counted here.)

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/physics/testing/test_house.h"
#include "tests/physics/physics_fixture.h"
#include "tests/support/alloc_counter.h"


namespace tiptoe::test {
namespace {

/// Counts without allocating.
class Counter : public scene::Behaviour {
 public:
  int enters = 0, exits = 0, hits = 0;
  void onTriggerEnter(GameObject&) override { ++enters; }
  void onTriggerExit(GameObject&) override { ++exits; }
  void onControllerColliderHit(const scene::ControllerHit&) override { ++hits; }
};

using Allocations = PhysicsFixture;

TEST_F(Allocations, NoneInASteadyStateFrame) {
  GameObject* p = nullptr;
  Counter* counter = nullptr;
  load([&](World& w) {
    scenes::House h = scenes::buildHouse(w);
    p = &player(w, h.playerStart);
    counter = &p->addComponent<Counter>();
    for (int i = 0; i < 20; ++i)
      looseBox(w, {-7.5f + float(i % 4) * 5, 0.5f, -2.5f + float(i / 4)}, {0.3f, 0.3f, 0.3f});
    trigger(w, {2.5f + 1.2f, 1, 2.5f}, {0.5f, 2, 0.5f});
  });
  auto* cc = p->getComponent<CharacterController>();
  std::array<scene::Component*, 16> found{};
  float angle = 0;
  auto frame = [&] {
    angle += 0.05f;
    cc->move(Vec3(std::cos(angle) * 4, cc->isGrounded() ? -10.0f : -5.0f, std::sin(angle) * 4) * 0.02f);
    physics.physicsStep(world, 0.02f);
    const Vec3 eye = p->transform().position() + Vec3(0, 0.7f, 0);
    physics.raycast(eye, {std::cos(angle), 0, std::sin(angle)}, 2.8f);
    physics.raycast(scenes::House().enemyStart + Vec3(0, 1, 0), eye - Vec3(-7.5f, 1, -7.5f), 30, kAllLayers);
    physics.sphereCast(p->transform().position(), 0.3f, {0, -1, 0}, 0.9f, kAllLayers);
    physics.overlapSphere(eye, 1.0f, kAllLayers, found);
  };
  for (int i = 0; i < 200; ++i) frame();  // buffers reach their working size
  const long before = tiptoe::alloc::count();
  for (int i = 0; i < 200; ++i) frame();
  EXPECT_EQ(tiptoe::alloc::count() - before, 0);
  EXPECT_GT(counter->hits, 0);
  EXPECT_GT(counter->enters, 0) << "the walk crosses the volume";
}

}  // namespace
}  // namespace tiptoe::test
