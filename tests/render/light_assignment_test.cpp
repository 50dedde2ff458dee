// Which lights an object gets and how each is summed: lights that cannot reach it are
// left out, lights far from it compared with its size go to the vertex stage, a torch
// whose inner cone holds the whole object counts as a lamp, and the per-draw limits
// hold with the faintest lights dropped first.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/light_assignment.h"

using namespace engine;
using namespace engine::render::detail;

namespace {

LightData lamp(Vec3 at, float range, Vec3 color = Vec3(1)) {
  LightData l;
  l.kind = LightKind::Point;
  l.position = at;
  l.color = color;
  l.range = range;
  l.invRange = 1.0f / range;
  return l;
}

/// Shines down -Z from `at`; whole cone 40 degrees, full inside 20.
LightData torch(Vec3 at, float range = 20) {
  LightData l = lamp(at, range);
  l.kind = LightKind::Spot;
  l.direction = {0, 0, -1};
  l.outerAngle = 20 * kDegToRad;
  l.innerAngle = 10 * kDegToRad;
  l.cosOuter = std::cos(l.outerAngle);
  l.cosInner = std::cos(l.innerAngle);
  return l;
}

struct Expect {
  int points, spots, vertexLights;
};

struct AssignCase {
  const char* name;
  LightData light;
  Vec3 center;
  float radius;
  float specular;  ///< 0: matte
  Expect expect;
  bool cone = false;  ///< the vertex light keeps its cone
};

class AssignOne : public ::testing::TestWithParam<AssignCase> {};

TEST_P(AssignOne, PicksTheWayTheLightIsSummed) {
  const AssignCase& c = GetParam();
  std::vector<LightData> lights{c.light};
  LightSet set = assignLights(lights, c.center, c.radius, c.specular);
  EXPECT_EQ(set.points, c.expect.points);
  EXPECT_EQ(set.spots, c.expect.spots);
  EXPECT_EQ(set.vertexLights, c.expect.vertexLights);
  if (set.vertexLights) {
    EXPECT_EQ((set.vertexCones & 1u) != 0, c.cone);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssignOne,
    ::testing::Values(
        AssignCase{"LampOutOfReach", lamp({0, 0, 0}, 5), {0, 0, 6}, 0.5f, 0.0f, {0, 0, 0}},
        AssignCase{"LampJustReachingTheEdge", lamp({0, 0, 0}, 5), {0, 0, 5.4f}, 0.5f, 0.0f, {0, 0, 1}},
        AssignCase{"LampNearABigWall", lamp({0, 1, 1}, 10), {0, 0, 0}, 8, 0.0f, {1, 0, 0}},
        AssignCase{"LampFarFromASmallCrate", lamp({0, 2, 3}, 10), {0, 0, 0}, 0.5f, 0.0f, {0, 0, 1}},
        AssignCase{"GlossyCrateKeepsItsHighlight", lamp({0, 2, 3}, 10), {0, 0, 0}, 0.5f, 0.5f, {1, 0, 0}},
        // A lamp at the end of its reach: a faint sheen's highlight from it would not
        // show, a mirror's would.
        AssignCase{"FaintSheenFromAFarLampIsSummedPerVertex", lamp({0, 2, 9}, 10), {0, 0, 0}, 0.5f, 0.1f, {0, 0, 1}},
        AssignCase{"MirrorKeepsAFarLampsHighlight", lamp({0, 2, 9}, 10), {0, 0, 0}, 0.5f, 1.0f, {1, 0, 0}},
        AssignCase{"CrateOutsideTheCone", torch({0, 0, 0}), {5, 0, -5}, 0.5f, 0.0f, {0, 0, 0}},
        AssignCase{"CrateBehindTheTorch", torch({0, 0, 0}), {0, 0, 4}, 0.5f, 0.0f, {0, 0, 0}},
        AssignCase{"GlossyCrateInsideTheInnerConeIsALamp", torch({0, 0, 0}), {0, 0, -1.5f}, 0.1f, 0.5f, {1, 0, 0}},
        AssignCase{"FarCrateInsideTheInnerCone", torch({0, 0, 0}), {0, 0, -8}, 0.5f, 0.0f, {0, 0, 1}, false},
        AssignCase{"NearCrateOnTheConeEdge", torch({0, 0, 0}), {1.1f, 0, -4}, 0.5f, 0.0f, {0, 1, 0}},
        AssignCase{"FarSmallCrateOnTheConeEdge", torch({0, 0, 0}), {4.6f, 0, -15}, 0.3f, 0.0f, {0, 0, 1}, true},
        AssignCase{"TorchInsideTheObject", torch({0, 0, 0}), {0, 0, 0}, 2, 0.0f, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssignLights, DirectionalLightsAreNotPartOfTheSet) {
  LightData moon;
  moon.kind = LightKind::Directional;
  moon.direction = {0, -1, 0};
  std::vector<LightData> lights{moon};
  EXPECT_TRUE(assignLights(lights, {0, 0, 0}, 1, 0.0f).empty());
}

TEST(AssignLights, PastThePixelLimitTheFaintestGoToTheVertexStageThenAreDropped) {
  // Ten lamps around a big wall, brightest first in index order reversed.
  std::vector<LightData> lights;
  for (int i = 0; i < 10; ++i) lights.push_back(lamp({float(i) - 5, 0, 1}, 10, Vec3(0.1f * float(i + 1))));
  LightSet set = assignLights(lights, {0, 0, 0}, 8, 0.0f);
  ASSERT_EQ(set.points, kMaxPixelPointLights);
  ASSERT_EQ(set.vertexLights, kMaxVertexLights);
  // The brightest four per pixel, the next four per vertex, the faintest two left out.
  for (int i = 0; i < set.points; ++i) EXPECT_GE(set.point[i], 6);
  for (int i = 0; i < set.vertexLights; ++i) {
    EXPECT_GE(set.vertex[i], 2);
    EXPECT_LE(set.vertex[i], 5);
  }
}

TEST(AssignLights, ObjectsLitAlikeGetEqualSets) {
  std::vector<LightData> lights{lamp({-4, 3, 0}, 20), lamp({4, 3, 0}, 20, Vec3(2))};
  EXPECT_EQ(assignLights(lights, {0, 0, 0}, 0.5f, 0.0f), assignLights(lights, {0.3f, 0, 0}, 0.5f, 0.0f));
}

TEST(MergeLightSets, JoinsVertexLightsWhenThePixelLightsMatch) {
  LightSet a, b;
  a.vertexLights = 2, a.vertex[0] = 1, a.vertex[1] = 4;
  b.vertexLights = 2, b.vertex[0] = 2, b.vertex[1] = 4, b.vertexCones = 0b10;
  ASSERT_TRUE(mergeLightSets(a, b));
  ASSERT_EQ(a.vertexLights, 3);
  EXPECT_EQ(a.vertex[0], 1);
  EXPECT_EQ(a.vertex[1], 2);
  EXPECT_EQ(a.vertex[2], 4);
  EXPECT_EQ(a.vertexCones, 0b100) << "light 4 keeps the cone one of them needs";

  LightSet full;
  full.vertexLights = kMaxVertexLights;
  for (int i = 0; i < kMaxVertexLights; ++i) full.vertex[i] = uint8_t(i);
  LightSet extra;
  extra.vertexLights = 1, extra.vertex[0] = 9;
  LightSet before = full;
  EXPECT_FALSE(mergeLightSets(full, extra)) << "no room";
  EXPECT_EQ(full, before);

  LightSet pixel;
  pixel.points = 1, pixel.point[0] = 3;
  EXPECT_FALSE(mergeLightSets(a, pixel)) << "different lights per pixel never share a draw";
}

}  // namespace

// Something a few pixels across on the screen (a crate on the minimap, the far end of a
// hall) has every light summed per vertex, glossy or on a cone's edge: the same cases
// as above that keep lights per pixel at full size.
TEST(AssignLights, SmallOnTheScreenEverythingGoesPerVertex) {
  struct Case {
    const char* name;
    LightData light;
    Vec3 center;
    float radius;
    float specular;
    bool cone;
  };
  const Case cases[] = {
      {"LampNearABigWall", lamp({0, 1, 1}, 10), {0, 0, 0}, 8, 0.0f, false},
      {"GlossyCrate", lamp({0, 2, 3}, 10), {0, 0, 0}, 0.5f, 0.5f, false},
      {"NearCrateOnTheConeEdge", torch({0, 0, 0}), {1.1f, 0, -4}, 0.5f, 0.0f, true},
  };
  for (const Case& c : cases) {
    std::vector<LightData> lights{c.light};
    const LightSet full = assignLights(lights, c.center, c.radius, c.specular);
    EXPECT_EQ(full.points + full.spots, 1) << c.name << ": per pixel at full size";
    const LightSet small = assignLights(lights, c.center, c.radius, c.specular, true);
    EXPECT_EQ(small.points + small.spots, 0) << c.name;
    ASSERT_EQ(small.vertexLights, 1) << c.name;
    EXPECT_EQ((small.vertexCones & 1u) != 0, c.cone) << c.name;
  }
  // Out of reach stays out of reach.
  std::vector<LightData> far{lamp({0, 0, 0}, 5)};
  EXPECT_TRUE(assignLights(far, {0, 0, 6}, 0.5f, 0.0f, true).empty());
}
