/*
 * Drives a character controller through small built scenes and checks where it ends, what its
 * moves report and what it does to loose bodies. The scene is built inside load, which fills the
 * local pointers by reference; steps or seconds then let it settle. After that a test either sets
 * a Walker's velocity and lets simulated time carry the capsule, or calls move itself to judge a
 * single motion. Most expected positions follow from a capsule of radius 0.3 and half height 0.9
 * that keeps a skin of 0.02 to surfaces, so its centre stops 0.32 from a wall.
 */
#include <random>

#include "engine/physics/internal/character_mover.h"
#include "engine/physics/testing/test_house.h"
#include "tests/physics/physics_fixture.h"

namespace tiptoe::test {
namespace {

using Controller = PhysicsFixture;

TEST_F(Controller, GroundedOnAFloorAndNotAfterWalkingOffItsEdge) {
  GameObject* p = nullptr;
  Walker* walker = nullptr;
  load([&](World& w) {
    // The top face lies at y = -0.1 + 0.1 = 0 and the edge at x = 2, which the later numbers rely
    // on.
    staticBox(w, {0, -0.1f, 0}, {4, 0.2f, 4}, "Floor");
    p = &player(w, {0, 0.3f, 0});
    walker = &p->addComponent<Walker>();
  });
  steps(10);
  auto* cc = p->getComponent<CharacterController>();
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below);
  EXPECT_NEAR(feetOf(*p), 0.02f, 0.005f) << "a skin above the floor";
  EXPECT_TRUE(walker->hitObject(*world.find("Floor"))) << "the floor is reported as a contact";

  walker->velocity = {4, 0, 0};
  seconds(0.5f);  // x = 2: the capsule is about to leave the floor
  EXPECT_TRUE(cc->isGrounded());
  seconds(0.3f);
  // The centre must be more than a radius past the edge at x = 2, or the round bottom could still
  // touch the floor. By now 0.8 s at 4 m/s has carried it to about 3.2, well beyond the 2.6 asked
  // for.
  EXPECT_GT(p->transform().position().x, 2.3f + 0.3f);
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_FALSE(hasFlag(cc->collisionFlags(), CollisionFlags::Below));
  EXPECT_LT(feetOf(*p), -0.05f) << "falling";
  EXPECT_LT(cc->velocity().y, 0.0f);
  EXPECT_NEAR(cc->velocity().x, 4.0f, 0.01f);
}

TEST_F(Controller, SidesAgainstAWallAndSlidesAlongIt) {
  GameObject* p = nullptr;
  Walker* walker = nullptr;
  load([&](World& w) {
    floor(w);
    staticBox(w, {0, 1, -2.1f}, {20, 2, 0.2f}, "Wall");  // face at z = -2
    p = &player(w, {0, 0, 0});
    walker = &p->addComponent<Walker>();
  });
  steps(2);
  // The walk is diagonal, so the wall has to cancel z and leave x alone: after one second x is
  // near 3, while z stops at -1.68.
  walker->velocity = {3, 0, -3};
  seconds(1.0f);
  auto* cc = p->getComponent<CharacterController>();
  const Vec3 pos = p->transform().position();
  EXPECT_NEAR(pos.z, -2.0f + 0.3f + 0.02f, 0.01f) << "a skin off the wall";
  EXPECT_GT(pos.x, 2.9f) << "it keeps moving along the wall";
  EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Sides | CollisionFlags::Below);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->velocity().x, 3.0f, 0.05f);
  // The Walker still asks for -3 along z, so a value near 0 shows that velocity() reports the
  // motion achieved and not the one requested.
  EXPECT_NEAR(cc->velocity().z, 0.0f, 0.05f);
  // The list holds hits of many moves, on the floor as well as the wall; one wall contact whose
  // normal points out of the face, along +Z, is enough.
  bool wallNormal = false;
  for (const Walker::Hit& h : walker->hits)
    if (h.other.get() == world.find("Wall")) wallNormal = glm::length(h.normal - Vec3(0, 0, 1)) < 0.01f;
  EXPECT_TRUE(wallNormal);
}

