// The test house as a real level: a bed on each floor, a window that breaks, floor
// volumes over every floor, and food to find.

#include <gtest/gtest.h>

#include "content/level_data.h"
#include "content/level_scene.h"

namespace {

using engine::Vec3;

bool inside(const content::LevelVolume& v, Vec3 p) {
  const Vec3 d = glm::abs(p - v.center);
  return d.x <= v.size.x / 2 && d.y <= v.size.y / 2 && d.z <= v.size.z / 2;
}

class TestHouseContents : public ::testing::Test {
 protected:
  void SetUp() override {
    content::LevelParse p = content::loadLevel(content::contentFolder(), "test_house");
    ASSERT_TRUE(p.level) << p.error;
    level = *p.level;
  }
  /// The floor volume a point stands in (the first one), or -1000 for none.
  int floorAt(Vec3 p) const {
    for (const content::LevelVolume& v : level.volumes)
      if (v.floor && inside(v, p)) return *v.floor;
    return -1000;
  }
  content::LevelData level;
};

TEST_F(TestHouseContents, EveryWalkableFloorBoardLiesInAFloorVolumeNumberedUpwards) {
  int boards = 0;
  for (const content::LevelBox& b : level.boxes) {
    if (!b.walkable || !b.solid || b.size.y > 0.3f) continue;  // floor slabs
    if (b.center.y > 5) continue;                               // the roof
    ++boards;
    // A point a metre above each corner and the middle of the board.
    for (float u : {-0.45f, 0.0f, 0.45f})
      for (float w : {-0.45f, 0.0f, 0.45f}) {
        const Vec3 p = b.center + Vec3(u * b.size.x, b.size.y / 2 + 1.0f, w * b.size.z);
        EXPECT_EQ(floorAt(p), b.center.y < 1 ? 1 : 2) << b.name << " at " << p.x << ", " << p.z;
      }
  }
  EXPECT_GE(boards, 7);
  EXPECT_EQ(floorAt(level.playerStart + Vec3(0, 1, 0)), 1) << "the player starts in a floor volume";
}

TEST_F(TestHouseContents, HasABedOnEachFloorABreakableWindowAndDonuts) {
  int beds[3] = {}, donuts = 0, breakable = 0;
  for (const content::LevelItem& i : level.items) {
    if (i.kind == "bed") beds[std::clamp(floorAt(i.position + Vec3(0, 1, 0)), 0, 2)]++;
    donuts += i.kind == "donut";
  }
  for (const content::LevelWindow& w : level.windows) breakable += w.breakable;
  EXPECT_GE(beds[1], 1) << "downstairs";
  EXPECT_GE(beds[2], 1) << "upstairs";
  EXPECT_GE(breakable, 1);
  EXPECT_GE(donuts, 3);
}

}  // namespace
