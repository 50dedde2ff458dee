// Every shipped level file, loaded as the game loads it and checked for what the game
// and its enemy expect of it: the player and the HUD, the targets the level's task
// needs, beds to hide in, roam points on the navigation mesh, floor volumes under every
// walkable floor, every item, lock, zone and bed reachable from the player's start,
// the task's own way free of locked doors, and nothing outside the house.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/level_data.h"
#include "content/level_scene.h"
#include "tests/bot/level_task.h"
#include "game/player/first_person_controller.h"
#include "tests/bot/level_world.h"

namespace tiptoe::test {
namespace {

using engine::Vec2;
using engine::Vec3;

content::LevelData loadOrFail(int n) {
  content::LevelParse p = content::loadLevel(content::contentFolder(), std::to_string(n));
  EXPECT_TRUE(p.level) << p.error;
  return p.level ? *p.level : content::LevelData{};
}

/// The house's outline on the floor: the extent of its walls.
struct Bounds {
  Vec3 lo{1e9f}, hi{-1e9f};
  bool contains(Vec3 p, float margin = 0.3f) const {
    return p.x >= lo.x - margin && p.x <= hi.x + margin && p.y >= lo.y - margin && p.y <= hi.y + margin &&
           p.z >= lo.z - margin && p.z <= hi.z + margin;
  }
};

Bounds houseBounds(const content::LevelData& d) {
  Bounds b;
  for (const auto& w : d.walls)
    for (Vec2 p : {w.from, w.to}) {
      b.lo = glm::min(b.lo, Vec3(p.x, w.baseY, p.y));
      b.hi = glm::max(b.hi, Vec3(p.x, w.baseY + w.height, p.y));
    }
  return b;
}

class LevelContent : public ::testing::TestWithParam<int> {};

TEST_P(LevelContent, FileHasWhatTheLevelsTaskNeeds) {
  const int n = GetParam();
  content::LevelData d = loadOrFail(n);
  EXPECT_EQ(d.taskTexts.size(), 10u) << "a task text per language";
  for (const std::string& t : d.taskTexts) EXPECT_GT(t.size(), 20u);
  LevelTask task = readTask(n, d);
  EXPECT_TRUE(task.error.empty()) << "level " << n << " (" << taskKindName(task.kind) << "): " << task.error;
  EXPECT_GE(std::count_if(d.items.begin(), d.items.end(), [](auto& i) { return i.kind == "bed" && i.name == "Bed"; }), 1);
  EXPECT_GE(d.roamPoints.size(), 4u);
  // Only the key levels' lock is opened; a second lock there would be a second way to win.
  if (task.kind != TaskKind::KeyAndLock) {
    for (const auto& i : d.items) EXPECT_NE(i.kind, "key") << "a key outside the key levels";
  }
}

TEST_P(LevelContent, EverythingLiesInsideTheHouse) {
  const int n = GetParam();
  content::LevelData d = loadOrFail(n);
  const Bounds b = houseBounds(d);
  EXPECT_TRUE(b.contains(d.playerStart));
  for (const auto& box : d.boxes) EXPECT_TRUE(b.contains(box.center)) << box.name;
  for (const auto& i : d.items) EXPECT_TRUE(b.contains(i.position)) << i.kind << " " << i.name;
  for (const auto& l : d.lights) EXPECT_TRUE(b.contains(l.position));
  for (const auto& v : d.volumes) EXPECT_TRUE(b.contains(v.center)) << v.name;
  for (const auto& door : d.doors) EXPECT_TRUE(b.contains(door.hinge)) << door.name;
  for (Vec3 p : d.roamPoints) EXPECT_TRUE(b.contains(p));
}

TEST_P(LevelContent, FloorVolumesCoverEveryWalkableFloor) {
  const int n = GetParam();
  content::LevelData d = loadOrFail(n);
  std::vector<content::LevelBox> pieces = d.boxes;
  for (const auto& s : d.stairs) content::stairSteps(s, pieces);
  auto inFloorVolume = [&](Vec3 p) {
    for (const auto& v : d.volumes)
      if (v.floor >= 0 && glm::all(glm::lessThanEqual(glm::abs(p - v.center), v.size * 0.5f))) return true;
    return false;
  };
  for (const auto& box : pieces) {
    if (!box.walkable || !box.solid || box.name == "Roof") continue;
    // Where the player's body stands on this piece.
    const Vec3 standing = box.center + Vec3(0, box.size.y * 0.5f + 0.9f, 0);
    EXPECT_TRUE(inFloorVolume(standing)) << box.name << " at " << box.center.x << " " << box.center.y << " " << box.center.z;
  }
}

/// Loads the level as the game does and checks it against its navigation mesh.
class LevelOnNavMesh : public ::testing::TestWithParam<int> {
 protected:
  LevelWorld level;
};

TEST_P(LevelOnNavMesh, SceneHasPlayerHudAndTargets) {
  const int n = GetParam();
  ASSERT_TRUE(level.load(n));
  level.frame();
  engine::scene::GameObject* player = level.world.find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->compareTag("Player"));
  EXPECT_NE(level.world.find("Canvas"), nullptr);
  EXPECT_NE(level.world.find("Bed"), nullptr);
  EXPECT_NE(level.world.findWithTag("Enemy"), nullptr);
  auto* fpc = player->getComponent<game::FirstPersonController>();
  ASSERT_NE(fpc, nullptr);
  EXPECT_EQ(fpc->levelNumber, n);
  switch (taskKindOf(n)) {
    case TaskKind::KeyAndLock:
      EXPECT_NE(level.world.find("Key"), nullptr);
      EXPECT_NE(level.world.findWithTag("Lock"), nullptr);
      break;
    case TaskKind::Loot:
      EXPECT_NE(level.world.find("Loot"), nullptr);
      EXPECT_NE(level.world.find("Home"), nullptr);
      break;
    case TaskKind::DeactivateThenEndScene:
      ASSERT_TRUE(fpc->endSceneObject);
      EXPECT_FALSE(fpc->endSceneObject.get()->activeInHierarchy()) << "the end scene waits for its moment";
      [[fallthrough]];
    case TaskKind::Deactivate:
      EXPECT_NE(level.world.find("ItemForDisactivate"), nullptr);
      EXPECT_NE(level.world.find("DisActivateObj"), nullptr);
      ASSERT_TRUE(fpc->deactivationTarget);
      EXPECT_TRUE(fpc->deactivationTarget.get()->activeInHierarchy());
      break;
    case TaskKind::Activate:
      EXPECT_NE(level.world.find("ItemForActivate"), nullptr);
      EXPECT_NE(level.world.find("ActivateObj"), nullptr);
      ASSERT_TRUE(fpc->activationTarget);
      EXPECT_FALSE(fpc->activationTarget.get()->activeInHierarchy()) << "shown only once activated";
      break;
  }
}

TEST_P(LevelOnNavMesh, EverythingIsReachableFromTheStart) {
  const int n = GetParam();
  content::LevelData d = loadOrFail(n);
  ASSERT_TRUE(level.load(n));
  const engine::nav::NavSystem& nav = level.nav;
  ASSERT_TRUE(nav.hasMesh());
  Vec3 corners[256];
  auto reach = [&](Vec3 to, float within, const std::string& what) {
    engine::nav::NavPathResult r = nav.findPath(d.playerStart, to, ~0u, corners);
    EXPECT_EQ(r.status, engine::nav::NavPathStatus::Complete) << "level " << n << ": no way to " << what;
    if (r.cornerCount == 0) return;
    const Vec3 end = corners[std::min(r.cornerCount, 256) - 1];
    EXPECT_LT(glm::length(Vec2(end.x - to.x, end.z - to.z)), within)
        << "level " << n << ": the way to " << what << " ends " << glm::length(end - to) << " m short";
    EXPECT_LT(std::abs(end.y - to.y), 0.5f) << "level " << n << ": " << what << " is reached on another floor";
  };
  for (const auto& i : d.items) {
    if (i.kind == "pick" || i.kind.find("arget") != std::string::npos || i.kind == "endScene") continue;
    // The player's capsule (0.3 m) must reach into the item's volume (at least 0.9 m across).
    // Donuts float; the player walks through them.
    const Vec3 floor = i.kind == "donut" ? i.position - Vec3(0, 0.6f, 0) : i.position;
    reach(floor, i.kind == "bed" ? std::max(i.size.x, i.size.z) * 0.5f : 0.6f, i.kind + " " + i.name);
  }
  for (const auto& v : d.volumes) {
    if (v.floor < 0) reach(v.center - Vec3(0, v.size.y * 0.5f, 0), 0.6f, v.name);
  }
  for (const auto& door : d.doors) {
    if (door.locked) {
      const Doorway w = doorwayOf(door);
      reach(Vec3(w.centre().x, door.hinge.y, w.centre().y), 0.6f, "the lock of " + door.name);
    }
  }
  ASSERT_TRUE(d.enemy) << "level " << n << " has no enemy";
  reach(d.enemy->position, 0.3f, "the enemy's start");
  for (Vec3 p : d.roamPoints) {
    engine::nav::NavMeshHit hit;
    EXPECT_TRUE(nav.samplePosition(p, 0.3f, ~0u, hit)) << "roam point " << p.x << " " << p.y << " " << p.z;
    reach(p, 0.3f, "a roam point");
  }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelContent, ::testing::Range(1, kLevelCount + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
INSTANTIATE_TEST_SUITE_P(AllLevels, LevelOnNavMesh, ::testing::Range(1, kLevelCount + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace tiptoe::test
