/*
 * Moves bodies, controllers and volumes through each other and compares the enter and exit
 * notifications with an exact list. TriggerLog components write into the fixture's shared log,
 * which therefore holds both sides of an overlap in the order they were told. Overlaps are found
 * while stepping and notifications follow a step, so a change made by a test shows in the log only
 * after more steps. Hiding either partner ends an overlap with an exit, while destroying one ends
 * it silently.
 */
#include "tests/physics/physics_fixture.h"

namespace tiptoe::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Triggers = PhysicsFixture;

// The default body falls; tests that need the ball to stay where it is put pass useGravity =
// false.
GameObject& ball(World& w, Vec3 at, RigidbodyDesc body = {}) {
  GameObject& o = w.createObject("Ball");
  o.transform().setPosition(at);
  o.addComponent<Rigidbody>(body);
  o.addComponent<SphereCollider>(SphereColliderDesc{.radius = 0.25f});
  return o;
}

// The volume spans y from 4.5 to 5.5, so the ball, 0.25 in radius, first falls 2.25 m before
// touching it. Half a second is too short for that, and the log must still be empty.
TEST_F(Triggers, BodyFallingThroughAVolumeEntersAndLeavesOnce) {
  load([&](World& w) {
    trigger(w, {0, 5, 0}, {2, 1, 2}).addComponent<TriggerLog>(log, "volume");
    ball(w, {0, 8, 0}).addComponent<TriggerLog>(log, "ball");
  });
  seconds(0.5f);
  EXPECT_THAT(log, IsEmpty());
  seconds(1.0f);
  EXPECT_THAT(log, ElementsAre("volume.enter.Ball", "ball.enter.Volume", "volume.exit.Ball", "ball.exit.Volume"));
  // The pair must also be forgotten, not just reported as left.
  EXPECT_EQ(physics.triggerOverlapCount(), 0);
}

