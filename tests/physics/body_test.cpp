/*
 * Builds small scenes, lets them run for a set number of fixed 0.02 s steps and compares the
 * resulting positions and velocities with values worked out by hand. The fixture tests keep
 * pointers to objects made inside the load callback, step the world, then read each object's
 * transform or Rigidbody. Changes made through either one are followed by a step where the
 * simulation has to act on them. Two further groups stand apart: one runs a crate pile twice in
 * separate worlds and demands identical results, the other checks the speed reported for kinematic
 * bodies with collisions on and off.
 */
#include "tests/physics/physics_fixture.h"

namespace tiptoe::test {
namespace {

using Bodies = PhysicsFixture;

// The world owns the object and the caller only borrows it. With a radius of 0.25, a ball at rest
// on a floor whose top is at y = 0 has its centre at 0.25, the height several tests expect.
GameObject& ball(World& w, Vec3 at, RigidbodyDesc body = {}, const char* name = "Ball") {
  GameObject& o = w.createObject(name);
  o.transform().setPosition(at);
  o.addComponent<Rigidbody>(body);
  o.addComponent<SphereCollider>(SphereColliderDesc{.radius = 0.25f});
  return o;
}

TEST_F(Bodies, FallUnderGravityAndRestOnTheFloor) {
  GameObject* b = nullptr;
  load([&](World& w) {
    floor(w);
    b = &ball(w, {0, 5, 0});
  });
  seconds(0.5f);
  // Half a second of free fall: v = g t, a step behind at most.
  EXPECT_NEAR(b->getComponent<Rigidbody>()->velocity().y, kGravity * 0.5f, 0.25f);
  seconds(2.5f);
  EXPECT_NEAR(b->transform().position().y, 0.25f, 0.02f);
}

TEST_F(Bodies, WritingTheParentTransformMovesTheBodyAndHitsStillKnockIt) {
  // The carried object: a child of the camera, gravity off, very light, high drag.
  GameObject* camera = nullptr;
  GameObject* carried = nullptr;
  load([&](World& w) {
    camera = &w.createObject("Camera");
    camera->transform().setPosition({0, 1.6f, 0});
    carried = &looseBox(w, {0, 0, 0}, {0.4f, 0.4f, 0.4f}, "Carried");
    carried->transform().setParent(&camera->transform(), false);
    // Set after parenting, so it is relative to the camera: the box hangs at world (0, 1.6, -1).
    carried->transform().setLocalPosition({0, 0, -1});
  });
  steps(1);
  auto* rb = carried->getComponent<Rigidbody>();
  rb->setUseGravity(false);
  rb->setMass(0);
  rb->setDrag(10);
  rb->setAngularDrag(10);
  for (int i = 0; i < 10; ++i) {
    // Only the parent is written. Ten moves of 0.3 along x must bring the child's body to x = 3.0
    // with its local offset unchanged.
    camera->transform().translate({0.3f, 0, 0}, true);
    steps(1);
  }
  EXPECT_NEAR(carried->transform().position().x, 3.0f, 1e-3);
  EXPECT_NEAR(carried->transform().localPosition().z, -1.0f, 1e-3);
  // Turning the camera swings the object round with it.
  camera->transform().setLocalEulerAngles({0, 90, 0});
  steps(1);
  // A 90 degree turn about y takes the local offset (0, 0, -1) to world (-1, 0, 0), hence 3 - 1 =
  // 2.
  EXPECT_NEAR(carried->transform().position().x, 3.0f - 1.0f, 1e-3);

  // A ball thrown at it knocks it off its hold point.
  GameObject& thrown = world.instantiate([](World& w) -> GameObject& {
    // Starts at x = -1, level with the box at x = 2, so at 10 m/s it covers the 3 m between
    // centres well within the half second below.
    return ball(w, {2 - 3.0f, 1.6f, 0}, {.useGravity = false}, "Thrown");
  });
  steps(1);
  thrown.getComponent<Rigidbody>()->setVelocity({10, 0, 0});
  seconds(0.5f);
  // Measured in the camera's space, where an undisturbed box would still be at exactly (0, 0, -1).
  EXPECT_GT(glm::length(carried->transform().localPosition() - Vec3(0, 0, -1)), 0.05f);
}

TEST_F(Bodies, MassZeroIsVeryLightNotStatic) {
  GameObject* b = nullptr;
  load([&](World& w) { b = &ball(w, {0, 5, 0}, {.mass = 0}); });
  auto* rb = b->getComponent<Rigidbody>();
  EXPECT_EQ(rb->mass(), kMinMass);
  seconds(0.5f);
  EXPECT_LT(b->transform().position().y, 4.0f) << "falls like anything else";
  rb->setUseGravity(false);
  rb->setVelocity({0, 0, 0});
  // Gravity is off and the velocity cleared first, so the impulse alone decides the result, which
  // is read without a step.
  rb->addForce({0.001f, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().x, 0.001f / kMinMass, 1e-2);
}

TEST_F(Bodies, ForceModesAndImpulsesAtAPoint) {
  GameObject* b = nullptr;
  load([&](World& w) { b = &ball(w, {0, 0, 0}, {.mass = 2, .angularDrag = 0, .useGravity = false}); });
  steps(1);
  auto* rb = b->getComponent<Rigidbody>();
  rb->addForce({4, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4);
  // Ignores mass: 2 + 1 = 3, where an impulse of 1 on this 2 kg body would add only 0.5.
  rb->addForce({1, 0, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4);
  rb->addForce({100, 0, 0}, ForceMode::Force);  // over one step: 100 / 2 × 0.02
  steps(1);
  EXPECT_NEAR(rb->velocity().x, 4.0f, 1e-3);
  rb->addForce({0, 0, 1}, ForceMode::Acceleration);
  steps(1);
  // Mass plays no part here either: 1 × 0.02 = 0.02, not the 0.01 that a force of 1 would give.
  EXPECT_NEAR(rb->velocity().z, 0.02f, 1e-4);
  EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.0f, 1e-5);
  // The arm (1, 0, 0) crossed with the push (0, 0, 1) gives a turn about -y, so the check takes
  // the absolute value. The point lies outside the 0.25 m ball and still counts.
  rb->addForceAtPosition({0, 0, 1}, b->transform().position() + Vec3(1, 0, 0), ForceMode::Impulse);
  EXPECT_GT(std::fabs(rb->angularVelocity().y), 0.1f) << "off-centre pushes turn it";
}

TEST_F(Bodies, DragSlowsAndGravityCanBeOff) {
  GameObject* slow = nullptr;
  GameObject* free = nullptr;
  load([&](World& w) {
    slow = &ball(w, {0, 0, 0}, {.drag = 10, .useGravity = false}, "Slow");
    free = &ball(w, {0, 0, 5}, {.useGravity = false}, "Free");
  });
  steps(1);
  slow->getComponent<Rigidbody>()->setVelocity({10, 0, 0});
  free->getComponent<Rigidbody>()->setVelocity({10, 0, 0});
  steps(10);
  // Ten steps of 1 / (1 + 10 × 0.02).
  EXPECT_NEAR(slow->getComponent<Rigidbody>()->velocity().x, 10.0f * std::pow(1 / 1.2f, 10.0f), 0.05f);
  EXPECT_NEAR(free->getComponent<Rigidbody>()->velocity().x, 10.0f, 1e-3);
  EXPECT_NEAR(free->transform().position().y, 0.0f, 1e-5);
}

TEST_F(Bodies, KinematicBodiesFollowTheirTransformPushOthersAndNeverSleep) {
  GameObject* pusher = nullptr;
  GameObject* crate = nullptr;
  load([&](World& w) {
    floor(w);
    pusher = &looseBox(w, {-2, 0.5f, 0}, {1, 1, 1}, "Pusher", {.isKinematic = true});
    crate = &looseBox(w, {0, 0.5f, 0}, {1, 1, 1});
  });
  // Long enough for the untouched crate to fall asleep, which the later shove needs in order to
  // show waking.
  seconds(3.0f);
  EXPECT_FALSE(pusher->getComponent<Rigidbody>()->isSleeping());
  EXPECT_TRUE(crate->getComponent<Rigidbody>()->isSleeping());
  for (int i = 0; i < 50; ++i) {
    // Fifty moves of 0.04 make 2 m, ending at x = 0, and 0.04 / 0.02 s is the 2 m/s expected
    // below. The faces start 1 m apart, so contact comes about halfway, and the crate's centre
    // ends near x = 1 or beyond.
    pusher->transform().translate({0.04f, 0, 0}, true);
    steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 0.0f, 1e-4) << "not moved by the simulation";
  EXPECT_NEAR(pusher->getComponent<Rigidbody>()->velocity().x, 2.0f, 0.01f);
  EXPECT_GT(crate->transform().position().x, 0.9f) << "woken and shoved";
}

TEST_F(Bodies, ALockLetGoFallsAndABodyWithoutCollisionsIsPassedThrough) {
  GameObject* lock = nullptr;
  GameObject* ghost = nullptr;
  GameObject* dropped = nullptr;
  load([&](World& w) {
    floor(w);
    lock = &looseBox(w, {0, 2, 0}, {0.3f, 0.3f, 0.3f}, "Lock", {.isKinematic = true});
    ghost = &looseBox(w, {3, 1, 0}, {1, 1, 1}, "Ghost", {.useGravity = false, .detectCollisions = false});
    dropped = &ball(w, {3, 3, 0}, {}, "Dropped");
  });
  seconds(1.0f);
  EXPECT_NEAR(lock->transform().position().y, 2.0f, 1e-5);
  // The ghost's top is at y = 1.5, above the landed ball, so a ray from above would meet it first
  // if queries could see it. Hitting the ball shows that they can't, even with triggers included.
  auto hit = physics.raycast({3, 10, 0}, {0, -1, 0}, 20, kAllLayers, QueryTriggers::Collide);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Dropped");
  EXPECT_NEAR(dropped->transform().position().y, 0.25f, 0.02f) << "fell through the ghost onto the floor";
  EXPECT_NEAR(ghost->transform().position().y, 1.0f, 1e-5);

  lock->getComponent<Rigidbody>()->setKinematic(false);
  seconds(1.5f);
  EXPECT_NEAR(lock->transform().position().y, 0.15f, 0.02f);
}

TEST_F(Bodies, SleepingBodiesWakeWhenTouchedOrMoved) {
  GameObject* b = nullptr;
  load([&](World& w) {
    floor(w);
    b = &ball(w, {0, 0.25f, 0});
  });
  seconds(3.0f);
  auto* rb = b->getComponent<Rigidbody>();
  EXPECT_TRUE(rb->isSleeping());
  rb->addForce({0, 5, 0}, ForceMode::Impulse);
  EXPECT_FALSE(rb->isSleeping());
  seconds(0.1f);
  EXPECT_GT(b->transform().position().y, 0.3f);
  // Forced to sleep while in the air, so that the move that follows is the only thing that can
  // wake it.
  rb->sleep();
  EXPECT_TRUE(rb->isSleeping());
  b->transform().setPosition({0, 3, 0});
  steps(1);
  EXPECT_FALSE(rb->isSleeping()) << "teleporting wakes it";
}

TEST_F(Bodies, ScaledObjectsCollideAtTheirScaledSize) {
  GameObject* b = nullptr;
  load([&](World& w) {
    GameObject& f = staticBox(w, {0, -0.1f, 0}, {1, 1, 1}, "Floor");
    // A unit cube scaled to 0.2 high and centred at -0.1 has its top at y = 0.
    f.transform().setLocalScale({20, 0.2f, 20});
    b = &ball(w, {5, 2, 5});
  });
  seconds(2.0f);
  EXPECT_NEAR(b->transform().position().y, 0.25f, 0.02f);
  // Growing the floor later rebuilds its shape.
  world.find("Floor")->transform().setLocalScale({20, 1.2f, 20});
  steps(1);
  // Cast well away from the ball at (5, 5). The new top is -0.1 + 1.2 / 2 = 0.5.
  auto hit = physics.raycast({0, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 0.5f, 1e-3);
}

}  // namespace
}  // namespace tiptoe::test

namespace tiptoe::test {
namespace {

/// A pile of crates knocked by a ball, in a world of its own.
struct Pile {
  // Declared before the world, which holds a pointer to it, so that it is destroyed after the
  // world.
  PhysicsWorld physics;
  World world;
  std::vector<GameObject*> crates;
  std::vector<Vec3> starts;
  Pile() {
    world.addSystem(&physics);
    world.setService<PhysicsWorld>(&physics);
    world.addScene("Pile", [&](World& w) {
      GameObject& f = w.createObject("Floor");
      f.transform().setPosition({0, -0.1f, 0});
      f.addComponent<BoxCollider>(BoxColliderDesc{.size = {20, 0.2f, 20}});
      for (int i = 0; i < 10; ++i) {
        GameObject& c = w.createObject("Crate");
        // Three columns with 5 cm gaps and rows with 1 cm gaps, so no crates overlap at the start.
        // The tenth stands alone on a fourth row at y = 1.43.
        c.transform().setPosition({float(i % 3) * 0.45f, 0.2f + float(i / 3) * 0.41f, 0});
        c.addComponent<Rigidbody>();
        c.addComponent<BoxCollider>(BoxColliderDesc{.size = {0.4f, 0.4f, 0.4f}});
        crates.push_back(&c);
        // Recorded before any frame runs, as the baseline for how far each crate travels.
        starts.push_back(c.transform().position());
      }
      GameObject& b = w.createObject("Ball");
      b.transform().setPosition({-3, 0.5f, 0.1f});
      b.addComponent<Rigidbody>(RigidbodyDesc{.mass = 3});
      b.addComponent<SphereCollider>(SphereColliderDesc{.radius = 0.3f});
    });
    world.loadSceneNow("Pile");
    world.frame(0.02f);
    world.find("Ball")->getComponent<Rigidbody>()->setVelocity({12, 0, 0});
    for (int i = 0; i < 150; ++i) world.frame(0.02f);
  }
};

TEST(PhysicsDeterminism, TwoWorldsSideBySideRunTheSameRun) {
  // Each constructor runs its whole simulation, so a finishes before b begins. Anything the first
  // run left behind in shared state could show up as a difference in the second.
  Pile a, b;
  float furthest = 0;
  for (size_t i = 0; i < a.crates.size(); ++i) {
    // Exact equality with no tolerance: the runs must match to the last bit of rounding, not just
    // closely.
    EXPECT_EQ(a.crates[i]->transform().position(), b.crates[i]->transform().position()) << i;
    EXPECT_EQ(a.crates[i]->transform().rotation(), b.crates[i]->transform().rotation()) << i;
    furthest = std::max(furthest, glm::length(a.crates[i]->transform().position() - a.starts[i]));
  }
  // Without this, two piles that never moved would also pass.
  EXPECT_GT(furthest, 1.0f) << "the ball scattered the pile";
}

}  // namespace
}  // namespace tiptoe::test

namespace tiptoe::test {
namespace {

// The parameter is the body's detectCollisions setting.
class KinematicSpeed : public PhysicsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(KinematicSpeed, IsHowFastItsTransformMovedInTheLastStep) {
  // Colliding or not (an animated limb collides with nothing), a kinematic body
  // reports the speed its transform moved at, and none once it stands still.
  GameObject* b = nullptr;
  load([&](World& w) {
    b = &w.createObject("Limb");
    b->transform().setPosition({0, 1, 0});
    // The centre of mass is shifted along y, the axis the body turns about, so the spin adds
    // nothing to the linear speed expected below.
    b->addComponent<Rigidbody>(RigidbodyDesc{.isKinematic = true, .detectCollisions = GetParam(), .centerOfMass = {0, -0.2f, 0}});
    b->addComponent<SphereCollider>();
  });
  steps(2);
  for (int i = 0; i < 5; ++i) {
    // 0.1 m in a 0.02 s step gives the 5 m/s expected below.
    b->transform().translate({0.1f, 0, 0}, true);
    b->transform().rotate({0, 0.02f / kDegToRad * 1, 0}, true);  // 1 rad/s about Y
    steps(1);
  }
  auto& rb = *b->getComponent<Rigidbody>();
  EXPECT_NEAR(rb.velocity().x, 5.0f, 0.05f);
  EXPECT_NEAR(rb.angularVelocity().y, 1.0f, 0.01f);
  // A step with no transform change: the speed must drop to zero at once, not linger from the
  // previous step.
  steps(1);
  EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 1e-4f) << "standing still";
  EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, KinematicSpeed, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Colliding" : "CollidingWithNothing"; });

}  // namespace
}  // namespace tiptoe::test
