/*
 * Checks that loading a scene builds a navigation mesh from the geometry components in it, and
 * that loading another scene discards the mesh and its agents. The fixture ties the navigation
 * system to a world and registers builders for two scenes, which the tests extend with their own
 * walls or walkers. Mesh results are then read through path queries and position samples, agent
 * results by stepping frames until the walker arrives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/nav/nav_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;
using namespace engine::nav;
using tiptoe::test::TwoFloorHouse;

namespace {

constexpr float kDoorZ = 0.5f * (TwoFloorHouse::kDoorMinZ + TwoFloorHouse::kDoorMaxZ);

/// A world with the navigation system and two scenes: the house, and a menu without
/// any navigation geometry.
class NavScenes : public testing::Test {
 protected:
  // The scene lambdas only run on load, so `extra` is read then and a test has to set it before
  // loadSceneNow; left empty, the plain house is built.
  NavScenes() {
    world.addSystem(&nav);
    world.setService<NavSystem>(&nav);
    world.addScene("House", [this](scene::World& w) {
      tiptoe::test::buildHouseObjects(w, house);
      if (extra) extra(w);
    });
    world.addScene("Menu", [](scene::World& w) { w.createObject("Title"); });
  }
  // The two rooms lie on either side of the wall at x = 5 and the doorway is the only link between
  // them, so Complete means it is open and Partial that it is blocked.
  NavPathStatus groundPath() {
    Vec3 corners[32];
    return nav.findPath(house.groundWestRoom, house.groundEastRoom, areaBit(kWalkableArea), corners).status;
  }

  TwoFloorHouse house = tiptoe::test::makeTwoFloorHouse();
  std::function<void(scene::World&)> extra;
  NavSystem nav;
  // Declared last so that it is destroyed first, while the system it points to and the house its
  // scene lambda reads still exist.
  scene::World world;
};

TEST_F(NavScenes, BuildsFromTheNavigationGeometryOfANewSceneAndDropsItWithTheScene) {
  world.loadSceneNow("House");
  ASSERT_TRUE(nav.hasMesh());
  EXPECT_GT(nav.lastBuildMilliseconds(), 0.0);
  NavMeshHit hit;
  // The ground floor is 3.06 m lower, far outside the 0.5 m range, so a hit here must come from
  // the upper floor.
  EXPECT_TRUE(nav.samplePosition(house.upperWestRoom, 0.5f, kAllAreas, hit));
  EXPECT_EQ(groundPath(), NavPathStatus::Complete);

  world.loadSceneNow("Menu");
  EXPECT_FALSE(nav.hasMesh()) << "a scene without navigation geometry has no mesh";
  EXPECT_FALSE(nav.samplePosition(house.groundWestRoom, 1.0f, kAllAreas, hit));
}

TEST_F(NavScenes, HiddenObjectsAndDisabledGeometryAreLeftOut) {
  // Two walls that would close the ground doorway: one on a hidden object, one disabled.
  extra = [](scene::World& w) {
    // Centred on z = 4 the plug spans z 3.4 to 4.6, past both edges of the 3.5 to 4.5 doorway.
    // Were either copy counted, the path would not be Complete.
    const NavGeometryDesc plug{.center = {0, 1.0f, 0}, .size = {0.2f, 2.0f, 1.2f}, .walkable = false};
    scene::GameObject& hidden = w.createObject("HiddenPlug");
    hidden.transform().setPosition({TwoFloorHouse::kWallX, 0, kDoorZ});
    hidden.addComponent<NavGeometry>(plug);
    hidden.setActive(false);
    scene::GameObject& disabled = w.createObject("DisabledPlug");
    disabled.transform().setPosition({TwoFloorHouse::kWallX, 0, kDoorZ});
    disabled.addComponent<NavGeometry>(plug).setEnabled(false);
  };
  world.loadSceneNow("House");
  EXPECT_EQ(groundPath(), NavPathStatus::Complete);
}

TEST_F(NavScenes, GeometryFollowsItsObjectsWorldPose) {
  // A plug under a rotated, scaled parent: local size 1 x 2 x 0.2 turned a quarter
  // about y and doubled becomes 0.4 m thick across x and 2 m across z: it closes the door.
  extra = [](scene::World& w) {
    scene::GameObject& parent = w.createObject("Frame");
    parent.transform().setPosition({TwoFloorHouse::kWallX, 0, kDoorZ});
    parent.transform().setRotation(glm::angleAxis(kPi / 2, kVecUp));
    parent.transform().setLocalScale(Vec3(2.0f));
    scene::GameObject& plug = w.createObject("Plug", &parent.transform());
    // The parent's scale doubles this to y = 1 and the mesh's height to 2 m, so the plug stands on
    // the floor.
    plug.transform().setLocalPosition({0, 0.5f, 0});
    plug.addComponent<NavGeometry>(
        NavGeometryDesc{.shape = NavShape::Mesh,
                        .vertices = {{-0.5f, -0.5f, -0.1f}, {0.5f, -0.5f, -0.1f}, {0.5f, 0.5f, -0.1f},
                                     {-0.5f, 0.5f, -0.1f}, {-0.5f, -0.5f, 0.1f}, {0.5f, -0.5f, 0.1f},
                                     {0.5f, 0.5f, 0.1f}, {-0.5f, 0.5f, 0.1f}},
                        // The four upright sides are enough to stop an agent.
                        .indices = {0, 3, 2, 0, 2, 1, 4, 5, 6, 4, 6, 7, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5},
                        .walkable = false});
  };
  world.loadSceneNow("House");
  ASSERT_TRUE(nav.hasMesh());
  EXPECT_EQ(groundPath(), NavPathStatus::Partial) << "the doorway is closed";
}

/// Gives its agent a destination while the scene wakes, before the agent is enabled.
class SendsOnAwake : public scene::Behaviour {
 public:
  explicit SendsOnAwake(Vec3 to) : m_to(to) {}
  // Needs a NavAgent on the same object by the time it wakes, as the pointer is not tested.
  void awake() override { accepted = gameObject().getComponent<NavAgent>()->setDestination(m_to); }
  bool accepted = false;

 private:
  Vec3 m_to;
};

TEST_F(NavScenes, ADestinationGivenWhileTheSceneWakesIsWalkedTo) {
  SendsOnAwake* sender = nullptr;
  extra = [this, &sender](scene::World& w) {
    scene::GameObject& walker = w.createObject("Walker");
    walker.transform().setPosition(house.groundWestRoom);
    sender = &walker.addComponent<SendsOnAwake>(house.groundEastRoom);  // wakes before the agent
    walker.addComponent<NavAgent>();
  };
  world.loadSceneNow("House");
  ASSERT_TRUE(sender->accepted);
  NavAgent& agent = *sender->gameObject().getComponent<NavAgent>();
  EXPECT_TRUE(agent.pathPending());
  // Testing pathPending as well keeps the loop from stopping before there is a path to measure.
  // The 500 frames of 0.02 s cap the walk at 10 s of game time.
  for (int i = 0; i < 500 && (agent.pathPending() || agent.remainingDistance() > 0.01f); ++i) world.frame(0.02f);
  EXPECT_LT(glm::length(agent.transform().position() - house.groundEastRoom), 0.1f);
}

TEST_F(NavScenes, AnAgentInTheSceneIsPlacedWhenTheSceneWakes) {
  NavAgent* agent = nullptr;
  extra = [this, &agent](scene::World& w) {
    scene::GameObject& enemy = w.createObject("Enemy");
    enemy.transform().setPosition(house.groundEastRoom + Vec3(0, 0.02f, 0));
    agent = &enemy.addComponent<NavAgent>();
  };
  world.loadSceneNow("House");
  ASSERT_NE(agent, nullptr);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->setDestination(house.groundWestRoom));
  for (int i = 0; i < 500 && (agent->pathPending() || agent->remainingDistance() > 0.01f); ++i) world.frame(0.02f);
  EXPECT_LT(glm::length(agent->transform().position() - house.groundWestRoom), 0.1f);
  world.loadSceneNow("Menu");
  // The enemy belonged to the scene just replaced, so the check asks the system's list and leaves
  // the old pointer alone.
  EXPECT_TRUE(nav.agents().empty());
}

}  // namespace