// Turned, the volume's faces lie 1 m from its centre along the diagonals, while its bounding box
// reaches 1.41 along x and z. The ball's centre is 1.77 out on a diagonal, so its surface stays
// about half a metre clear of the shape.
TEST_F(Triggers, ConfirmedByShapeNotByBoundingBox) {
  // The volume is turned 45 degrees: its bounding box covers the ball, its shape does not.
  load([&](World& w) {
    GameObject& v = trigger(w, {0, 0, 0}, {2, 2, 2});
    v.transform().setLocalEulerAngles({0, 45, 0});
    v.addComponent<TriggerLog>(log, "volume");
    ball(w, {1.25f, 0, 1.25f}, {.useGravity = false});
  });
  seconds(0.2f);
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(Triggers, ControllerWalkingThroughAVolumeEntersAndLeavesOnce) {
  Walker* walker = nullptr;
  load([&](World& w) {
    floor(w);
    trigger(w, {3, 1, 0}, {1, 2, 2}).addComponent<TriggerLog>(log, "volume");
    GameObject& p = player(w, {0, 0, 0});
    p.addComponent<TriggerLog>(log, "player");
    walker = &p.addComponent<Walker>();
  });
  // Lets the controller settle on the floor before it starts to walk.
  steps(2);
  walker->velocity = {3, 0, 0};
  // At 3 m/s this covers about 7.5 m: past the volume, which ends at x = 3.5, and still on the
  // floor, which ends at 10.
  seconds(2.5f);
  EXPECT_THAT(log,
              ElementsAre("volume.enter.Player", "player.enter.Volume", "volume.exit.Player", "player.exit.Volume"));
  EXPECT_GT(world.find("Player")->transform().position().x, 5.0f) << "a volume does not block";
}

TEST_F(Triggers, KinematicBodyMovedByItsTransformEntersAndLeaves) {
  // The enemy's way through a door zone; its stun volume rides along on a child.
  GameObject* enemy = nullptr;
  load([&](World& w) {
    trigger(w, {0, 1, 0}, {1, 2, 1}, "DoorZone").addComponent<TriggerLog>(log, "zone");
    enemy = &w.createObject("Enemy");
    enemy->transform().setPosition({-3, 1, 0});
    enemy->addComponent<Rigidbody>(RigidbodyDesc{.isKinematic = true});
    enemy->addComponent<CapsuleCollider>(CapsuleColliderDesc{.radius = 0.3f, .height = 1.6f});
    enemy->addComponent<TriggerLog>(log, "enemy");
    GameObject& stun = w.createObject("StunVolume", &enemy->transform());
    stun.addComponent<SphereCollider>(SphereColliderDesc{.radius = 0.5f, .isTrigger = true});
    ball(w, {3, 1, 0}, {.useGravity = false});
  });
  // Covers 7.5 m in 5 cm moves with a step after each. The capsule overlaps the zone from x = -0.8
  // to 0.8, about 32 steps, so the zone is not jumped over.
  for (int i = 0; i < 150; ++i) {
    enemy->transform().translate({0.05f, 0, 0});
    steps(1);
  }
  // The stun volume passes through the zone as well, yet adds no entry: two volumes do not notify
  // each other.
  EXPECT_THAT(only(log, "zone"), ElementsAre("zone.enter.Enemy", "zone.exit.Enemy"));
  // The enemy's object hears its own collider at the zone and its stun volume's catch.
  EXPECT_THAT(only(log, "enemy"),
              ElementsAre("enemy.enter.DoorZone", "enemy.exit.DoorZone", "enemy.enter.Ball", "enemy.exit.Ball"));
  // Moving the transform each step has to keep a kinematic body awake, or its overlaps could go
  // stale.
  EXPECT_FALSE(enemy->getComponent<Rigidbody>()->isSleeping());
}

TEST_F(Triggers, HidingAnObjectInsideEndsTheOverlapWithOneLeave) {
  GameObject* b = nullptr;
  load([&](World& w) {
    trigger(w, {0, 0, 0}, {2, 2, 2}).addComponent<TriggerLog>(log, "volume");
    b = &ball(w, {0, 0, 0}, {.useGravity = false});
  });
  seconds(3.0f);  // long enough for the ball to fall asleep in there
  EXPECT_THAT(log, ElementsAre("volume.enter.Ball"));
  // Makes sure the ball really sleeps, so that what follows tests hiding a resting body. Falling
  // asleep must not have sent an exit either.
  EXPECT_TRUE(b->getComponent<Rigidbody>()->isSleeping());
  log.clear();
  b->setActive(false);
  EXPECT_THAT(log, IsEmpty()) << "delivered after the next step";
  seconds(1.0f);
  EXPECT_THAT(log, ElementsAre("volume.exit.Ball"));
  log.clear();
  b->setActive(true);
  seconds(1.0f);
  // Showing the ball again in the same place counts as a new overlap, with a fresh enter.
  EXPECT_THAT(log, ElementsAre("volume.enter.Ball"));
}

// The listener is on the ball this time: it is told of the exit although the volume it leaves is
// already hidden.
TEST_F(Triggers, HidingTheVolumeTellsWhatWasInside) {
  GameObject* v = nullptr;
  load([&](World& w) {
    v = &trigger(w, {0, 0, 0}, {2, 2, 2});
    ball(w, {0, 0, 0}, {.useGravity = false}).addComponent<TriggerLog>(log, "ball");
  });
  steps(2);
  v->setActive(false);
  seconds(0.5f);
  EXPECT_THAT(log, ElementsAre("ball.enter.Volume", "ball.exit.Volume"));
}

// Unlike hiding, destroying gives the volume no exit, so code that counts enters against exits
// cannot rely on them balancing. The overlap itself is still dropped.
TEST_F(Triggers, DestroyingAnObjectInsideSendsNoLeave) {
  GameObject* b = nullptr;
  load([&](World& w) {
    trigger(w, {0, 0, 0}, {2, 2, 2}).addComponent<TriggerLog>(log, "volume");
    b = &ball(w, {0, 0, 0}, {.useGravity = false});
  });
  steps(2);
  world.destroy(*b);
  seconds(0.5f);
  EXPECT_THAT(log, ElementsAre("volume.enter.Ball"));
  EXPECT_EQ(physics.triggerOverlapCount(), 0);
}

/// Hides whatever enters: the notification of one step may change the world.
class HideOnEnter : public scene::Behaviour {
 public:
  void onTriggerEnter(GameObject& other) override { other.setActive(false); }
};

TEST_F(Triggers, AVolumeMayHideWhatEntersItFromTheCallback) {
  load([&](World& w) {
    GameObject& v = trigger(w, {0, 5, 0}, {2, 1, 2});
    // Both behaviours sit on the volume, and the log must hold the enter and a later exit even
    // though the ball is hidden during the enter notification.
    v.addComponent<HideOnEnter>();
    v.addComponent<TriggerLog>(log, "volume");
    ball(w, {0, 8, 0});
  });
  seconds(1.5f);
  EXPECT_THAT(log, ElementsAre("volume.enter.Ball", "volume.exit.Ball"));
  // The ball was hidden, not destroyed; find passes over inactive objects.
  EXPECT_FALSE(world.find("Ball"));
}

// Neither object has a body or a controller, so the two overlap fully for ten steps without a
// notification.
TEST_F(Triggers, StaticGeometryNeverEntersAVolume) {
  load([&](World& w) {
    trigger(w, {0, 0, 0}, {2, 2, 2}).addComponent<TriggerLog>(log, "volume");
    staticBox(w, {0, 0, 0}, {1, 1, 1});
  });
  seconds(0.2f);
  EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace tiptoe::test
