// A steady-state physics frame allocates nothing: the controller's move and its
// contacts, the aim and sight rays, the ground sphere cast, an overlap query, a step
// with loose bodies and a trigger volume. (Bullet's broadphase may now and then add a
// tree node through its own allocator; that is not counted here.)

#include <algorithm>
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

/// A limb of a skeleton: a body on the bone, its mass halfway down, jointed to the bone above.
GameObject& bone(World& w, const char* name, scene::Transform* parent, Vec3 at, GameObject* above) {
  GameObject& o = w.createObject(name, parent);
  o.transform().setLocalPosition(at);
  o.addComponent<Rigidbody>(RigidbodyDesc{.mass = 3, .angularDrag = 3, .isKinematic = true, .detectCollisions = false,
                                          .centerOfMass = {0, -0.2f, 0}, .maxAngularVelocity = 20});
  // Square limbs, so a fallen skeleton comes to rest instead of rolling on.
  o.addComponent<BoxCollider>(BoxColliderDesc{.center = {0, -0.2f, 0}, .size = {0.12f, 0.4f, 0.12f}});
  if (above) o.addComponent<Joint>(ConeJointDesc{.connectedBody = above->ref(), .swingLimit1 = 40, .swingLimit2 = 40});
  return o;
}

TEST_F(Allocations, NoneForJointedSkeletonsAnimatedOrLyingAtRest) {
  // Eight skeletons of four bones: animated (kinematic, the bones turned every step),
  // then let go to fall and lie on the floor.
  std::vector<GameObject*> bones;
  load([&](World& w) {
    floor(w, 40);
    for (int s = 0; s < 8; ++s) {
      GameObject* above = nullptr;
      scene::Transform* parent = nullptr;
      for (int b = 0; b < 4; ++b) {
        GameObject& o = bone(w, "Bone", parent, b == 0 ? Vec3(float(s) * 2 - 8, 2, 0) : Vec3(0, -0.45f, 0), above);
        bones.push_back(&o);
        above = &o;
        parent = &o.transform();
      }
    }
  });
  float t = 0;
  auto animate = [&] {
    t += 0.02f;
    for (size_t i = 0; i < bones.size(); ++i)
      bones[i]->transform().setLocalRotation(glm::angleAxis(0.3f * std::sin(t * 4 + float(i)), kVecRight));
    physics.physicsStep(world, 0.02f);
  };
  for (int i = 0; i < 100; ++i) animate();
  long before = tiptoe::alloc::count();
  for (int i = 0; i < 200; ++i) animate();
  EXPECT_EQ(tiptoe::alloc::count() - before, 0) << "animated";
  EXPECT_EQ(physics.activeJointCount(), 0);

  for (GameObject* b : bones) {
    auto* rb = b->getComponent<Rigidbody>();
    rb->setKinematic(false);
    rb->setDetectCollisions(true);
    rb->setDrag(1);
  }
  // Fallen and settling (new contacts grow Bullet's pair tables once), until all sleep.
  auto asleep = [&] {
    return std::count_if(bones.begin(), bones.end(), [](GameObject* b) { return b->getComponent<Rigidbody>()->isSleeping(); });
  };
  for (int i = 0; i < 1500 && asleep() < long(bones.size()); ++i) physics.physicsStep(world, 0.02f);
  ASSERT_EQ(asleep(), long(bones.size()));
  EXPECT_EQ(physics.activeJointCount(), 24);
  before = tiptoe::alloc::count();
  for (int i = 0; i < 200; ++i) physics.physicsStep(world, 0.02f);
  EXPECT_EQ(tiptoe::alloc::count() - before, 0) << "lying at rest";
}

}  // namespace
}  // namespace tiptoe::test
