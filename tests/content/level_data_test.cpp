#include <gtest/gtest.h>

#include <cstdlib>

#include "content/level_data.h"

namespace {

using content::parseLevel;

TEST(LevelData, AMinimalLevelParsesWithDefaults) {
  auto p = parseLevel(R"({"name":"T","playerStart":[1,0,2],
    "doors":[{"hinge":[0,0,0],"locked":true}],
    "items":[{"kind":"key","position":[0,1,0]}],
    "roamPoints":[[1,0,1],[2,0,2]]})");
  ASSERT_TRUE(p.level) << p.error;
  EXPECT_EQ(p.level->playerStart, engine::Vec3(1, 0, 2));
  ASSERT_EQ(p.level->doors.size(), 1u);
  EXPECT_TRUE(p.level->doors[0].locked);
  EXPECT_FLOAT_EQ(p.level->doors[0].width, 0.9f);
  EXPECT_EQ(p.level->roamPoints.size(), 2u);
}

struct Bad {
  const char* json;
  const char* where;
};
class LevelErrors : public testing::TestWithParam<Bad> {};

TEST_P(LevelErrors, NameTheField) {
  auto p = parseLevel(GetParam().json);
  EXPECT_FALSE(p.level);
  EXPECT_NE(p.error.find(GetParam().where), std::string::npos) << p.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelErrors,
    testing::Values(Bad{"{", "not valid JSON"}, Bad{"[]", "JSON object"},
                    Bad{R"({"playerStart":[0,0,0]})", "level.name: missing"},
                    Bad{R"({"name":"x","playerStart":[0,0]})", "playerStart"},
                    Bad{R"({"name":"x","playerStart":[0,0,0],"boxes":[{"center":[0,0,0],"size":[1,0,1]}]})",
                        "boxes[0].size"},
                    Bad{R"({"name":"x","playerStart":[0,0,0],"doors":[{"hinge":"here"}]})", "doors[0].hinge"},
                    Bad{R"({"name":"x","playerStart":[0,0,0],"stairs":[{"start":[0,0,0],"steps":0}]})", "stairs[0]"},
                    Bad{R"({"name":"x","playerStart":[0,0,0],"items":[{"position":[0,0,0]}]})", "items[0].kind"}));

TEST(LevelData, ADoorwayCutsAWallIntoThreePieces) {
  content::LevelWall wall;
  wall.from = {0, 0};
  wall.to = {4, 0};
  wall.height = 2.8f;
  wall.openings.push_back({.at = 2.0f, .width = 1.0f, .bottom = 0, .top = 2.1f});
  std::vector<content::LevelBox> pieces;
  content::wallPieces(wall, pieces);
  ASSERT_EQ(pieces.size(), 3u);  // left, above the doorway, right
  float area = 0;
  for (auto& b : pieces) area += b.size.x * b.size.y;
  EXPECT_NEAR(area, 4 * 2.8f - 1.0f * 2.1f, 1e-4f);
  EXPECT_NEAR(pieces[0].center.x, 0.75f, 1e-5f);
  EXPECT_NEAR(pieces[1].center.y, (2.1f + 2.8f) / 2, 1e-5f);
}

TEST(LevelData, StairsClimbOneRisePerStep) {
  content::LevelStairs s{.start = {0, 0, 0}, .yaw = 0, .width = 1, .steps = 4, .rise = 0.18f, .run = 0.3f};
  std::vector<content::LevelBox> steps;
  content::stairSteps(s, steps);
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_NEAR(steps[3].center.y + steps[3].size.y / 2, 0.72f, 1e-5f);
  EXPECT_NEAR(steps[3].center.z, -0.3f * 3.5f, 1e-5f) << "yaw 0 climbs towards -Z";
}

TEST(TestEnvironment, EveryVariableOfTheTestsCMakeFileIsSet) {
  // tests/content/CMakeLists.txt asks for two; losing the second was a real fault.
  ASSERT_NE(std::getenv("TIPTOE_A"), nullptr);
  ASSERT_NE(std::getenv("TIPTOE_B"), nullptr);
  EXPECT_STREQ(std::getenv("TIPTOE_B"), "2");
}

}  // namespace
