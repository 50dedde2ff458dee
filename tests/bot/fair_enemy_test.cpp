// The enemy is fair on every level: left alone for ten game minutes with the player
// hidden in a bed, it walks to every roam point, never stands stuck on the scenery for
// more than 6 s outside a pause, and never leaves the navigation mesh.

#include <gtest/gtest.h>

#include <cmath>

#include "content/level_data.h"
#include "content/level_scene.h"
#include "game/characters/baby_control.h"
#include "game/player/first_person_controller.h"
#include "tests/bot/level_world.h"

namespace tiptoe::test {
namespace {

using engine::Vec3;

constexpr double kRun = 600.0;
/// Longest stand outside a pause, seconds.
constexpr double kLongestStand = 6.0;
/// Closer than this to a roam point counts as a visit (the enemy pauses at 0.51).
constexpr float kVisit = 0.6f;

class FairEnemy : public ::testing::TestWithParam<int> {};

TEST_P(FairEnemy, RoamsEveryPointAndNeverStandsStuckOrOffTheMesh) {
  const int n = GetParam();
  content::LevelParse parsed = content::loadLevel(content::contentFolder(), std::to_string(n));
  ASSERT_TRUE(parsed.level) << parsed.error;
  const content::LevelData& d = *parsed.level;

  LevelWorld level;
  ASSERT_TRUE(level.load(n));
  level.frame();
  engine::scene::GameObject* player = level.world.find("Player");
  engine::scene::GameObject* enemy = level.world.findWithTag("Enemy");
  ASSERT_TRUE(player && enemy);
  auto* baby = enemy->getComponentInParent<game::BabyControl>();
  if (!baby) baby = enemy->getComponentInChildren<game::BabyControl>();
  ASSERT_NE(baby, nullptr);
  auto* fpc = player->getComponent<game::FirstPersonController>();

  // The player walks into the first bed and hides, as a player would: by its button.
  const content::LevelItem* bed = nullptr;
  for (const auto& i : d.items)
    if (i.kind == "bed" && !bed) bed = &i;
  ASSERT_NE(bed, nullptr);
  player->transform().setPosition(bed->position + Vec3(0, 0.95f, 0));
  for (int i = 0; i < 5; ++i) level.frame();
  bool clicked = false;
  level.frameWith([&] { clicked = level.ui.clickByName("HideButton"); });
  ASSERT_TRUE(clicked);
  ASSERT_TRUE(fpc->isHidden);

  engine::scene::Transform& body = baby->transform();
  std::vector<bool> visited(d.roamPoints.size(), false);
  double standing = 0, longest = 0;
  Vec3 last = body.position();
  int offMesh = 0;
  while (level.world.time() < kRun) {
    level.frame();
    const Vec3 p = body.position();
    for (size_t i = 0; i < d.roamPoints.size(); ++i)
      if (glm::length(p - d.roamPoints[i]) < kVisit) visited[i] = true;
    const float moved = glm::length(p - last);
    last = p;
    if (!baby->isWaiting && !baby->isDizzy && moved < 0.002f) standing += LevelWorld::kFrame;
    else standing = 0;
    longest = std::max(longest, standing);
    if (level.world.clock().frameCount() % 25 == 0) {
      engine::nav::NavMeshHit hit;
      if (!level.nav.samplePosition(p, 0.5f, ~0u, hit)) ++offMesh;
    }
  }
  EXPECT_TRUE(fpc->isHidden);
  EXPECT_FALSE(fpc->gameOver) << "a hidden player is never caught";
  EXPECT_LE(longest, kLongestStand) << "level " << n << ": the enemy stood " << longest << " s outside a pause";
  EXPECT_EQ(offMesh, 0) << "level " << n << ": off the navigation mesh";
  for (size_t i = 0; i < visited.size(); ++i)
    EXPECT_TRUE(visited[i]) << "level " << n << ": roam point " << i << " (" << d.roamPoints[i].x << ", "
                            << d.roamPoints[i].y << ", " << d.roamPoints[i].z << ") never reached";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, FairEnemy, ::testing::Range(1, kLevelCount + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace tiptoe::test
