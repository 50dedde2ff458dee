/*
 * Checks navigation meshes directly, without a world or agents: first the queries for paths, clear
 * lines and nearest points, then the building of a mesh from triangles. The query tests share one
 * mesh of a two-floor house, built before their suite starts and only read by them. The building
 * tests make their own small inputs, many from a flat floor with one thing spoiled. A refused
 * build must log its reason and leave the mesh empty, even if it held a good one before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/nav/nav.h"
#include "tests/nav/two_floor_house.h"
#include "tests/support/log_capture.h"

using namespace engine;
using namespace engine::nav;
using tiptoe::test::ExpectLog;
using tiptoe::test::TwoFloorHouse;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The mesh is built once for a suite and not for each test. `SamplePosition` derives from this
// class and forms a suite of its own, so googletest runs the static set-up and tear-down for it
// again. Tests must leave the shared objects unchanged, or the outcome would depend on their
// order.
class HouseMesh : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_house = new TwoFloorHouse(tiptoe::test::makeTwoFloorHouse());
    s_mesh = new NavMesh();
    ASSERT_TRUE(s_mesh->build(tiptoe::test::houseInput(*s_house)));
  }
  static void TearDownTestSuite() {
    delete s_mesh;
    delete s_house;
  }
  static TwoFloorHouse* s_house;
  static NavMesh* s_mesh;
};
TwoFloorHouse* HouseMesh::s_house = nullptr;
NavMesh* HouseMesh::s_mesh = nullptr;

TEST_F(HouseMesh, PathFromTheGroundFloorClimbsTheStairsToTheRoomAbove) {
  const TwoFloorHouse& h = *s_house;
  Vec3 corners[64];
  NavPathResult path = s_mesh->findPath(h.groundWestRoom, h.upperWestRoom, kAllAreas, corners);
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  // A route through two doorways and up a staircase cannot be a straight line, so besides its two
  // ends there must be corners in between.
  ASSERT_GE(path.cornerCount, 4);
  EXPECT_NEAR(corners[0].y, 0.0f, 0.1f);
  EXPECT_NEAR(corners[path.cornerCount - 1].y, TwoFloorHouse::kUpperFloor, 0.1f);
  // The rooms lie one above the other; the way round is through both doorways and up
  // the staircase in the east room.
  EXPECT_GT(path.length, 2.0f * (TwoFloorHouse::kStairMinX - h.groundWestRoom.x));
  bool climbed = false;
  for (int i = 0; i < path.cornerCount; ++i) climbed |= corners[i].x > TwoFloorHouse::kStairMinX;
  EXPECT_TRUE(climbed) << "a corner should lie on the staircase";
}

TEST_F(HouseMesh, PathLengthCountsEveryCornerWhateverTheSpanHolds) {
  const TwoFloorHouse& h = *s_house;
  Vec3 many[64];
  Vec3 one[1];
  NavPathResult full = s_mesh->findPath(h.groundWestRoom, h.upperWestRoom, kAllAreas, many);
  // A span for one corner cuts the list but not the measure: `cornerCount` is what was written,
  // while `length` is that of the whole route. Summing the corners yourself would come out short
  // when the span is too small.
  NavPathResult clipped = s_mesh->findPath(h.groundWestRoom, h.upperWestRoom, kAllAreas, one);
  EXPECT_EQ(clipped.cornerCount, 1);
  EXPECT_FLOAT_EQ(clipped.length, full.length);
}

TEST_F(HouseMesh, WallsBlockAClearPathAndTheDoorwayDoesNot) {
  const TwoFloorHouse& h = *s_house;
  // The middle of the doorway in z, so that the line from x = 3 to x = 7 runs through the opening
  // well away from its sides.
  const float doorZ = 0.5f * (TwoFloorHouse::kDoorMinZ + TwoFloorHouse::kDoorMaxZ);
  EXPECT_FALSE(s_mesh->hasClearPath(h.groundWestRoom, h.groundEastRoom, kAllAreas));
  EXPECT_TRUE(s_mesh->hasClearPath({3.0f, 0.0f, doorZ}, {7.0f, 0.0f, doorZ}, kAllAreas));
}

// --- nearest point within a distance --------------------------------------------------

struct SampleCase {
  const char* name;
  Vec3 point;
  float maxDistance;
  bool found;
  float expectedY;  // height of the point found
};

class SamplePosition : public HouseMesh, public testing::WithParamInterface<SampleCase> {};

// The point (2, 0.5, 6) is about 0.5 m above the floor, so a limit of 1.0 finds it and 0.4 does
// not. From (-2, 0, 6) the mesh starts at x = 0.3, which is 2.3 m away: 3.0 reaches it, 2.0 does
// not. From a height of 1.5 the floor is missed even with a limit of 2.0, as the search goes no
// more than one metre up or down.
TEST_P(SamplePosition, FindsTheNearestPointWithinTheDistanceAndNotBeyond) {
  const SampleCase& c = GetParam();
  NavMeshHit hit;
  const bool found = s_mesh->samplePosition(c.point, c.maxDistance, kAllAreas, hit);
  ASSERT_EQ(found, c.found);
  EXPECT_EQ(hit.hit, c.found);
  if (!found) {
    // A miss leaves an infinite distance, so a caller comparing distances will not mistake it for
    // a near hit.
    EXPECT_TRUE(std::isinf(hit.distance));
    return;
  }
  EXPECT_NEAR(hit.position.y, c.expectedY, 0.1f);
  EXPECT_LE(hit.distance, c.maxDistance);
  // The distance is the straight line in three dimensions from the point asked about, height
  // included.
  EXPECT_NEAR(hit.distance, glm::length(hit.position - c.point), 1e-4f);
  EXPECT_EQ(hit.mask, areaBit(kWalkableArea));
}

// The west walls' inner face is x = 0; the mesh keeps 0.3 m (three cells) from it.
INSTANTIATE_TEST_SUITE_P(
    House, SamplePosition,
    testing::Values(SampleCase{"AboveGroundFloor", {2, 0.5f, 6}, 1.0f, true, 0.0f},
                    SampleCase{"AboveGroundFloorButFartherThanAllowed", {2, 0.5f, 6}, 0.4f, false, 0},
                    SampleCase{"AboveUpperFloorFindsTheUpperFloor", {2, 3.5f, 6}, 1.0f, true, 3.06f},
                    SampleCase{"ChestHighFindsItsOwnFloorNotTheOneAbove", {2, 0.9f, 6}, 3.0f, true, 0.0f},
                    SampleCase{"HeightSearchIsCappedAtOneMetre", {2, 1.5f, 6}, 2.0f, false, 0},
                    SampleCase{"OutsideTheHouseWithinReach", {-2, 0, 6}, 3.0f, true, 0.0f},
                    SampleCase{"OutsideTheHouseOutOfReach", {-2, 0, 6}, 2.0f, false, 0},
                    // The rounded mesh corner near (0.4, 0.4) lies inside the search box of
                    // 2.6 but about 2.69 away.
                    SampleCase{"PastTheCornerInTheBoxButFartherThanTheDistance", {-1.5f, 0, -1.5f}, 2.6f, false, 0},
                    SampleCase{"PastTheCornerWithinTheDistance", {-1.5f, 0, -1.5f}, 2.8f, true, 0.0f},
                    SampleCase{"InsideTheDividingWall", {5, 0, 6}, 0.6f, true, 0.0f},
                    SampleCase{"OnTheStairs", {9.4f, 1.0f, 2.0f + 5.5f * 0.28f}, 0.5f, true, 1.08f}),
    [](const testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });

TEST_F(HouseMesh, SampleRespectsTheAreaMask) {
  NavMeshHit hit;
  // Same point and reach as the next line; only the mask differs, so the floor's area is what
  // rules it out.
  EXPECT_FALSE(s_mesh->samplePosition({2, 0.2f, 6}, 1.0f, areaBit(3), hit));
  EXPECT_TRUE(s_mesh->samplePosition({2, 0.2f, 6}, 1.0f, areaBit(kWalkableArea), hit));
}

TEST_F(HouseMesh, NonFiniteQueriesAreRefusedWithALogLine) {
  ExpectLog expect("nav.nan");
  NavMeshHit hit;
  Vec3 corners[4];
  EXPECT_FALSE(s_mesh->samplePosition({kNaN, 0, 0}, 1.0f, kAllAreas, hit));
  EXPECT_FALSE(s_mesh->samplePosition({2, 0, 6}, kNaN, kAllAreas, hit));
  EXPECT_EQ(s_mesh->findPath({2, 0, 6}, {kNaN, 0, 0}, kAllAreas, corners).status, NavPathStatus::Invalid);
  EXPECT_FALSE(s_mesh->hasClearPath({kNaN, 0, 0}, {2, 0, 6}, kAllAreas));
  // Each of the four refused queries logs its own line; they are not merged into one.
  EXPECT_EQ(expect.count(), 4);
}

// --- building -------------------------------------------------------------------------

TEST(NavMeshBuild, DoorwayAreaCanBeLeftOutByTheMask) {
  // Two rooms joined by a doorway whose floor carries area 3.
  NavMeshBuildInput input = tiptoe::test::floorInput(12.0f);
  // The two walls cover z from -6 to -1 and from 1 to 6, which leaves a gap 2 m wide between the
  // rooms.
  input.appendBox({0, 1.5f, -3.5f}, {0.1f, 1.5f, 2.5f}, Quat(1, 0, 0, 0), kNotWalkableArea);
  input.appendBox({0, 1.5f, 3.5f}, {0.1f, 1.5f, 2.5f}, Quat(1, 0, 0, 0), kNotWalkableArea);
  // A thin slab over the gap, with its top at y = 0.01, gives the doorway's floor area 3 across x
  // from -0.6 to 0.6. A path without that area in its mask can only go as far as the doorway,
  // hence the partial result.
  input.appendBox({0, 0.0f, 0.0f}, {0.6f, 0.01f, 1.0f}, Quat(1, 0, 0, 0), 3);
  NavMesh mesh;
  ASSERT_TRUE(mesh.build(input));
  Vec3 corners[16];
  EXPECT_EQ(mesh.findPath({-3, 0, 0}, {3, 0, 0}, kAllAreas, corners).status, NavPathStatus::Complete);
  EXPECT_EQ(mesh.findPath({-3, 0, 0}, {3, 0, 0}, areaBit(kWalkableArea), corners).status, NavPathStatus::Partial);
}

TEST(NavMeshBuild, BoxTrianglesFaceOutwardAlsoWhenMirrored) {
  // Mirroring one axis reverses the winding of a triangle and would turn its face inward unless
  // the indices are swapped to match. The rotation checks that nothing depends on the box being
  // aligned with the axes.
  for (const Mat4& m : {Mat4(1), glm::scale(Mat4(1), Vec3(-1, 1, 1)),
                        glm::rotate(Mat4(1), 0.7f, glm::normalize(Vec3(1, 2, 3)))}) {
    NavMeshBuildInput input;
    input.appendBox(m, Vec3(0), Vec3(1, 2, 3));
    ASSERT_EQ(input.triangleCount(), 12);
    ASSERT_EQ(input.areas.size(), 12u);
    for (int t = 0; t < 12; ++t) {
      const Vec3 a = input.vertices[size_t(input.indices[size_t(3 * t)])];
      const Vec3 b = input.vertices[size_t(input.indices[size_t(3 * t + 1)])];
      const Vec3 c = input.vertices[size_t(input.indices[size_t(3 * t + 2)])];
      const Vec3 centre = Vec3(m * Vec4(0, 0, 0, 1));
      // The cross product is the triangle's normal and the second vector leads from the box's
      // centre to the triangle's middle. Their dot product is positive exactly when the face
      // points away from the centre.
      EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre), 0.0f) << "triangle " << t;
    }
  }
}

TEST(NavMeshBuild, MeshIndicesOutsideTheirOwnVerticesAreRejected) {
  NavMeshBuildInput input = tiptoe::test::floorInput(4.0f);
  const Vec3 verts[3] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  const int indices[3] = {0, 1, 3};  // 3 would reach the floor box's vertices
  input.appendMesh(verts, indices);
  ExpectLog expect("nav.bad_input");
  NavMesh mesh;
  // The append itself reports nothing here; the bad index shows when building, and the whole input
  // is then refused, the good floor with it.
  EXPECT_FALSE(mesh.build(input));
  EXPECT_EQ(expect.count(), 1);
}

struct BadBuildCase {
  const char* name;
  NavMeshBuildInput input;
  NavMeshSettings settings;
  const char* logId;
};

class BadBuild : public testing::TestWithParam<BadBuildCase> {};

TEST_P(BadBuild, LogsAndLeavesTheMeshEmpty) {
  const BadBuildCase& c = GetParam();
  NavMesh mesh;
  // Starts from a working mesh, so the failed build has something to clear and the checks below do
  // not pass just because the mesh was empty from the start.
  ASSERT_TRUE(mesh.build(tiptoe::test::floorInput(4.0f)));
  const uint32_t version = mesh.version();
  ExpectLog expect(c.logId);
  EXPECT_FALSE(mesh.build(c.input, c.settings));
  EXPECT_GE(expect.count(), 1);
  EXPECT_FALSE(mesh.valid());
  EXPECT_NE(mesh.version(), version) << "holders of old polygon references must notice";
  NavMeshHit hit;
  EXPECT_FALSE(mesh.samplePosition({0, 0, 0}, 1.0f, kAllAreas, hit));
}

// The areas are cleared because their number would no longer fit the new triangles, and a mismatch
// is itself refused. The case is then about the indices alone.
NavMeshBuildInput withIndices(std::vector<int> indices) {
  NavMeshBuildInput in = tiptoe::test::floorInput(4.0f);
  in.indices = std::move(indices);
  in.areas.clear();
  return in;
}
NavMeshBuildInput withVertex(Vec3 v) {
  NavMeshBuildInput in = tiptoe::test::floorInput(4.0f);
  in.vertices[0] = v;
  return in;
}
// The floor is one box of 12 triangles, so the default count fits and 13 is one too many. Areas
// count from 0, which makes `kMaxAreas` the first value out of range.
NavMeshBuildInput withArea(uint8_t area, size_t areaCount = 12) {
  NavMeshBuildInput in = tiptoe::test::floorInput(4.0f);
  in.areas.resize(areaCount, kWalkableArea);
  in.areas[0] = area;
  return in;
}
// Has valid triangles but none to walk on, so it gets past the input checks and fails later, with
// an empty mesh and not an empty input.
NavMeshBuildInput wallsOnly() {
  NavMeshBuildInput in;
  in.appendBox({0, 1.5f, 0}, {2, 1.5f, 0.1f}, Quat(1, 0, 0, 0), kNotWalkableArea);
  return in;
}

// The part triangle has four indices, which is not a multiple of three. A floor of 0.5 m
// disappears once 0.3 m is taken off at each edge. The stray vertex at 1e6 is finite and so not
// bad input, but it stretches the bounds until the mesh would be too large.
INSTANTIATE_TEST_SUITE_P(
    Input, BadBuild,
    testing::Values(BadBuildCase{"Empty", {}, {}, "nav.empty_input"},
                    BadBuildCase{"PartTriangle", withIndices({0, 1, 2, 0}), {}, "nav.bad_input"},
                    BadBuildCase{"IndexOutOfRange", withIndices({0, 1, 99}), {}, "nav.bad_input"},
                    BadBuildCase{"NegativeIndex", withIndices({0, -1, 2}), {}, "nav.bad_input"},
                    BadBuildCase{"NaNVertex", withVertex({kNaN, 0, 0}), {}, "nav.bad_input"},
                    BadBuildCase{"InfiniteVertex", withVertex({0, INFINITY, 0}), {}, "nav.bad_input"},
                    BadBuildCase{"AreaOutOfRange", withArea(kMaxAreas), {}, "nav.bad_input"},
                    BadBuildCase{"AreasDoNotMatchTriangles", withArea(kWalkableArea, 13), {}, "nav.bad_input"},
                    BadBuildCase{"ZeroCellSize", tiptoe::test::floorInput(4.0f), {.cellSize = 0}, "nav.bad_settings"},
                    BadBuildCase{"NaNRadius", tiptoe::test::floorInput(4.0f), {.agentRadius = kNaN},
                                 "nav.bad_settings"},
                    BadBuildCase{"NothingWalkable", wallsOnly(), {}, "nav.empty_mesh"},
                    BadBuildCase{"AgentWiderThanTheFloor", tiptoe::test::floorInput(0.5f), {}, "nav.empty_mesh"},
                    BadBuildCase{"StrayVertexFarAway", withVertex({1e6f, 0, 0}), {}, "nav.too_large"}),
    [](const testing::TestParamInfo<BadBuildCase>& info) { return std::string(info.param.name); });

}  // namespace
