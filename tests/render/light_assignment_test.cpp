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
  // Lamps around a big wall, two more than both stages hold, brighter with the index.
  const int count = kMaxPixelPointLights + kMaxVertexLights + 2;
  std::vector<LightData> lights;
  for (int i = 0; i < count; ++i)
    lights.push_back(lamp({float(i) - float(count) / 2, 0, 1}, 10, Vec3(0.05f * float(i + 1))));
  LightSet set = assignLights(lights, {0, 0, 0}, 8, 0.0f);
  ASSERT_EQ(set.points, kMaxPixelPointLights);
  ASSERT_EQ(set.vertexLights, kMaxVertexLights);
  // The brightest per pixel, the next per vertex, the faintest two left out.
  for (int i = 0; i < set.points; ++i) EXPECT_GE(set.point[i], count - kMaxPixelPointLights);
  for (int i = 0; i < set.vertexLights; ++i) {
    EXPECT_GE(set.vertex[i], 2);
    EXPECT_LT(set.vertex[i], count - kMaxPixelPointLights);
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

  LightSet shiny = pixel, dull = pixel;
  shiny.highlights = true;
  ASSERT_TRUE(mergeLightSets(dull, shiny));
  EXPECT_TRUE(dull.highlights) << "a draw shows the highlight if any of its objects does";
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

// A floor cut into small cells (see mesh_chunks.h) has a lamp summed per vertex when the
// lamp is far from the nearest cell compared with that cell's size, as for a small
// crate there; close to the lamp it stays per pixel.
TEST(AssignLights, AFloorInSmallCellsTakesALampAboveItPerVertex) {
  struct Case {
    const char* name;
    float lampHeight;
    float cellRadius;
    bool perVertex;
  };
  const Case cases[] = {
      {"WholePiece", 1.9f, 0.0f, false},
      {"CellsUnderACeilingLamp", 1.9f, 0.35f, true},
      {"CellsUnderALowLamp", 0.5f, 0.35f, false},
  };
  for (const Case& c : cases) {
    std::vector<LightData> lights{lamp({0.2f, c.lampHeight, 0.1f}, 6)};
    const LightSet set = assignLights(lights, {0, 0, 0}, 1.06f, 0.0f, false, c.cellRadius);
    EXPECT_EQ(set.vertexLights, c.perVertex ? 1 : 0) << c.name;
    EXPECT_EQ(set.points, c.perVertex ? 0 : 1) << c.name;
  }
}

// Where a glossy wall's highlight can show from the eye: the mirror point of the lamp
// in the wall, seen from the eye, lies on the piece or near it.
TEST(HighlightBound, IsFullWhereTheMirrorPointIsAndFadesAwayFromIt) {
  struct Case {
    const char* name;
    Vec3 eye;
    Vec3 center;
    uint8_t normals;
    float atLeast, atMost;
  };
  // A wall in the plane z = 0 facing +Z; the lamp 1 m in front of it at x = 0.
  const Vec3 light{0, 2, 1};
  const Case cases[] = {
      {"MirrorPointOnThePiece", {0, 2, 3}, {0, 2, 0}, 1u << 2, 0.99f, 1.0f},
      {"PieceFarFromTheMirrorPoint", {0, 2, 3}, {6, 2, 0}, 1u << 2, 0.0f, 0.02f},
      {"FacingAway", {0, 2, 3}, {0, 2, 0}, 1u << 5, 0.0f, 0.0f},
      {"BothWays", {0, 2, 3}, {0, 2, 0}, (1u << 2) | (1u << 5), 0.99f, 1.0f},
      {"SlantedFaces", {0, 2, 3}, {6, 2, 0}, kAnyNormal, 1.0f, 1.0f},
      {"EyeInside", {6, 2, 0.2f}, {6, 2, 0}, 1u << 2, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const float b = highlightBound({.eye = c.eye, .normals = c.normals}, c.center, 0.75f, light);
    EXPECT_GE(b, c.atLeast) << c.name;
    EXPECT_LE(b, c.atMost) << c.name;
  }
  // An upper bound: never below the highlight at sampled points of the piece.
  const Vec3 eye{1, 1.6f, 4}, center{2.5f, 1.5f, 0};
  const float bound = highlightBound({.eye = eye, .normals = 1u << 2}, center, 1.06f, light);
  for (float x = -0.75f; x <= 0.75f; x += 0.25f)
    for (float y = -0.75f; y <= 0.75f; y += 0.25f) {
      const Vec3 p = center + Vec3(x, y, 0);
      const Vec3 h = glm::normalize(glm::normalize(light - p) + glm::normalize(eye - p));
      EXPECT_LE(std::pow(std::max(h.z, 0.0f), 32.0f), bound + 1e-5f) << x << " " << y;
    }
}

// With the eye where the highlight cannot show, a faintly glossy wall near a lamp takes
// it per vertex; seen along the mirror direction it keeps it per pixel.
TEST(AssignLights, AGlossyWallKeepsAPixelLightOnlyWhereItsHighlightShows) {
  std::vector<LightData> lights{lamp({0, 2, 1.5f}, 6)};
  const Vec3 center{3, 2, 0};
  const SurfaceView aside{.eye = {0, 2, 3}, .normals = 1u << 2};
  const SurfaceView mirrored{.eye = {6, 2, 1.5f}, .normals = 1u << 2};
  EXPECT_EQ(assignLights(lights, center, 1.06f, 0.05f, false, 0.35f).points, 1) << "no view: per pixel";
  const LightSet away = assignLights(lights, center, 1.06f, 0.05f, false, 0.35f, &aside);
  EXPECT_EQ(away.points, 0);
  EXPECT_EQ(away.vertexLights, 1);
  const LightSet seen = assignLights(lights, center, 1.06f, 0.05f, false, 0.35f, &mirrored);
  EXPECT_EQ(seen.points, 1);
  EXPECT_TRUE(seen.highlights);
}

namespace {

/// The player's torch: at the eye, 55 degrees across, full inside 30.
LightData playerTorch(Vec3 at, Vec3 shines) {
  LightData l = lamp(at, 10, Vec3(0.8f));
  l.kind = LightKind::Spot;
  l.direction = glm::normalize(shines);
  l.outerAngle = 27.5f * kDegToRad;
  l.innerAngle = 15 * kDegToRad;
  l.cosOuter = std::cos(l.outerAngle);
  l.cosInner = std::cos(l.innerAngle);
  return l;
}

float torchBound(const SurfaceView& view, Vec3 center, float radius, const LightData& l) {
  return highlightBound(view, center, radius, l.position, l.direction, l.outerAngle);
}

}  // namespace

// A torch at the eye has its highlight where a face turns to the eye inside the cone:
// on a wall ahead, never on the floor at the player's feet while they look ahead.
TEST(HighlightBound, ATorchAtTheEyeBoundsItByItsCone) {
  const Vec3 eye{0, 1.6f, 0};
  struct Case {
    const char* name;
    Vec3 shines;
    Vec3 center;
    uint8_t normals;
    float atLeast, atMost;
  };
  const Case cases[] = {
      {"FloorUnderfootLookingAhead", {0, 0, -1}, {0, 0, -0.5f}, 1u << 1, 0.0f, 1e-6f},
      {"FloorUnderfootLookingSlightlyDown", {0, -0.3f, -1}, {0, 0, -0.5f}, 1u << 1, 0.0f, 1e-3f},
      {"FloorLookingSteeplyDown", {0, -1, -1}, {0, 0, -1.5f}, 1u << 1, 0.15f, 1.0f},
      {"WallAhead", {0, 0, -1}, {0, 1.6f, -2}, 1u << 2, 0.99f, 1.0f},
      {"WallAheadTorchTurnedAway", {1, 0, 0}, {0, 1.6f, -2}, 1u << 2, 0.0f, 1e-6f},
  };
  for (const Case& c : cases) {
    const float b = torchBound({.eye = eye, .normals = c.normals}, c.center, 1.06f, playerTorch(eye, c.shines));
    EXPECT_GE(b, c.atLeast) << c.name;
    EXPECT_LE(b, c.atMost) << c.name;
  }
  // The cone says nothing where the light is not near the eye: a lamp across the room.
  const LightData across = playerTorch({4, 2.4f, -3}, {-1, -0.5f, 0});
  const SurfaceView floor{.eye = eye, .normals = 1u << 1};
  EXPECT_EQ(torchBound(floor, {0, 0, -0.5f}, 1.06f, across), highlightBound(floor, {0, 0, -0.5f}, 1.06f, across.position));
}

// An upper bound: at sampled points of a floor piece inside the cone, the highlight of a
// torch at or near the eye never exceeds it, whichever way the torch points.
TEST(HighlightBound, ATorchsConeBoundIsNeverBelowTheHighlight) {
  const Vec3 eye{0, 1.6f, 0}, center{0.3f, 0, -1.2f};
  const float radius = 1.06f;
  for (const Vec3 offset : {Vec3(0), Vec3(0.05f, -0.1f, 0.02f)})
    for (float pitch : {0.0f, -15.0f, -30.0f, -45.0f, -60.0f, -80.0f})
      for (float yaw : {0.0f, 25.0f}) {
        const float p = pitch * kDegToRad, y = yaw * kDegToRad;
        const LightData l =
            playerTorch(eye + offset, {std::sin(y) * std::cos(p), std::sin(p), -std::cos(y) * std::cos(p)});
        const float bound = torchBound({.eye = eye, .normals = 1u << 1}, center, radius, l);
        for (float x = -0.75f; x <= 0.75f; x += 0.125f)
          for (float z = -0.75f; z <= 0.75f; z += 0.125f) {
            const Vec3 at = center + Vec3(x, 0, z);
            const Vec3 toLight = glm::normalize(l.position - at);
            if (glm::dot(-toLight, l.direction) <= l.cosOuter) continue;  // outside the cone: unlit
            const Vec3 h = glm::normalize(toLight + glm::normalize(eye - at));
            EXPECT_LE(std::pow(std::max(h.y, 0.0f), 32.0f), bound + 1e-5f)
                << "pitch " << pitch << " yaw " << yaw << " at " << x << "," << z;
          }
      }
}

// The floor at the player's feet is lit per pixel for the torch's cone edge, but draws
// without the highlight term unless it can show; a wall ahead keeps it.
TEST(AssignLights, ATorchOnTheFloorAheadIsPerPixelWithoutItsHighlight) {
  const Vec3 eye{0, 1.6f, 0};
  const std::vector<LightData> lights{playerTorch(eye, {0, -0.2f, -1})};
  const SurfaceView floorView{.eye = eye, .normals = 1u << 1}, wallView{.eye = eye, .normals = 1u << 2};
  const LightSet floor = assignLights(lights, {0, 0, -1}, 1.06f, 0.25f, false, 0.35f, &floorView);
  EXPECT_EQ(floor.spots, 1);
  EXPECT_FALSE(floor.highlights);
  const LightSet wall = assignLights(lights, {0, 1.6f, -2}, 1.06f, 0.25f, false, 0.35f, &wallView);
  EXPECT_EQ(wall.spots, 1);
  EXPECT_TRUE(wall.highlights);
  EXPECT_FALSE(assignLights(lights, {0, 1.6f, -2}, 1.06f, 0.0f, false, 0.35f, &wallView).highlights) << "matte";
}
