/*
 * Steps navigation agents through small worlds and checks how they plan, walk, turn, make room for
 * one another and answer bad input. The usual course is to build a mesh, add an agent, give it a
 * destination and run frames of 0.02 s, because a destination is only accepted at the call and its
 * path is planned in a later frame. Tests on the flat floor share a fixture that builds the mesh
 * anew for each test, while the house and the worlds without a mesh set up their own. Where input
 * is to be refused, a log capture is opened before the call and its lines are counted, as repeated
 * failures may share one line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/nav/nav_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;
using namespace engine::nav;
using tiptoe::test::ExpectLog;
using tiptoe::test::NavWorld;
using tiptoe::test::TwoFloorHouse;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Leaves height out, so a small gap between the walking surface and y = 0 does not count as
// distance.
float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// An agent without a path also counts as arrived, since its remaining distance is 0, so set a
// destination before waiting on this. With a stopping distance of 0 the remaining distance has to
// come down to exactly 0.
bool arrived(const NavAgent& a) { return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance(); }

// --- the house --------------------------------------------------------------------------

TEST(NavAgentHouse, WalksThroughTheDoorwayAndUpTheStairsToTheRoomAbove) {
  NavWorld w;
  const TwoFloorHouse house = tiptoe::test::makeTwoFloorHouse();
  ASSERT_TRUE(w.nav.build(tiptoe::test::houseInput(house)));
  NavAgent& agent = w.addAgent(house.groundWestRoom, {.speed = 3.5f, .stoppingDistance = 0.5f});
  ASSERT_TRUE(agent.isOnNavMesh());
  EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.1f) << "placed on its own floor, not the one above";

  ASSERT_TRUE(agent.setDestination(house.upperWestRoom));
  EXPECT_TRUE(agent.pathPending());
  // Until the path is planned its length is unknown and reads as infinite, so code comparing it
  // with a limit does not take the agent for arrived.
  EXPECT_TRUE(std::isinf(agent.remainingDistance()));
  w.world.frame(0.02f);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
  const float initial = agent.remainingDistance();
  EXPECT_GT(initial, 15.0f) << "the way round is much longer than the 3 m between the floors";

  std::vector<Vec3> trail;
  std::vector<float> remainingEachSecond{initial};
  float maxSpeed = 0.0f;
  float t = 0.0f;
  // The time limit keeps an agent that gets stuck from hanging the test; the check after the loop
  // then reports how far it still had to go.
  while (t < 30.0f && !arrived(agent)) {
    w.world.frame(0.02f);
    t += 0.02f;
    trail.push_back(agent.transform().position());
    maxSpeed = std::max(maxSpeed, glm::length(agent.velocity()));
    // 50 frames of 0.02 s make one second. Sampling once a second leaves room for small changes
    // between frames, while the checks below still demand that the distance falls from one sample
    // to the next.
    if (trail.size() % 50 == 0) remainingEachSecond.push_back(agent.remainingDistance());
  }
  ASSERT_TRUE(arrived(agent)) << "still " << agent.remainingDistance() << " m to go after 30 s";

  const Vec3 end = agent.transform().position();
  EXPECT_NEAR(end.y, TwoFloorHouse::kUpperFloor, 0.1f);
  EXPECT_LE(glm::length(end - agent.destination()), agent.stoppingDistance() + 0.05f);
  EXPECT_LE(maxSpeed, agent.speed() + 1e-3f);
  for (size_t i = 1; i < remainingEachSecond.size(); ++i)
    EXPECT_LT(remainingEachSecond[i], remainingEachSecond[i - 1]) << "second " << i;

  // Where it crossed the dividing wall on each floor, and that it used the stairs.
  bool groundDoor = false, upperDoor = false, onStairs = false;
  for (size_t i = 1; i < trail.size(); ++i) {
    const Vec3 a = trail[i - 1], b = trail[i];
    // The product of the two signed distances to the wall is negative when the step changes sides
    // and 0 when an end lies on it. With a wall at x = 5, a step from 4.98 to 5.02 gives -0.02 *
    // 0.02 = -0.0004, a crossing.
    const bool crossed = (a.x - TwoFloorHouse::kWallX) * (b.x - TwoFloorHouse::kWallX) <= 0.0f;
    if (crossed && b.y < 0.5f) {
      EXPECT_TRUE(b.z > TwoFloorHouse::kDoorMinZ && b.z < TwoFloorHouse::kDoorMaxZ) << "through the wall at z " << b.z;
      groundDoor = true;
    }
    if (crossed && b.y > 2.9f) {
      EXPECT_TRUE(b.z > TwoFloorHouse::kUpperDoorMinZ && b.z < TwoFloorHouse::kUpperDoorMaxZ)
          << "through the upper wall at z " << b.z;
      upperDoor = true;
    }
    // Heights between 1 and 2 m lie between the floors, so being there beyond the foot of the
    // stairs means the agent was climbing and not walking on either floor.
    onStairs |= b.x > TwoFloorHouse::kStairMinX && b.y > 1.0f && b.y < 2.0f;
  }
  // Without these flags an agent that did not cross the wall would pass the doorway checks in the
  // loop, as they run only on a crossing.
  EXPECT_TRUE(groundDoor);
  EXPECT_TRUE(upperDoor);
  EXPECT_TRUE(onStairs);
}

// --- arriving ---------------------------------------------------------------------------

class NavAgentFloor : public testing::Test {
 protected:
  // A failed build here is fatal, and googletest then skips the test's body, so the tests can
  // count on a mesh.
  void SetUp() override { ASSERT_TRUE(w.nav.build(tiptoe::test::floorInput(20.0f))); }
  NavWorld w;
};

class StoppingDistance : public NavAgentFloor, public testing::WithParamInterface<float> {};

TEST_P(StoppingDistance, StopsThatFarFromTheDestinationWithoutOvershooting) {
  const float stop = GetParam();
  NavAgent& agent = w.addAgent({-5, 0, 0}, {.speed = 4.0f, .acceleration = 8.0f, .stoppingDistance = stop});
  ASSERT_TRUE(agent.setDestination({5, 0, 0}));
  // 10 m at 4 m/s takes 2.5 s plus the time to speed up and brake, so 10 s is ample and what is
  // measured is the agent at rest. With a stopping distance of 3.2 it has to stand at x = 1.8.
  w.run(10.0f);
  const Vec3 p = agent.transform().position();
  EXPECT_NEAR(5.0f - p.x, stop, 0.05f);
  EXPECT_NEAR(p.z, 0.0f, 0.01f);
  EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
  EXPECT_LE(agent.remainingDistance(), stop + 1e-3f);
  // Arriving does not drop the path; only its remaining distance tells that the walk is over.
  EXPECT_TRUE(agent.hasPath());
}

// 0 asks for the exact point, while 3.2 makes the agent stop almost a third of the way early.
INSTANTIATE_TEST_SUITE_P(Floor, StoppingDistance, testing::Values(0.0f, 1.0f, 3.2f));

TEST_F(NavAgentFloor, FollowsATargetThatMovesEveryFrame) {
  NavAgent& agent = w.addAgent({-8, 0, -8}, {.speed = 5.0f, .stoppingDistance = 1.0f});
  Vec3 target{-4, 0, 4};
  for (int frame = 0; frame < 300; ++frame) {
    // The target covers its 4 m in 200 of the 300 frames, which leaves the agent 2 s to close up.
    // A new destination in each frame must not keep it waiting for a plan, or it would not get
    // going.
    target.x = std::min(target.x + 0.02f, 0.0f);  // walks east at 1 m/s, then waits
    ASSERT_TRUE(agent.setDestination(target));
    w.world.frame(0.02f);
  }
  EXPECT_FALSE(agent.pathPending());
  EXPECT_NEAR(glm::length(agent.transform().position() - target), 1.0f, 0.1f);
}

TEST_F(NavAgentFloor, UnreachableDestinationEndsAtTheNearestReachablePoint) {
  // A platform 1 m up: on the mesh, but no step leads there.
  NavMeshBuildInput input = tiptoe::test::floorInput(20.0f);
  // Centre and half extents: the box covers x from 4.5 to 7.5 and z from -1.5 to 1.5, with its top
  // at y = 1. This build replaces the plain floor from SetUp.
  input.appendBox({6, 0.5f, 0}, {1.5f, 0.5f, 1.5f});
  ASSERT_TRUE(w.nav.build(input));
  NavAgent& agent = w.addAgent({-5, 0, 0});
  ASSERT_TRUE(agent.setDestination({5, 1.0f, 0}));
  w.run(10.0f);
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
  EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.1f);
  const Vec3 p = agent.transform().position();
  // How far the agent stands outside the platform's square outline, by the larger of the two axes.
  // At (4.1, 0, 0) that is 1.9 - 1.5 = 0.4; a negative value would mean it is within the outline.
  const float outside = std::max(std::abs(p.x - 6.0f), std::abs(p.z)) - 1.5f;
  EXPECT_GT(outside, 0.0f);
  EXPECT_LT(outside, 0.6f) << "at the platform's foot";
  // The remaining distance of a partial path runs to the path's own end and not to the destination
  // asked for, so it still comes down to nearly 0.
  EXPECT_LT(agent.remainingDistance(), 0.01f);
}

// --- heading ----------------------------------------------------------------------------

TEST_F(NavAgentFloor, TurnsToFaceItsDirectionOfTravelAtItsAngularSpeed) {
  NavAgent& agent = w.addAgent({-5, 0, 0}, {.speed = 2.0f, .angularSpeed = 90.0f});
  ASSERT_NEAR(glm::dot(agent.transform().forward(), kVecForward), 1.0f, 1e-5f);
  ASSERT_TRUE(agent.setDestination({5, 0, 0}));
  // Half a second at 90 degrees a second gives 45 of the 90 degrees from forward to +x. The
  // further second below is more than the other half needs.
  w.run(0.5f);
  EXPECT_NEAR(angleDegrees(agent.transform().forward(), kVecForward), 45.0f, 2.0f) << "90 degrees a second";
  w.run(1.0f);
  EXPECT_GT(glm::dot(agent.transform().forward(), Vec3(1, 0, 0)), 0.999f);
  EXPECT_NEAR(agent.transform().up().y, 1.0f, 1e-5f) << "upright";
}

TEST_F(NavAgentFloor, WithRotationUpdatesOffTheHeadingIsLeftToTheGame) {
  NavAgent& agent = w.addAgent({-5, 0, 0}, {.updateRotation = false});
  agent.transform().setRotation(glm::angleAxis(0.3f, kVecUp));
  // Read back from the transform after the turn, so the comparison is with the stored rotation. A
  // dot product of 1 between two unit quaternions means the same orientation.
  const Quat before = agent.transform().rotation();
  ASSERT_TRUE(agent.setDestination({5, 0, 0}));
  w.run(1.0f);
  EXPECT_GT(agent.transform().position().x, -4.0f) << "it still walks";
  EXPECT_NEAR(glm::dot(agent.transform().rotation(), before), 1.0f, 1e-6f);
}

// --- position updates off (root motion) ---------------------------------------------------

TEST_F(NavAgentFloor, WithPositionUpdatesOffOnlyTheSimulatedPositionMoves) {
  NavAgent& agent = w.addAgent({-5, 0, 0}, {.updatePosition = false});
  ASSERT_TRUE(agent.setDestination({5, 0, 0}));
  w.run(1.0f);
  EXPECT_FLOAT_EQ(agent.transform().position().x, -5.0f);
  // The simulation has gone more than 2 m ahead while the object stayed put, and the two remain
  // apart until the game joins them.
  EXPECT_GT(agent.nextPosition().x, -3.0f);

  // The game moves the body (as root motion would) and pulls the simulation to it.
  agent.transform().setPosition({-4, 0, 0});
  // The body moves first and the simulation is then set to it. Without this the simulated position
  // would still be metres ahead when position updates come back on.
  agent.setNextPosition(agent.transform().position());
  EXPECT_NEAR(agent.nextPosition().x, -4.0f, 1e-3f);

  agent.setUpdatePosition(true);
  // Switching updates on must not make the object jump, and the destination given at the start
  // still holds.
  EXPECT_NEAR(agent.transform().position().x, -4.0f, 1e-3f);
  w.run(10.0f);
  EXPECT_NEAR(agent.transform().position().x, 5.0f, 0.05f);
}

TEST_F(NavAgentFloor, AnOverriddenVelocityMovesTheAgentForOneStep) {
  NavAgent& agent = w.addAgent({0, 0, 0});
  agent.setVelocity({0, 0, 2.0f});
  EXPECT_EQ(agent.velocity(), Vec3(0, 0, 2.0f));
  // 2 m/s over one frame of 0.1 s is 0.2 m, so the velocity set by hand is used in full for this
  // step and braking starts only afterwards.
  w.world.frame(0.1f);
  EXPECT_NEAR(agent.transform().position().z, 0.2f, 1e-4f);
  w.run(1.0f);
  EXPECT_LT(glm::length(agent.velocity()), 1e-4f) << "no destination: it brakes to a stop";
}

// --- the game moving the object -----------------------------------------------------------

TEST_F(NavAgentFloor, GameCodeThatMovesTheObjectIsFollowedAndThePathPlannedAgain) {
  NavAgent& agent = w.addAgent({-5, 0, 0});
  ASSERT_TRUE(agent.setDestination({5, 0, 5}));
  w.run(0.5f);
  agent.transform().setPosition({4, 0, -6});  // a teleport across the room
  // One frame is enough for the agent to notice that its object was moved. The tolerance of 0.2 m
  // leaves room for the step it may take in that same frame.
  w.world.frame(0.02f);
  EXPECT_LT(flatDistance(agent.nextPosition(), {4, 0, -6}), 0.2f);
  w.run(10.0f, [&] { return arrived(agent); });
  EXPECT_LT(flatDistance(agent.transform().position(), {5, 0, 5}), 0.05f);
}

TEST_F(NavAgentFloor, WarpPlacesTheAgentAndKeepsItsDestination) {
  NavAgent& agent = w.addAgent({-5, 0, 0});
  ASSERT_TRUE(agent.setDestination({5, 0, 0}));
  w.run(0.5f);
  ASSERT_TRUE(agent.warp({0, 0.3f, 6}));
  EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.06f) << "on the surface";
  EXPECT_EQ(agent.velocity(), Vec3(0));
  // The old path began somewhere else, so the warp marks it for planning again while the
  // destination stays.
  EXPECT_TRUE(agent.pathPending());
  w.run(10.0f, [&] { return arrived(agent); });
  EXPECT_LT(flatDistance(agent.transform().position(), {5, 0, 0}), 0.05f);
}

TEST_F(NavAgentFloor, ResetPathAndStoppingBrakeTheAgent) {
  NavAgent& agent = w.addAgent({-5, 0, 0}, {.acceleration = 20.0f});
  ASSERT_TRUE(agent.setDestination({5, 0, 0}));
  w.run(1.0f);
  agent.setStopped(true);
  w.run(0.5f);
  EXPECT_LT(glm::length(agent.velocity()), 1e-4f);
  EXPECT_TRUE(agent.hasPath()) << "a stopped agent keeps its path";
  const float x = agent.transform().position().x;
  agent.setStopped(false);
  w.run(0.5f);
  EXPECT_GT(agent.transform().position().x, x + 0.5f);
  agent.resetPath();
  EXPECT_FALSE(agent.hasPath());
  // Resetting takes effect at the call, without a frame in between, whereas the speed needs time
  // to brake off.
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  w.run(0.5f);
  EXPECT_LT(glm::length(agent.velocity()), 1e-4f);
}

// --- agents among agents ------------------------------------------------------------------

TEST_F(NavAgentFloor, TheLessImportantAgentGivesWay) {
  // The two start about 0.22 m apart and overlap. The lower number is the more important agent, so
  // the boss must hold its spot and the minion make up the whole distance.
  NavAgent& boss = w.addAgent({0, 0, 0}, {.avoidancePriority = 10}, "Boss");
  NavAgent& minion = w.addAgent({0.2f, 0, 0.1f}, {.avoidancePriority = 60}, "Minion");
  w.run(1.0f);
  EXPECT_LT(flatDistance(boss.transform().position(), {0, 0, 0}), 1e-4f);
  EXPECT_GE(flatDistance(boss.transform().position(), minion.transform().position()),
            boss.radius() + minion.radius() - 0.02f);
}

TEST_F(NavAgentFloor, AgentsOfEqualPriorityShareTheWay) {
  NavAgent& a = w.addAgent({0, 0, 0}, {}, "A");
  // With both centres on one point there is no direction from one to the other, so the agents need
  // some other way to choose where to part, and must still share the movement evenly.
  NavAgent& b = w.addAgent({0, 0, 0}, {}, "B");  // the very same spot
  w.run(1.0f);
  const float movedA = flatDistance(a.transform().position(), {0, 0, 0});
  const float movedB = flatDistance(b.transform().position(), {0, 0, 0});
  EXPECT_GE(flatDistance(a.transform().position(), b.transform().position()), a.radius() + b.radius() - 0.02f);
  EXPECT_NEAR(movedA, movedB, 0.02f);
}

TEST_F(NavAgentFloor, TwoAgentsWalkingHeadOnGetPastEachOther) {
  NavAgent& a = w.addAgent({-5, 0, 0}, {.avoidancePriority = 30}, "A");
  NavAgent& b = w.addAgent({5, 0, 0.05f}, {.avoidancePriority = 70}, "B");
  ASSERT_TRUE(a.setDestination({5, 0, 0}));
  ASSERT_TRUE(b.setDestination({-5, 0, 0}));
  float closest = 100.0f;
  // The callback runs before each frame and records the smallest gap before it reports whether
  // both have arrived. Checking the gap only at the end would miss agents that passed through each
  // other midway.
  w.run(10.0f, [&] {
    closest = std::min(closest, flatDistance(a.transform().position(), b.transform().position()));
    return arrived(a) && arrived(b);
  });
  EXPECT_TRUE(arrived(a) && arrived(b));
  EXPECT_GT(closest, 0.45f) << "they pass rather than walk through each other";
}

// --- bad input ------------------------------------------------------------------------------

TEST_F(NavAgentFloor, DestinationOffTheMeshIsRefusedAndThePreviousOneKept) {
  NavAgent& agent = w.addAgent({-5, 0, 0});
  ASSERT_TRUE(agent.setDestination({3, 0, 0}));
  w.run(0.5f);
  {
    ExpectLog expect("nav.destination_off_mesh");
    EXPECT_FALSE(agent.setDestination({50, 0, 0}));
    // The x and z lie on the floor, so this is refused for its height alone.
    EXPECT_FALSE(agent.setDestination({0, 5, 0}));  // far above the floor
    EXPECT_EQ(expect.count(), 1) << "one line per streak: the enemy asks every frame";
  }
  EXPECT_NEAR(agent.destination().x, 3.0f, 1e-3f);
  w.run(10.0f, [&] { return arrived(agent); });
  EXPECT_LT(flatDistance(agent.transform().position(), {3, 0, 0}), 0.05f);
}

TEST_F(NavAgentFloor, NonFiniteInputIsRefusedAndChangesNothing) {
  NavAgent& agent = w.addAgent({-5, 0, 0});
  ASSERT_TRUE(agent.setDestination({5, 0, 0}));
  ExpectLog expect("nav.nan");
  EXPECT_FALSE(agent.setDestination({kNaN, 0, 0}));
  EXPECT_FALSE(agent.warp({0, kNaN, 0}));
  agent.setVelocity({kNaN, 0, 0});
  agent.setNextPosition({kNaN, 0, 0});
  agent.setSpeed(kNaN);
  // Five bad values give four lines. The speed is not simply refused but becomes 0, which is why
  // it has to be set again before the agent can finish its walk.
  EXPECT_EQ(expect.count(), 4);
  EXPECT_EQ(agent.speed(), 0.0f) << "a speed that is not a number stops the agent";
  agent.setSpeed(3.5f);
  w.run(10.0f, [&] { return arrived(agent); });
  EXPECT_LT(flatDistance(agent.transform().position(), {5, 0, 0}), 0.05f);
}

TEST_F(NavAgentFloor, AnAgentStandingOffTheMeshSaysSoOnceAndCanBeWarpedOn) {
  // Opened before the agent is added, because adding one already runs a frame in which the line
  // can be logged.
  ExpectLog expect("nav.agent_off_mesh");
  NavAgent& agent = w.addAgent({50, 0, 0});
  EXPECT_FALSE(agent.isOnNavMesh());
  w.run(0.5f);
  EXPECT_EQ(expect.count(), 1);
  // Compared exactly: an agent without a mesh beneath it must leave its object where the game put
  // it.
  EXPECT_EQ(agent.transform().position(), Vec3(50, 0, 0));
  {
    ExpectLog warp("nav.warp_off_mesh");
    EXPECT_FALSE(agent.warp({60, 0, 0}));
    EXPECT_EQ(warp.count(), 1);
  }
  EXPECT_TRUE(agent.warp({1, 0, 1}));
  EXPECT_TRUE(agent.isOnNavMesh());
}

TEST(NavAgentNoMesh, StandsStillAndSaysWhy) {
  NavWorld w;  // the system has no mesh: nothing was built
  NavAgent& agent = w.addAgent({1, 0, 2});
  ExpectLog expect("nav.no_mesh");
  EXPECT_FALSE(agent.setDestination({5, 0, 5}));
  EXPECT_FALSE(agent.setDestination({5, 0, 5}));
  EXPECT_FALSE(agent.warp({0, 0, 0}));
  // Three refused calls share one line, whether they asked for a destination or a warp.
  EXPECT_EQ(expect.count(), 1);
  w.run(0.5f);
  EXPECT_EQ(agent.transform().position(), Vec3(1, 0, 2));
  EXPECT_EQ(agent.velocity(), Vec3(0));
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

TEST(NavAgentNoMesh, AWorldWithoutANavigationSystemIsNoMeshEither) {
  scene::World world;
  scene::GameObject& o = world.createObject("Lonely");
  NavAgent& agent = o.addComponent<NavAgent>();
  // Runs a frame first so that the component is awake; the refusal is then due to the world having
  // no navigation system.
  world.frame(0.02f);
  ExpectLog expect("nav.no_mesh");
  EXPECT_FALSE(agent.setDestination({1, 0, 1}));
  EXPECT_EQ(expect.count(), 1);
}

TEST_F(NavAgentFloor, ARebuiltMeshIsPickedUpAndAMissingOneStopsTheAgent) {
  NavAgent& agent = w.addAgent({-5, 0, 0});
  ASSERT_TRUE(agent.setDestination({5, 0, 0}));
  w.run(0.5f);
  w.nav.clear();
  // Gives the agent a few frames to notice the loss of the mesh before its place is recorded and
  // compared.
  w.run(0.2f);
  const Vec3 held = agent.transform().position();
  w.run(0.5f);
  EXPECT_EQ(agent.transform().position(), held);
  EXPECT_EQ(agent.velocity(), Vec3(0));

  ASSERT_TRUE(w.nav.build(tiptoe::test::floorInput(20.0f)));
  // No new destination is given after the rebuild, so the agent must have kept the old one and
  // planned again by itself.
  w.run(10.0f, [&] { return arrived(agent); });
  EXPECT_LT(flatDistance(agent.transform().position(), {5, 0, 0}), 0.05f);
}

TEST_F(NavAgentFloor, ADisabledAgentLeavesTheSystemAndForgetsItsPath) {
  NavAgent& agent = w.addAgent({-5, 0, 0});
  ASSERT_TRUE(agent.setDestination({5, 0, 0}));
  w.run(0.5f);
  agent.setEnabled(false);
  EXPECT_TRUE(w.nav.agents().empty());
  const Vec3 held = agent.transform().position();
  w.run(0.5f);
  EXPECT_EQ(agent.transform().position(), held);
  agent.setEnabled(true);
  // Enabling registers the agent and places it on the mesh at once, with no frame in between. Its
  // path does not come back, so the game has to give a destination again.
  EXPECT_EQ(w.nav.agents().size(), 1u);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_TRUE(agent.isOnNavMesh());
}

}  // namespace
