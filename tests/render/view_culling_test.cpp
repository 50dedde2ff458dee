// Which static pieces an orthographic camera sees, from the ways their faces turn.

#include <gtest/gtest.h>

#include "engine/render/view_culling.h"

using namespace engine;
using engine::render::detail::kAnyNormal;
using engine::render::detail::orthographicViewSees;

namespace {

// One bit for each axis direction, so a piece's faces are joined with |: a wall with both x sides
// is 1 | 8 = 9.
constexpr uint8_t kPosX = 1, kPosY = 2, kPosZ = 4, kNegX = 8, kNegY = 16, kNegZ = 32;

// The name becomes part of the test's own name, so it has to be unique in the list and made of
// letters, digits or underscores.
struct Case {
  const char* name;
  uint8_t normals;
  Vec3 forward;
  bool seen;
};

class OrthographicView : public ::testing::TestWithParam<Case> {};

// Directions are normalized here, so a case can write any length but zero. Tilting toward x by
// 0.01 leaves an x part of about 0.01, enough to see x faces; tilting toward z leaves them exactly
// edge-on.
TEST_P(OrthographicView, SeesOnlyFacesNotEdgeOn) {
  const Case& c = GetParam();
  EXPECT_EQ(orthographicViewSees(c.normals, glm::normalize(c.forward)), c.seen);
}

const Vec3 kDown{0, -1, 0};

INSTANTIATE_TEST_SUITE_P(
    Pieces, OrthographicView,
    ::testing::Values(
        Case{"FloorFromAbove", kPosY, kDown, true},
        Case{"WallSidesFromAbove", kPosX | kNegX, kDown, false},
        Case{"WallAllFourSidesFromAbove", kPosX | kNegX | kPosZ | kNegZ, kDown, false},
        Case{"WallSidesWithItsTopFromAbove", kPosX | kNegX | kPosY, kDown, true},
        // Turned away is still counted as seen: it does not rely on the winding.
        Case{"CeilingFromAbove", kNegY, kDown, true},
        Case{"SlantedFacesFromAbove", kAnyNormal, kDown, true},
        Case{"WallSidesFromASlightlyTiltedView", kPosX | kNegX, Vec3(0.01f, -1, 0), true},
        Case{"WallSidesFromAViewTiltedTheOtherWay", kPosX | kNegX, Vec3(0, -1, 0.01f), false},
        Case{"FloorFromTheSide", kPosY, Vec3(0, 0, -1), false},
        Case{"NoFacesAtAll", 0, kDown, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
