// The nearest-polygon search answers exactly what Detour's findNearestPoly answers
// (the polygon and the point on it, to the last bit), though it measures only the
// polygons that could be nearest: on open floor, on the stairs, between the two
// floors stacked over the west rooms, beside the walls, off the mesh, and on the
// polygons' own corners, where neighbours tie and the first in Detour's order wins.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/nav/nav.h"
#include "engine/nav/nav_detour.h"
#include "tests/nav/two_floor_house.h"

using namespace engine;
using namespace engine::nav;

namespace {

struct Answer {
  dtPolyRef ref = 0;
  Vec3 point{-99.0f};
};

Answer detours(const detail::DetourMesh& dm, Vec3 p, Vec3 half, const dtQueryFilter& filter) {
  Answer a;
  if (dtStatusFailed(dm.query->findNearestPoly(&p.x, &half.x, &filter, &a.ref, &a.point.x))) a.ref = 0;
  if (!a.ref) a.point = Vec3(-99.0f);
  return a;
}

Answer ours(const detail::DetourMesh& dm, Vec3 p, Vec3 half, const dtQueryFilter& filter) {
  Answer a;
  a.ref = detail::findNearest(dm, p, half, filter, a.point);
  if (!a.ref) a.point = Vec3(-99.0f);
  return a;
}

bool sameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class NearestPolygon : public testing::Test {
 protected:
  void SetUp() override {
    house = tiptoe::test::makeTwoFloorHouse();
    ASSERT_TRUE(mesh.build(tiptoe::test::houseInput(house)));
    ASSERT_FALSE(mesh.detour()->polyBounds.empty());
  }

  /// Compares both answers at every point for every box; @return how many points had a polygon.
  int compare(const std::vector<Vec3>& points) {
    const detail::DetourMesh& dm = *mesh.detour();
    const dtQueryFilter filter = detail::makeFilter(kAllAreas);
    int found = 0;
    for (Vec3 half : {Vec3(1, 2, 1), Vec3(1, 0.75f, 1), Vec3(0.3f), Vec3(3, 4, 3)}) {
      for (Vec3 p : points) {
        const Answer want = detours(dm, p, half, filter);
        const Answer got = ours(dm, p, half, filter);
        found += want.ref != 0;
        EXPECT_EQ(got.ref, want.ref) << "at (" << p.x << ", " << p.y << ", " << p.z << "), box " << half.x << "x" << half.y;
        EXPECT_TRUE(sameBits(got.point, want.point))
            << "at (" << p.x << ", " << p.y << ", " << p.z << "): (" << got.point.x << ", " << got.point.y << ", "
            << got.point.z << ") against (" << want.point.x << ", " << want.point.y << ", " << want.point.z << ")";
      }
    }
    return found;
  }

  tiptoe::test::TwoFloorHouse house;
  NavMesh mesh;
};

TEST_F(NearestPolygon, AnswersAsDetourDoesAllOverTheHouse) {
  // Heights around both floors and their climb height, the stairs' middle, the ceiling
  // of the ground floor and below and above the whole house.
  std::vector<Vec3> points;
  for (float y : {-0.6f, 0.0f, 0.39f, 0.41f, 0.9f, 1.6f, 2.2f, 2.7f, 3.06f, 3.5f, 3.97f, 4.6f})
    for (float x = -1.3f; x < 11.5f; x += 0.37f)
      for (float z = -1.1f; z < 9.5f; z += 0.41f) points.push_back({x, y, z});
  const int found = compare(points);
  EXPECT_GT(found, int(points.size()));  // most points of the four boxes find a polygon
}

TEST_F(NearestPolygon, PolygonCornersTieAsDetourBreaksTheTie) {
  // A corner is as near to every polygon that shares it: Detour keeps the first.
  const dtNavMesh& nav = *mesh.detour()->mesh;
  const dtMeshTile* tile = nav.getTile(0);
  ASSERT_NE(tile->header, nullptr);
  std::vector<Vec3> points;
  for (int i = 0; i < tile->header->vertCount; ++i) {
    const Vec3 v(tile->verts[i * 3], tile->verts[i * 3 + 1], tile->verts[i * 3 + 2]);
    for (float dy : {0.0f, 0.4f, 0.9f, -0.3f}) points.push_back(v + Vec3(0, dy, 0));
  }
  ASSERT_GT(points.size(), 40u);
  compare(points);
}

TEST_F(NearestPolygon, FindsNothingWhereDetourFindsNothing) {
  const detail::DetourMesh& dm = *mesh.detour();
  const dtQueryFilter filter = detail::makeFilter(kAllAreas);
  Vec3 nearest(7.0f);
  EXPECT_EQ(detail::findNearest(dm, {40, 0, 40}, {1, 2, 1}, filter, nearest), 0u);
  EXPECT_EQ(nearest, Vec3(7.0f));  // left as it was
  // A filter that lets no area through.
  EXPECT_EQ(detail::findNearest(dm, house.groundWestRoom, {1, 2, 1}, detail::makeFilter(0), nearest), 0u);
  EXPECT_EQ(nearest, Vec3(7.0f));
}

}  // namespace