TEST_F(Controller, WalksThroughADoorwayLowerThanItsHeightPlusTheStepOffset) {
  // 1.8 m capsule, 0.35 step offset: the lifted move would reach 2.17 m and hit a
  // 2.1 m lintel, while the flat move passes under it.
  GameObject* p = nullptr;
  Walker* walker = nullptr;
  CharacterControllerDesc desc = playerDesc();
  desc.stepOffset = 0.35f;
  load([&](World& w) {
    floor(w);
    // The opening is 0.8 wide and the capsule 0.6, which leaves 0.1 on each side, more than the
    // skin, so only the lintel can get in the way.
    staticBox(w, {-1.0f, 1.4f, -2.0f}, {1.2f, 2.8f, 0.15f}, "WallLeft");   // opening from x -0.4 to 0.4
    staticBox(w, {1.0f, 1.4f, -2.0f}, {1.2f, 2.8f, 0.15f}, "WallRight");
    staticBox(w, {0.0f, 2.45f, -2.0f}, {0.8f, 0.7f, 0.15f}, "Lintel");    // bottom at 2.1 m
    p = &player(w, {0, 0, 0}, desc);
    walker = &p->addComponent<Walker>();
  });
  steps(2);
  walker->velocity = {0, 0, -2};
  seconds(2.0f);
  // A capsule stopped by the wall would stay near z = -2 + 0.075 + 0.32 = -1.6; an unhindered one
  // covers 4 m in the two seconds.
  EXPECT_LT(p->transform().position().z, -3.0f) << "through the doorway";
  EXPECT_TRUE(p->getComponent<CharacterController>()->isGrounded());
}

TEST_F(Controller, SlidesIntoACornerAndStops) {
  GameObject* p = nullptr;
  Walker* walker = nullptr;
  load([&](World& w) {
    floor(w);
    staticBox(w, {0, 1, -2.1f}, {20, 2, 0.2f}, "Wall");
    staticBox(w, {2.1f, 1, 0}, {0.2f, 2, 20}, "Wall");
    p = &player(w, {0, 0, 0});
    walker = &p->addComponent<Walker>();
  });
  steps(2);
  // The side wall is met first, after 1.68 / 3 = 0.56 s, and the capsule then slides along it
  // until z reaches the back wall at about 1.68 s. The rest of the two seconds shows that it stays
  // still in the corner.
  walker->velocity = {3, 0, -1};
  seconds(2.0f);
  const Vec3 pos = p->transform().position();
  EXPECT_NEAR(pos.x, 2.0f - 0.32f, 0.01f);
  EXPECT_NEAR(pos.z, -2.0f + 0.32f, 0.01f);
  EXPECT_NEAR(glm::length(p->getComponent<CharacterController>()->velocity()), 0.0f, 0.05f);
}

TEST_F(Controller, AboveUnderACeilingOnlyWhenMovingUp) {
  GameObject* p = nullptr;
  load([&](World& w) {
    floor(w);
    staticBox(w, {0, 2.3f, 0}, {4, 0.2f, 4}, "Ceiling");  // underside at 2.2
    p = &player(w, {0, 0, 0});
  });
  steps(1);
  auto* cc = p->getComponent<CharacterController>();
  // The moves are called directly, without a Walker, so each returned value describes exactly one
  // known motion.
  EXPECT_EQ(cc->move({0, -0.1f, 0}), CollisionFlags::Below);
  EXPECT_EQ(cc->move({0.1f, 0, 0}), CollisionFlags::Below) << "stepping up under the ceiling is not 'above'";
  // Standing, the head is at 1.82 and may rise to 2.18, so the ceiling cuts the requested 0.5 to
  // about 0.36.
  CollisionFlags f = cc->move({0, 0.5f, 0});
  EXPECT_TRUE(hasFlag(f, CollisionFlags::Above));
  EXPECT_FALSE(hasFlag(f, CollisionFlags::Below));
  EXPECT_NEAR(p->transform().position().y + 0.9f, 2.2f - 0.02f, 0.005f) << "head a skin under the ceiling";
}

// --- steps ------------------------------------------------------------------------

struct StepCase {
  // Height of the step's top above the floor, in metres.
  float riser;
  float stepOffset;
  // Expected outcome; in the cases below it is true exactly when riser does not exceed stepOffset.
  bool climbs;
};

