// The stun: what entering the enemy's volume stuns it, how long it lasts, and how a
// stun and a chase run side by side.

#include "tests/characters/enemy_fixture.h"

namespace tiptoe::test {
namespace {

// The two fragments differ only in the value of started, so a test can tell the beginning of a
// stun from its end.
const char* const kDizzyStarted = "\"event\":\"dizzy\",\"started\":true";
const char* const kDizzyEnded = "\"event\":\"dizzy\",\"started\":false";

class Stun : public EnemyFixture {
 protected:
  void SetUp() override {
    load();
    frames(5);
  }
  /// A loose object out of the enemy's way, left to settle into the world.
  GameObject& pick(Vec3 at = {6, 2, 6}, const char* shape = "box") {
    GameObject& o = content::buildPickObject(
        world, palette, {.kind = "pick", .name = "Thing", .position = at, .size = Vec3(0.3f), .shape = shape, .mass = 0.5f});
    frame();
    return o;
  }
  engine::physics::Rigidbody& body(GameObject& o) { return *o.getComponent<engine::physics::Rigidbody>(); }
};

struct StunCase {
  const char* what;
  const char* tag;
  float speed;
  bool gravity;  ///< off while the player carries the object
  bool stuns;
};

class StunTable : public Stun, public ::testing::WithParamInterface<StunCase> {};

// Calls onTriggerEnter directly, so the outcome depends on the tag, gravity flag and velocity set
// here and not on how two bodies happen to meet.
TEST_P(StunTable, OnlyAThrownPickObjectFasterThan2Point8Stuns) {
  const StunCase& c = GetParam();
  GameObject& o = pick();
  o.setTag(c.tag);
  body(o).setUseGravity(c.gravity);
  body(o).setVelocity({c.speed, 0, 0});
  // Compared exactly because the first row sits on the limit: a speed rounded up on its way
  // through the body would test something other than 2.8.
  ASSERT_EQ(glm::length(body(o).velocity()), c.speed);
  baby->onTriggerEnter(o);
  EXPECT_EQ(baby->isDizzy, c.stuns) << c.what;
  EXPECT_EQ(animator().getBool("Dizzy"), c.stuns) << c.what;
  EXPECT_EQ(traced(kDizzyStarted), c.stuns) << c.what;
  if (c.stuns) {
    EXPECT_EQ(agent().speed(), 0.0f);
  }
}

// 2.8 fails and 2.81 stuns, so the comparison is strict. The two rows at 12 are far above the
// limit and each break one other condition.
INSTANTIATE_TEST_SUITE_P(Hits, StunTable,
                         ::testing::Values(StunCase{"exactly 2.8", "Pick", 2.8f, true, false},
                                           StunCase{"2.81", "Pick", 2.81f, true, true},
                                           StunCase{"carried, fast", "Pick", 12.0f, false, false},
                                           StunCase{"not a pick object", "Untagged", 12.0f, true, false}));

// The tag is right but there is no Rigidbody to read a speed from. The body() helper dereferences
// its result, so it can't be used on this object.
TEST_F(Stun, APickObjectWithoutABodyIsIgnored) {
  GameObject& o = world.createObject("Bare");
  o.setTag("Pick");
  baby->onTriggerEnter(o);
  EXPECT_FALSE(baby->isDizzy);
}

TEST_F(Stun, ABallThrownHardIntoTheEnemyStunsItAndOneRolledGentlyDoesNot) {
  // The slow ball has to go first: the fast one leaves the enemy dizzy and the start event in the
  // trace. Both fly through the simulation here, with no direct call to onTriggerEnter.
  GameObject& slow = pick({0, 0.16f, -1.2f}, "sphere");
  body(slow).setVelocity({0, 0, 2.0f});
  seconds(2);
  EXPECT_FALSE(baby->isDizzy);
  EXPECT_FALSE(traced(kDizzyStarted));

  GameObject& fast = pick({0.2f, 0.8f, -2.5f}, "sphere");
  body(fast).setVelocity({0, 0, 9.0f});
  seconds(0.5f);
  EXPECT_TRUE(baby->isDizzy);
  EXPECT_TRUE(traced(kDizzyStarted));
}

TEST_F(Stun, TheStunLasts2Point8To7Point2SecondsAndAnotherHitMeanwhileChangesNothing) {
  GameObject& o = pick();
  body(o).setVelocity({5, 0, 0});
  baby->onTriggerEnter(o);
  ASSERT_TRUE(baby->isDizzy);
  const double start = world.time();
  frames(10);
  body(o).setVelocity({8, 0, 0});
  baby->onTriggerEnter(o);
  while (baby->isDizzy && world.time() < start + 10) frame();
  const double lasted = world.time() - start;
  EXPECT_GE(lasted, 2.8 - 1e-3);
  // The loop looks at isDizzy only after a whole frame, so the measured time can overshoot the
  // stun by up to one frame.
  EXPECT_LE(lasted, 7.2 + kFrame + 1e-3);
  EXPECT_FALSE(animator().getBool("Dizzy"));
  EXPECT_EQ(tracedCount(kDizzyStarted), 1);
  EXPECT_EQ(tracedCount(kDizzyEnded), 1);
  // The animator reeled while it lasted and walks again now.
  frames(30);
  EXPECT_TRUE(animator().currentStateIs(0, "Locomotion"));
}

TEST_F(Stun, AStunDuringAChaseKeepsTheChaseClockAndTheChaseGoesOnAtSpeed5) {
  player->levelWon = true;  // chased, never caught
  placePlayer(0, 8);
  frame();
  ASSERT_TRUE(baby->isChasing);
  const double sighted = world.time();
  seconds(1);
  GameObject& o = pick();
  body(o).setVelocity({5, 0, 0});
  baby->onTriggerEnter(o);
  ASSERT_TRUE(baby->isDizzy);
  // A frame of the running chase must not put its own speed back while the stun holds the agent at
  // 0.
  frame();
  EXPECT_EQ(agent().speed(), 0.0f);
  EXPECT_TRUE(animator().isInTransition(0) || animator().currentStateIs(0, "Dizzy"));
  while (baby->isDizzy) {
    frame();
    EXPECT_TRUE(baby->isChasing);
  }
  frame();
  EXPECT_TRUE(baby->isChasing);
  EXPECT_EQ(agent().speed(), 5.0f);
  while (baby->isChasing) frame();
  // Counted from the sighting, stun included. Had the stun stopped the clock, its shortest length
  // of 2.8 would push this to at least 16.3.
  EXPECT_NEAR(world.time() - sighted, 13.5, 0.03);
}

TEST_F(Stun, AStunThatOutlastsTheChaseEndsInRoamingAtSpeed2) {
  player->levelWon = true;
  placePlayer(0, 8);
  frame();
  ASSERT_TRUE(baby->isChasing);
  // Leaves about 1.5 of the chase's 13.5 seconds, less than the shortest stun of 2.8, so the chase
  // must run out first.
  seconds(12);
  player->isHidden = true;  // out of sight from now on
  GameObject& o = pick();
  body(o).setVelocity({5, 0, 0});
  baby->onTriggerEnter(o);
  ASSERT_TRUE(baby->isDizzy);
  while (baby->isDizzy) frame();
  EXPECT_FALSE(baby->isChasing);
  frame();
  EXPECT_EQ(agent().speed(), 2.0f);
  EXPECT_FALSE(baby->isFollowing);
}

}  // namespace
}  // namespace tiptoe::test
