// Floor volumes and the enemy's minimap markers: which floor the player and the enemy
// are on, and the marker that says the enemy is above or below the player. The enemy
// is the game's own, built by its prefab.

#include <gtest/gtest.h>

#include "content/palette.h"
#include "content/prefabs/enemy.h"
#include "game/characters/baby_control.h"
#include "game/characters/floor_check.h"
#include "tests/world/world_fixture.h"

namespace {

using namespace tiptoe::test;
using engine::physics::BoxCollider;
using engine::physics::BoxColliderDesc;
using engine::physics::Rigidbody;
using engine::physics::RigidbodyDesc;
using game::MinimapScript;

/// The enemy as the game builds it, standing where it is put: no roam points, and
/// sight too short to find the player, so it neither walks off nor chases.
game::BabyControl& buildStillEnemy(World& w, Vec3 at) {
  content::Palette palette;
  GameObject& enemy = content::buildEnemy(w, palette, {.position = at, .sightRange = 0.01f});
  return *enemy.getComponent<game::BabyControl>();
}

content::LevelVolume floorVolume(std::string name, Vec3 center, Vec3 size, int floor) {
  return {.name = std::move(name), .center = center, .size = size, .floor = floor};
}

class Floors : public WorldFixture {
 protected:
  game::BabyControl* enemy = nullptr;