class ControllerSteps : public PhysicsFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ControllerSteps, ClimbsRisersUpToTheStepOffsetAndNoHigher) {
  const StepCase c = GetParam();
  GameObject* p = nullptr;
  Walker* walker = nullptr;
  load([&](World& w) {
    floor(w);
    // Centred at half its height, the box stands on the floor with its top at the riser height. It
    // runs from x = 1 to 5, so a climber that walks 4.5 m in 1.5 s is still on it at the end.
    staticBox(w, {3, c.riser / 2, 0}, {4, c.riser, 4}, "Step");  // front face at x = 1
    p = &player(w, {0, 0, 0}, playerDesc(c.stepOffset));
    walker = &p->addComponent<Walker>();
  });
  steps(2);
  walker->velocity = {3, 0, 0};
  seconds(1.5f);
  const float x = p->transform().position().x;
  if (c.climbs) {
    EXPECT_NEAR(feetOf(*p), c.riser + 0.02f, 0.005f);
    EXPECT_GT(x, 3.0f);
  } else {
    EXPECT_NEAR(feetOf(*p), 0.02f, 0.005f);
    // Against a tall face the centre stops at 0.68, but the round bottom overhangs a low edge. For
    // a 0.05 riser the edge is 0.27 below the lower cap's centre, so with radius plus skin of 0.32
    // the centre gets to about x = 0.83.
    EXPECT_LT(x, 0.95f) << "the capsule reaches over a low riser, but not past its face";
    EXPECT_TRUE(hasFlag(walker->flags, CollisionFlags::Sides));
  }
  EXPECT_TRUE(p->getComponent<CharacterController>()->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(RiserVersusStepOffset, ControllerSteps,
                         ::testing::Values(StepCase{0.10f, 0.30f, true}, StepCase{0.25f, 0.30f, true},
                                           StepCase{0.29f, 0.30f, true}, StepCase{0.32f, 0.30f, false},
                                           StepCase{0.45f, 0.30f, false}, StepCase{0.18f, 0.35f, true},
                                           StepCase{0.18f, 0.15f, false}, StepCase{0.145f, 0.15f, true},
                                           StepCase{0.155f, 0.15f, false}, StepCase{0.05f, 0.0f, false}));

TEST_F(Controller, WalksUpTheHouseStairsAndDownAgain) {
  GameObject* p = nullptr;
  Walker* walker = nullptr;
  load([&](World& w) {
    scenes::buildHouse(w);
    p = &player(w, {8.5f, 0, -9.6f});
    walker = &p->addComponent<Walker>();
  });
  steps(2);
  walker->velocity = {0, 0, 3};
  seconds(2.0f);
  EXPECT_NEAR(feetOf(*p), 3.0f + 0.02f, 0.01f) << "on the upper floor";
  EXPECT_TRUE(p->getComponent<CharacterController>()->isGrounded());
  walker->velocity = {0, 0, -3};
  bool everAirborne = false;
  for (int i = 0; i < 100; ++i) {
    steps(1);
    // Collected after every single step, because a short hop between two treads would not show in
    // the state at the end.
    everAirborne |= !p->getComponent<CharacterController>()->isGrounded();
  }
  // Against the outer wall at the bottom the capsule rests on the edge of the second step.
  EXPECT_LT(feetOf(*p), 0.4f) << "back at the bottom";
  EXPECT_FALSE(everAirborne) << "going down stairs keeps the feet on them";
}

// A move gathers what it may meet in one walk of the broadphase and sweeps through that
// list; it must end exactly where sweeps that each walk the broadphase end, everywhere
// in the house: by walls, furniture, doorways and on the stairs.
TEST_F(Controller, MovesThroughTheGatheredListEndWhereWalkedSweepsEnd) {
  GameObject* p = nullptr;
  load([&](World& w) {
    scenes::buildHouse(w);
    p = &player(w, {8.5f, 0, -9.6f});
  });
  steps(2);
  auto* cc = p->getComponent<CharacterController>();
  // The fixed seed repeats the same moves on each run, so the index in a failure message leads
  // back to the same move.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-1, 1);
  int blocked = 0;
  for (int i = 0; i < 1000; ++i) {
    // Starting points cover 4 m to each side of the foot of the stairs and heights from 0 to 3, so
    // some begin in mid-air or overlapping something; both ways must agree there too.
    const Vec3 at(8.5f + 4 * u(rng), 1.5f + 1.5f * u(rng), -9.6f + 4 * u(rng));
    // The vertical part runs from -0.35 to 0.15, so more moves press down than lift.
    const Vec3 motion(0.4f * u(rng), 0.25f * u(rng) - 0.1f, 0.4f * u(rng));
    Vec3 ends[2];
    // Both arrays are indexed by the bool itself: 1 holds the gathered result, 0 the walked one.
    CollisionFlags flags[2];
    for (const bool gathered : {true, false}) {
      physics::CharacterMover::gatherCandidates = gathered;
      // Both runs must start from the same place, since the first one has already moved the
      // capsule.
      p->transform().setPosition(at);
      flags[gathered] = cc->move(motion);
      ends[gathered] = p->transform().position();
    }
    // The switch is static and the inner loop leaves it off. It has to be restored before the
    // ASSERTs, which return from the test on failure and would leave it off for the tests that
    // follow.
    physics::CharacterMover::gatherCandidates = true;
    blocked += hasFlag(flags[1], CollisionFlags::Sides);
    // Compared exactly, without a tolerance: the two ways should do the same arithmetic, not
    // merely land close together.
    ASSERT_EQ(ends[1], ends[0]) << "move " << i;
    ASSERT_EQ(flags[1], flags[0]) << "move " << i;
  }
  // Equal results would prove little if the random moves hardly touched anything, so a minimum
  // number must have been blocked sideways.
  EXPECT_GT(blocked, 30) << "few moves met a wall";
}

TEST_F(Controller, WalksUpAGentleRampButNotASteepOne) {
  GameObject* p = nullptr;
  GameObject* q = nullptr;
  Walker* a = nullptr;
  Walker* b = nullptr;
  load([&](World& w) {
    floor(w, 40);
    // Ramps rising along +x from x = 1, each 4 long.
    for (auto [z, deg] : {std::pair{-3.0f, 30.0f}, std::pair{3.0f, 60.0f}}) {
      GameObject& r = w.createObject("Ramp");
      const float len = 4.0f;
      const float rad = deg * kDegToRad;
      // Half the length along the slope puts the middle of the ramp where its lower end meets the
      // floor at x = 1. At 30 degrees the centre is at about (2.73, 1) and the upper end at (4.46,
      // 2).
      r.transform().setPosition({1 + 0.5f * len * std::cos(rad), 0.5f * len * std::sin(rad), z});
      r.transform().setLocalEulerAngles({0, 0, deg});
      r.addComponent<BoxCollider>(BoxColliderDesc{.size = {len, 0.01f, 3}});
    }
    // The walkers use lanes at z = -3 and 3. The ramps are 3 wide, so each lane holds only its own
    // ramp.
    p = &player(w, {-1, 0, -3});
    q = &player(w, {-1, 0, 3});
    a = &p->addComponent<Walker>();
    b = &q->addComponent<Walker>();
  });
  steps(2);
  a->velocity = b->velocity = {2, 0, 0};
  // Three metres from x = -1 lead to x = 2, where the 30 degree ramp is about 0.58 high, just over
  // the 0.5 asked for below.
  seconds(1.5f);
  EXPECT_GT(feetOf(*p), 0.5f) << "30 degrees: climbed";
  EXPECT_LT(feetOf(*q), 0.35f) << "60 degrees: not climbed beyond a step";
  EXPECT_TRUE(hasFlag(b->allFlags, CollisionFlags::Sides));
}

TEST_F(Controller, DoesNotTunnelThroughAThinWallAtTenUnitsPerSecond) {
  GameObject* p = nullptr;
  Walker* walker = nullptr;
  load([&](World& w) {
    floor(w, 40);
    staticBox(w, {2.025f, 1, 0}, {0.05f, 2, 10}, "Wall");
    p = &player(w, {0, 0, 0});
    walker = &p->addComponent<Walker>();
  });
  steps(2);
  // One 0.02 s step asks for 0.2 m, four times the wall's thickness.
  walker->velocity = {10, 0, 0};
  for (int i = 0; i < 100; ++i) {
    steps(1);
    // Checked after each step, so passing into the wall and being pushed back out also fails. The
    // bound is bare contact at 1.7; the resting place is a skin before it.
    ASSERT_LT(p->transform().position().x, 2.0f - 0.3f) << "step " << i;
  }
  EXPECT_NEAR(p->transform().position().x, 2.0f - 0.32f, 0.01f);
}

TEST_F(Controller, DepenetratesWhenPlacedInsideABox) {
  GameObject* p = nullptr;
  load([&](World& w) {
    floor(w);
    staticBox(w, {0.5f, 1, 0}, {0.6f, 2, 2}, "Pillar");  // face at x = 0.2, the capsule reaches 0.3
    p = &player(w, {0, 0, 0});
  });
  steps(1);
  // The motion has no sideways part, so any change in x comes from resolving the overlap.
  p->getComponent<CharacterController>()->move({0, -0.01f, 0});
  // Bare contact would be x = -0.1 and a full skin -0.12; the bound of -0.08 lets a remaining
  // overlap of up to 0.02 pass.
  EXPECT_LT(p->transform().position().x, 0.2f - 0.3f + 0.02f);
}

TEST_F(Controller, TeleportsWhenItsTransformIsWritten) {
  GameObject* p = nullptr;
  load([&](World& w) {
    floor(w, 40);
    p = &player(w, {0, 0, 0});
    p->addComponent<Walker>();
  });
  steps(5);
  // 0.92 is half the height plus the skin, the height at which the capsule rests on the floor, so
  // it neither falls nor is pushed out after the jump.
  p->transform().setPosition({10, 0.92f, 10});
  steps(3);
  EXPECT_NEAR(p->transform().position().x, 10, 1e-4);
  // The ray comes down from y = 5 and meets the capsule's top before the floor. It asks the
  // physics world, which the transform alone would not prove to be up to date.
  auto hit = physics.raycast({10, 5, 10}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object.get(), p) << "its capsule went along";
}

// --- loose bodies ---------------------------------------------------------------------

TEST_F(Controller, StandingOnALooseBoxDoesNotPushIt) {
  GameObject* p = nullptr;
  GameObject* crate = nullptr;
  Walker* walker = nullptr;
  load([&](World& w) {
    floor(w);
    crate = &looseBox(w, {0, 0.5f, 0}, {1, 1, 1});
    p = &player(w, {0, 1, 0});
    walker = &p->addComponent<Walker>();
    walker->pushBodies = true;  // as the player: pushes only when not just standing
  });
  seconds(0.5f);
  const Vec3 before = crate->transform().position();
  // Drops the contacts made while settling, so the loop below judges only those of standing still.
  walker->hits.clear();
  seconds(3.0f);
  EXPECT_LT(glm::length(crate->transform().position() - before), 0.002f);
  EXPECT_NEAR(feetOf(*p), 1.02f, 0.01f);
  EXPECT_TRUE(p->getComponent<CharacterController>()->isGrounded());
  // Without this an empty list would pass the loop unchecked.
  ASSERT_FALSE(walker->hits.empty());
  for (const Walker::Hit& h : walker->hits) {
    EXPECT_EQ(h.other.get(), crate);
    EXPECT_EQ(h.body, crate->getComponent<Rigidbody>());
    EXPECT_EQ(h.flagsOfMove, CollisionFlags::Below) << "delivered after the move returned";
  }
}

TEST_F(Controller, WalkingIntoALooseBoxReportsItsBodyAndOnlyTheGamePushesIt) {
  GameObject* p = nullptr;
  GameObject* crate = nullptr;
  Walker* walker = nullptr;
  load([&](World& w) {
    floor(w);
    crate = &looseBox(w, {1.5f, 0.5f, 0}, {1, 1, 1});  // face at x = 1
    p = &player(w, {0, 0, 0});
    walker = &p->addComponent<Walker>();
  });
  seconds(0.3f);
  walker->velocity = {2, 0, 0};
  seconds(1.0f);
  const Walker::Hit* side = nullptr;
  // Keeps the last contact with the crate. The pointer leads into the Walker's list, so no step
  // may run while it is in use.
  for (const Walker::Hit& h : walker->hits)
    if (h.other.get() == crate) side = &h;
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(side->body, crate->getComponent<Rigidbody>());
  EXPECT_NEAR(side->normal.x, -1.0f, 0.01f);
  EXPECT_NEAR(side->point.x, 1.0f, 0.01f);
  EXPECT_TRUE(hasFlag(side->flagsOfMove, CollisionFlags::Sides));
  EXPECT_NEAR(crate->transform().position().x, 1.5f, 0.005f) << "the capsule alone shoves nothing";
  EXPECT_NEAR(p->transform().position().x, 1.0f - 0.32f, 0.01f) << "and the box stops it";
}

TEST_F(Controller, WalkingIntoABodyOfTwoPartsReportsThePartItMet) {
  GameObject* near = nullptr;
  Walker* walker = nullptr;
  load([&](World& w) {
    floor(w);
    GameObject& bench = w.createObject("Bench");
    bench.transform().setPosition({1.5f, 0.5f, 0});
    bench.addComponent<Rigidbody>();
    // The far part is created first on purpose, so code that simply named the body's first part
    // would fail. It spans z from 1.5 to 2.5 and stays out of the capsule's path.
    for (const auto& [name, z] : {std::pair{"FarPart", 2.0f}, std::pair{"NearPart", 0.0f}}) {
      GameObject& part = w.createObject(name);
      part.transform().setParent(&bench.transform(), false);
      part.transform().setLocalPosition({0, 0, z});
      part.addComponent<BoxCollider>(BoxColliderDesc{.size = {1, 1, 1}});
      if (z == 0) near = &part;
    }
    walker = &player(w, {0, 0, 0}).addComponent<Walker>();
  });
  seconds(0.3f);
  walker->velocity = {2, 0, 0};
  seconds(1.0f);
  int sides = 0;
  for (const Walker::Hit& h : walker->hits) {
    // The flags describe a whole move, so floor contacts of a move that also met the bench carry
    // Sides too; the test for a normal along -X drops those.
    if (!hasFlag(h.flagsOfMove, CollisionFlags::Sides) || std::fabs(h.normal.x + 1) > 0.01f) continue;
    ++sides;
    EXPECT_EQ(h.other.get(), near) << "the second part of the body's shape, not its first";
  }
  EXPECT_GT(sides, 0);
}

TEST_F(Controller, ABehaviourPushesWhatTheControllerWalksInto) {
  GameObject* crate = nullptr;
  Walker* walker = nullptr;
  load([&](World& w) {
    floor(w);
    // A light crate, so the impulses clearly shift it; 1.6 below is 0.1 past its start.
    crate = &looseBox(w, {1.5f, 0.5f, 0}, {1, 1, 1}, "Crate", {.mass = 0.2f});
    walker = &player(w, {0, 0, 0}).addComponent<Walker>();
    walker->pushBodies = true;
  });
  seconds(0.3f);
  walker->velocity = {4, 0, 0};
  seconds(1.0f);
  EXPECT_GT(crate->transform().position().x, 1.6f) << "pushed by the behaviour's impulses";
}

TEST_F(Controller, LooseBodiesBumpIntoTheCapsule) {
  GameObject* ball = nullptr;
  GameObject* p = nullptr;
  load([&](World& w) {
    floor(w);
    p = &player(w, {0, 0, 0});
    ball = &w.createObject("Ball");
    // Slightly off the axis, so the ball meets the round top on a slant and does not balance on
    // it.
    ball->transform().setPosition({0.1f, 3, 0});
    ball->addComponent<Rigidbody>();
    ball->addComponent<SphereCollider>(SphereColliderDesc{.radius = 0.2f});
  });
  // The capsule's segment runs between the centres of its caps.
  const Vec3 c = p->transform().position();
  // The cap centres lie 0.9 - 0.3 = 0.6 from the middle. The segment is computed once, as nothing
  // here walks the capsule.
  const Vec3 a = c - Vec3(0, 0.6f, 0), b = c + Vec3(0, 0.6f, 0);
  float closest = 10;
  for (int i = 0; i < 100; ++i) {
    steps(1);
    const Vec3 q = ball->transform().position();
    // Projects the ball's centre onto the segment, with 0 at the lower cap and 1 at the upper.
    // While the ball is still above the capsule the raw value exceeds 1 and the clamp picks the
    // upper cap's centre.
    const float t = glm::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    closest = std::min(closest, glm::length(q - (a + t * (b - a))));
  }
  // 0.5 is the sum of the radii, 0.3 and 0.2, so at most 0.03 of overlap is tolerated during the
  // impact.
  EXPECT_GT(closest, 0.5f - 0.03f) << "the ball never sinks into the capsule";
}

TEST_F(Controller, NonFiniteMotionIsLoggedAndIgnored) {
  GameObject* p = nullptr;
  load([&](World& w) {
    floor(w);
    p = &player(w, {0, 0, 0});
  });
  steps(1);
  const Vec3 before = p->transform().position();
  ExpectLog guard("physics.controller");
  EXPECT_EQ(p->getComponent<CharacterController>()->move({std::nanf(""), 0, 0}), CollisionFlags::None);
  EXPECT_EQ(guard.count(), 1);
  // An exact comparison also catches a position that took on the NaN, since NaN equals nothing.
  EXPECT_EQ(p->transform().position(), before);
}

}  // namespace
}  // namespace tiptoe::test
