/*
 * Parses small inline levels and checks what parseLevel accepts, fills in or refuses, then checks
 * how walls and stairs are turned into boxes. A parse yields a level or an error text: tests that
 * expect success print the error when they fail, and the tables of bad input look for the
 * offending field's path in it. The last test is about the process environment and not about
 * levels.
 */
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
  // The door gives no width, so this is the default.
  EXPECT_FLOAT_EQ(p.level->doors[0].width, 0.9f);
  EXPECT_EQ(p.level->roamPoints.size(), 2u);
}

struct Bad {
  const char* json;
  // A part of the expected error text, not the whole message, so the wording around it can change
  // freely.
  const char* where;
};
class LevelErrors : public testing::TestWithParam<Bad> {};

TEST_P(LevelErrors, NameTheField) {
  auto p = parseLevel(GetParam().json);
  EXPECT_FALSE(p.level);
  EXPECT_NE(p.error.find(GetParam().where), std::string::npos) << p.error;
}

// Faults of form: broken JSON, a wrong root, a missing name, too few coordinates, a zero size, a
// string in place of a vector, no steps and an item without a kind. The rest of each level is kept
// valid so that the named field is what gets refused.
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

// Numbers that are finite but no house: each is refused where it enters, naming the
// field, before anything is built (a box of 1e30 once hung the renderer's cutting of
// surfaces, a 1e6 m slab ate gigabytes).
#define LEVEL(rest) R"({"name":"x","playerStart":[0,0,0],)" rest "}"
// Some rows pass every simple check and fail on a derived value. The wall from -300 to 300 has
// both ends in bounds but is 600 long. The stairs at 990 climb 200 * 0.5 = 100, to 1090. Two cubes
// of 150 have 2 * 6 * 22500 = 270000 square metres of surface. Others aim at narrowing: 4294967297
// is 2^32 + 1, which would turn into 1 step in 32 bits, and 1e39 is beyond the range of a float.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, LevelErrors,
    testing::Values(Bad{LEVEL(R"("boxes":[{"center":[0,0,0],"size":[1e30,1,1]}])"), "boxes[0].size"},
                    Bad{LEVEL(R"("boxes":[{"center":[0,0,0],"size":[1e6,0.2,1e6]}])"), "boxes[0].size"},
                    Bad{LEVEL(R"("boxes":[{"center":[1e39,0,0],"size":[1,1,1]}])"), "boxes[0].center"},
                    Bad{LEVEL(R"("boxes":[{"center":[0,0,0],"size":[1,1,1],"yaw":1e20}])"), "boxes[0].yaw"},
                    Bad{LEVEL(R"("walls":[{"from":[0,0],"to":[1e7,0]}])"), "walls[0].to"},
                    Bad{LEVEL(R"("walls":[{"from":[-300,0],"to":[300,0]}])"), "walls[0]: is longer"},
                    Bad{LEVEL(R"("walls":[{"from":[0,0],"to":[4,0],"height":1e9}])"), "walls[0].height"},
                    Bad{LEVEL(R"("walls":[{"from":[0,0],"to":[4,0],"openings":[{"at":1e30}]}])"), "walls[0].openings[0].at"},
                    Bad{LEVEL(R"("stairs":[{"start":[0,0,0],"rise":3e38}])"), "stairs[0].rise"},
                    Bad{LEVEL(R"("stairs":[{"start":[0,0,0],"steps":4294967297}])"), "stairs[0].steps"},
                    Bad{LEVEL(R"("stairs":[{"start":[0,0,0],"steps":-3}])"), "stairs[0].steps"},
                    Bad{LEVEL(R"("stairs":[{"start":[0,990,0],"steps":200,"rise":0.5}])"), "stairs[0]: climbs out"},
                    Bad{LEVEL(R"("doors":[{"hinge":[0,0,0],"width":1e6}])"), "doors[0].width"},
                    Bad{LEVEL(R"("items":[{"kind":"pick","position":[0,0,0],"mass":-1}])"), "items[0].mass"},
                    Bad{LEVEL(R"("lights":[{"position":[0,2,0],"range":0}])"), "lights[0].range"},
                    Bad{LEVEL(R"("volumes":[{"name":"F","center":[0,0,0],"size":[1,1,1],"floor":1.5}])"), "volumes[0].floor"},
                    Bad{LEVEL(R"("windows":[{"center":[0,1,0],"size":[1e3,1,0.03]}])"), "windows[0].size"},
                    Bad{LEVEL(R"("windows":[{"center":[0,1,0],"breakable":"yes"}])"), "windows[0].breakable"},
                    Bad{LEVEL(R"("roamPoints":[[0,0,1e5]])"), "roamPoints[0]"},
                    Bad{R"({"name":"x","playerStart":[0,0,5000]})", "playerStart"},
                    Bad{R"({"name":"x","playerStart":[0,0,0],"fogDensity":1e30})", "fogDensity"},
                    // Every box within bounds, but together far more surface than a house.
                    Bad{LEVEL(R"("boxes":[{"center":[0,0,0],"size":[150,150,150]},{"center":[0,0,0],"size":[150,150,150]}])"),
                        "level: the house's surfaces add up"}));