  /// The player in a volume of `playerFloor` at the origin, the enemy in one of
  /// `enemyFloor` 10 m away, and an empty volume-free strip between them.
  void loadTwoVolumes(int playerFloor, int enemyFloor) {
    content::LevelData d = level();
    d.volumes.push_back(floorVolume("PlayerVolume", {0, 1, 0}, {4, 2, 4}, playerFloor));
    d.volumes.push_back(floorVolume("EnemyVolume", {10, 1, 0}, {4, 2, 4}, enemyFloor));
    load(d, [this](World& w) { enemy = &buildStillEnemy(w, {10, 0, 0}); });
  }
  bool shown(const engine::scene::ObjectRef& marker) const { return marker && marker->activeSelf(); }
  Vec3 anchorPosition() const { return enemy->markerAnchor->transform().position(); }
};

struct MarkerCase {
  const char* name;
  int playerFloor, enemyFloor;
  bool above, below;
};
class FloorMarkerCases : public Floors, public testing::WithParamInterface<MarkerCase> {};

TEST_P(FloorMarkerCases, TheMarkerSaysWhichWayTheEnemyIsNotHowFar) {
  const MarkerCase& c = GetParam();
  loadTwoVolumes(c.playerFloor, c.enemyFloor);
  seconds(0.1f);
  ASSERT_EQ(MinimapScript::playerFloor, c.playerFloor);
  ASSERT_EQ(enemy->floorIndex, c.enemyFloor);
  EXPECT_EQ(shown(enemy->aboveMarker), c.above);
  EXPECT_EQ(shown(enemy->belowMarker), c.below);
  for (const engine::scene::ObjectRef* m : {&enemy->aboveMarker, &enemy->belowMarker})
    if (shown(*m)) {
      EXPECT_NEAR(glm::distance((*m)->transform().position(), anchorPosition()), 0.0f, 1e-5f);
    }
  EXPECT_EQ(traced(R"("event":"marker","which":"above","shown":true)"), c.above ? 1 : 0);
  EXPECT_EQ(traced(R"("event":"marker","which":"below","shown":true)"), c.below ? 1 : 0);
  EXPECT_EQ(traced(R"("event":"floor","who":"enemy","floor":)" + std::to_string(c.enemyFloor)), 1);
}

INSTANTIATE_TEST_SUITE_P(Floors, FloorMarkerCases,
                         testing::Values(MarkerCase{"PlayerOnOneEnemyOnTwo", 1, 2, true, false},
                                         MarkerCase{"PlayerOnTwoEnemyOnOne", 2, 1, false, true},
                                         MarkerCase{"PlayerOnOneEnemyOnThree", 1, 3, true, false},
                                         MarkerCase{"PlayerOnThreeEnemyOnOne", 3, 1, false, true},
                                         MarkerCase{"BothOnTwo", 2, 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Floors, AShownMarkerFollowsItsAnchorAndGoesWhenTheEnemyReachesThePlayersFloor) {
  content::LevelData d = level();
  d.volumes.push_back(floorVolume("PlayerVolume", {0, 1, 0}, {4, 2, 4}, 2));
  d.volumes.push_back(floorVolume("Downstairs", {10, 1, 0}, {4, 2, 4}, 1));
  d.volumes.push_back(floorVolume("Upstairs", {20, 1, 0}, {4, 2, 4}, 2));
  load(d, [this](World& w) { enemy = &buildStillEnemy(w, {10, 0, 0}); });
  seconds(0.1f);
  ASSERT_TRUE(shown(enemy->belowMarker));

  enemy->transform().setPosition({10.5f, 0, 1.0f});  // still downstairs
  frame();
  frame();
  EXPECT_TRUE(shown(enemy->belowMarker));
  EXPECT_NEAR(glm::distance(enemy->belowMarker->transform().position(), anchorPosition()), 0.0f, 1e-5f);
  EXPECT_NEAR(anchorPosition().x, 10.5f, 1e-4f);

  enemy->transform().setPosition({20, 0, 0});  // up to the player's floor
  seconds(0.1f);
  EXPECT_EQ(enemy->floorIndex, 2);
  EXPECT_FALSE(shown(enemy->belowMarker));
  EXPECT_FALSE(shown(enemy->aboveMarker));
  const std::string& t = world.trace().memory();
  const size_t on = t.find(R"("which":"below","shown":true)"), off = t.find(R"("which":"below","shown":false)");
  ASSERT_NE(on, std::string::npos);
  ASSERT_NE(off, std::string::npos);
  EXPECT_LT(on, off);
}

TEST_F(Floors, WhereVolumesOverlapTheOneEnteredLastDecidesAndLeavingChangesNothing) {
  content::LevelData d = level({-3, 0, 0});
  d.volumes.push_back(floorVolume("West", {-2, 1, 0}, {4, 2, 4}, 1));  // x -4 .. 0
  d.volumes.push_back(floorVolume("East", {1, 1, 0}, {4, 2, 4}, 2));   // x -1 .. 3
  load(d);
  seconds(0.1f);
  ASSERT_EQ(MinimapScript::playerFloor, 1);

  placePlayer({-0.5f, 0, 0});  // into the overlap: East entered last
  seconds(0.1f);
  EXPECT_EQ(MinimapScript::playerFloor, 2);
  placePlayer({-3, 0, 0});  // back into West only, which it never left
  seconds(0.1f);
  EXPECT_EQ(MinimapScript::playerFloor, 2) << "leaving East changes nothing";
  placePlayer({8, 0, 0});  // out of every volume
  seconds(0.1f);
  EXPECT_EQ(MinimapScript::playerFloor, 2);
  placePlayer({-3, 0, 0});  // West entered anew
  seconds(0.1f);
  EXPECT_EQ(MinimapScript::playerFloor, 1);
}

TEST_F(Floors, OnlyThePlayerAndTheEnemyCountAndAnEnemyWithoutItsBehaviourIsIgnored) {
  content::LevelData d = level({-8, 0, 0});
  d.volumes.push_back(floorVolume("Attic", {0, 1, 0}, {4, 2, 4}, 5));
  content::LevelItem ball{.kind = "pick", .name = "Ball", .position = {0, 0.2f, 0}};
  d.items.push_back(ball);
  load(d, [](World& w) {
    // Tagged as the enemy, but with nothing of the enemy on it or above it.
    GameObject& lone = w.createObject("LoneEnemyTag");
    lone.setTag("Enemy");
    lone.transform().setPosition({0.5f, 0.6f, 0.5f});
    lone.addComponent<BoxCollider>(BoxColliderDesc{.size = {0.4f, 0.4f, 0.4f}});
    lone.addComponent<Rigidbody>(RigidbodyDesc{.isKinematic = true});
  });
  seconds(0.2f);
  EXPECT_EQ(MinimapScript::playerFloor, 1);
  EXPECT_EQ(traced(R"("event":"floor")"), 0);
  EXPECT_NE(find("Attic").getComponent<game::FloorCheck>(), nullptr);
  EXPECT_EQ(find("Attic").getComponent<game::FloorCheck>()->floorNumber, 5);
}

TEST_F(Floors, ThePlayersFloorOutlivesTheLevelUntilAVolumeIsEntered) {
  content::LevelData upstairs = level();
  upstairs.volumes.push_back(floorVolume("Upstairs", {0, 1, 0}, {4, 2, 4}, 3));
  load(upstairs);
  seconds(0.1f);
  ASSERT_EQ(MinimapScript::playerFloor, 3);

  // The next level's player starts outside every volume.
  content::LevelData next = level({0, 0, 0});
  next.volumes.push_back(floorVolume("FarAway", {15, 1, 0}, {4, 2, 4}, 1));
  load(next, {}, "Next");
  seconds(0.3f);
  EXPECT_EQ(MinimapScript::playerFloor, 3);
  placePlayer({15, 0, 0});
  seconds(0.1f);
  EXPECT_EQ(MinimapScript::playerFloor, 1);
}

}  // namespace