#undef LEVEL

TEST(LevelData, WindowsAndFloorVolumesParseWithTheirDefaults) {
  auto p = parseLevel(R"({"name":"T","playerStart":[0,0,0],
    "windows":[{"center":[1,1.4,0]},{"name":"W","center":[2,1.4,0],"yaw":90,"breakable":true}],
    "volumes":[{"name":"Home","center":[0,1,0],"size":[2,2,2]},{"name":"Up","center":[0,4,0],"size":[9,2,9],"floor":2}]})");
  ASSERT_TRUE(p.level) << p.error;
  const auto& w = p.level->windows;
  ASSERT_EQ(w.size(), 2u);
  // The first window gives only its centre, so its size and breakable flag show the defaults.
  EXPECT_FALSE(w[0].breakable);
  EXPECT_EQ(w[0].size, engine::Vec3(1.4f, 1.1f, 0.03f));
  EXPECT_TRUE(w[1].breakable);
  EXPECT_FLOAT_EQ(w[1].yaw, 90);
  const auto& v = p.level->volumes;
  ASSERT_EQ(v.size(), 2u);
  EXPECT_FALSE(v[0].floor.has_value()) << "a volume without a floor is no floor volume";
  // floor is optional, and this comparison holds only if a value is present and equals 2.
  EXPECT_EQ(v[1].floor, 2);
}

// The slab has 2 * (40000 + 40 + 40) = 80160 square metres of surface, and the stairs rise 200 *
// 0.18 = 36 m. Tightening a limit below these values makes this test fail.
TEST(LevelData, TheLargestHouseTheLimitsAllowStillParses) {
  // At the edge of every limit: accepted, so the limits refuse only what no house needs.
  auto p = parseLevel(R"({"name":"T","playerStart":[-1000,0,1000],
    "boxes":[{"center":[1000,-1000,0],"size":[200,0.2,200]}],
    "stairs":[{"start":[0,0,0],"steps":200,"rise":0.18,"run":0.28}]})");
  EXPECT_TRUE(p.level) << p.error;
}

TEST(LevelData, ADoorwayCutsAWallIntoThreePieces) {
  content::LevelWall wall;
  wall.from = {0, 0};
  wall.to = {4, 0};
  wall.height = 2.8f;
  wall.openings.push_back({.at = 2.0f, .width = 1.0f, .bottom = 0, .top = 2.1f});
  std::vector<content::LevelBox> pieces;
  // The opening is centred at 2 and 1 wide, so it spans 1.5 to 2.5. Its bottom is 0, which leaves
  // nothing to build beneath it; a raised opening such as a window would need a fourth piece.
  content::wallPieces(wall, pieces);
  ASSERT_EQ(pieces.size(), 3u);  // left, above the doorway, right
  float area = 0;
  for (auto& b : pieces) area += b.size.x * b.size.y;
  // 11.2 of wall less 2.1 of doorway gives 9.1, so overlapping pieces or a gap would show up here.
  EXPECT_NEAR(area, 4 * 2.8f - 1.0f * 2.1f, 1e-4f);
  // The order of the pieces matters to these two checks: the left one runs from 0 to 1.5, with its
  // centre at 0.75, and the one over the doorway from 2.1 to 2.8, with its centre at 2.45.
  EXPECT_NEAR(pieces[0].center.x, 0.75f, 1e-5f);
  EXPECT_NEAR(pieces[1].center.y, (2.1f + 2.8f) / 2, 1e-5f);
}

TEST(LevelData, StairsClimbOneRisePerStep) {
  content::LevelStairs s{.start = {0, 0, 0}, .yaw = 0, .width = 1, .steps = 4, .rise = 0.18f, .run = 0.3f};
  std::vector<content::LevelBox> steps;
  content::stairSteps(s, steps);
  ASSERT_EQ(steps.size(), 4u);
  // The top face of the last step, after four rises of 0.18.
  EXPECT_NEAR(steps[3].center.y + steps[3].size.y / 2, 0.72f, 1e-5f);
  // Three whole runs lie before the fourth step and its centre is half a run further, so 3.5 * 0.3
  // = 1.05.
  EXPECT_NEAR(steps[3].center.z, -0.3f * 3.5f, 1e-5f) << "yaw 0 climbs towards -Z";
}

TEST(TestEnvironment, EveryVariableOfTheTestsCMakeFileIsSet) {
  // tests/content/CMakeLists.txt asks for two; losing the second was a real fault.
  ASSERT_NE(std::getenv("TIPTOE_A"), nullptr);
  ASSERT_NE(std::getenv("TIPTOE_B"), nullptr);
  // The value is compared as well as the presence. Started by hand, the test passes only if both
  // variables are in the environment.
  EXPECT_STREQ(std::getenv("TIPTOE_B"), "2");
}

}  // namespace
