// The occlusion buffer on its own: which boxes a wall hides from a camera, which pixels
// an occluder claims and how deep, and the polygons kept from a mesh.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/occlusion.h"
#include "tests/support/alloc_counter.h"

using engine::Mat4;
using engine::Vec3;
using engine::render::Bounds;
using engine::render::makeBox;
using engine::render::MeshData;
using engine::render::detail::appendOccluderPolygons;
using engine::render::detail::OcclusionBuffer;

namespace {

constexpr float kAspect = 16.0f / 9.0f;
constexpr float kHalfFov = 30.0f * 3.14159265f / 180.0f;

/// A camera at the origin looking down -z with a 60 degree view, as the player's.
Mat4 viewProjection(Vec3 eye = Vec3(0), Vec3 target = {0, 0, -1}) {
  return glm::perspective(2 * kHalfFov, kAspect, 0.1f, 100.0f) * glm::lookAt(eye, target, Vec3(0, 1, 0));
}

/// `mesh` moved to `at` as occluder polygons.
struct Occluder {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> polygons;
  Occluder(MeshData mesh, Vec3 at) {
    MeshData placed;
    placed.append(mesh, glm::translate(Mat4(1), at));
    appendOccluderPolygons(placed, vertices, polygons);
  }
  void drawInto(OcclusionBuffer& buffer) const { buffer.addOccluder(vertices, polygons); }
};

Bounds box(Vec3 min, Vec3 max) { return {min, max}; }

// A wall 4 m wide and high, 0.2 m thick, its front face at z = -4.9.
constexpr float kWallFront = -4.9f;
constexpr float kWallHalf = 2.0f;
// The wall's side edge on the view, as the tangent of its angle from the centre.
constexpr float kEdgeTangent = kWallHalf / -kWallFront;
// One pixel of the default buffer, in the same tangent units.
const float kPixelTangent = 2.0f * std::tan(kHalfFov) * kAspect / float(OcclusionBuffer::kDefaultWidth);

struct BoxCase {
  const char* name;
  Bounds box;
  bool visible;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class BehindAWall : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BehindAWall, HidesOnlyWhatHasNoPixelLeft) {
  OcclusionBuffer buffer;
  buffer.begin(viewProjection());
  Occluder(makeBox({2 * kWallHalf, 2 * kWallHalf, 0.2f}), {0, 0, kWallFront - 0.1f}).drawInto(buffer);
  buffer.finish();
  EXPECT_EQ(buffer.boxVisible(GetParam().box), GetParam().visible);
}

// Boxes at 8 m whose right side lies a fraction of a pixel past the wall's edge, or
// two pixels inside it.
const float kFar = 8.0f;
const float kPast = (kEdgeTangent + 0.3f * kPixelTangent) * kFar;
const float kInside = (kEdgeTangent - 2.0f * kPixelTangent) * kFar;

INSTANTIATE_TEST_SUITE_P(
    Boxes, BehindAWall,
    ::testing::Values(
        BoxCase{"WhollyBehind", box({-0.5f, -0.5f, -8.5f}, {0.5f, 0.5f, -7.5f}), false},
        BoxCase{"InFront", box({-0.5f, -0.5f, -3.5f}, {0.5f, 0.5f, -2.5f}), true},
        BoxCase{"Beside", box({4, -0.5f, -8.5f}, {5, 0.5f, -7.5f}), true},
        BoxCase{"StraddlingTheEdge", box({1, -0.5f, -8.5f}, {5, 0.5f, -7.5f}), true},
        BoxCase{"PastTheEdgeByAThirdOfAPixel", box({0, 0, -kFar - 0.01f}, {kPast, 0.2f, -kFar}), true},
        BoxCase{"TwoPixelsInsideTheEdge", box({0, 0, -kFar - 0.01f}, {kInside, 0.2f, -kFar}), false},
        BoxCase{"AgainstTheBackFace", box({-0.5f, -0.5f, -6}, {0.5f, 0.5f, kWallFront - 0.2f}), false},
        BoxCase{"FlushWithTheFrontFace", box({-0.5f, -0.5f, -6}, {0.5f, 0.5f, kWallFront}), true},
        BoxCase{"PokingThroughTheWall", box({-0.5f, -0.5f, -6}, {0.5f, 0.5f, -4.5f}), true},
        BoxCase{"CrossingTheNearPlane", box({-0.5f, -0.5f, -0.3f}, {0.5f, 0.5f, 0.5f}), true},
        BoxCase{"BehindTheCamera", box({-0.5f, -0.5f, 7.5f}, {0.5f, 0.5f, 8.5f}), true},
        BoxCase{"AboveTheWallsTop", box({-0.5f, 9, -20}, {0.5f, 10, -19}), true}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST(OcclusionBuffer, AWallTurnedAwayHidesNothing) {
  // A single face whose front looks away from the camera: the rasteriser culls it.
  MeshData sheet;
  sheet.vertices = {{{-2, -2, 0}}, {{2, -2, 0}}, {{2, 2, 0}}, {{-2, 2, 0}}};
  sheet.indices = {0, 2, 1, 0, 3, 2};  // clockwise seen from +z
  OcclusionBuffer buffer;
  buffer.begin(viewProjection());
  Occluder(sheet, {0, 0, -5}).drawInto(buffer);
  buffer.finish();
  EXPECT_TRUE(buffer.boxVisible(box({-0.5f, -0.5f, -8.5f}, {0.5f, 0.5f, -7.5f})));
  for (int y = 0; y < buffer.height(); ++y)
    for (int x = 0; x < buffer.width(); ++x) ASSERT_EQ(buffer.depthAt(x, y), 0.0f) << x << "," << y;
}

TEST(OcclusionBuffer, AFloorThatReachesBehindTheCameraIsClippedAndStillHides) {
  // The floor under the player's feet runs behind the eye: only what lies beyond the
  // near plane is drawn, and it hides what is under it.
  OcclusionBuffer buffer;
  buffer.begin(viewProjection({0, 1.6f, 0}, {0, 1.0f, -2}));
  Occluder(makeBox({20, 0.2f, 40}), {0, -0.1f, 0}).drawInto(buffer);
  buffer.finish();
  EXPECT_FALSE(buffer.boxVisible(box({-0.5f, -2.5f, -6}, {0.5f, -1.5f, -5})));
  EXPECT_FALSE(buffer.boxVisible(box({-0.5f, -1, -4.5f}, {0.5f, -0.5f, -4}))) << "near the bottom of the view";
  EXPECT_TRUE(buffer.boxVisible(box({-0.5f, 0, -6}, {0.5f, 1, -5}))) << "standing on the floor";
}

TEST(OcclusionBuffer, ACameraInsideABoxSeesPastIt) {
  // From inside, every face of the box turns away: nothing is hidden by it, and a wall
  // beyond still hides what is behind that.
  OcclusionBuffer buffer;
  buffer.begin(viewProjection());
  Occluder(makeBox(Vec3(2)), Vec3(0)).drawInto(buffer);
  buffer.finish();
  EXPECT_TRUE(buffer.boxVisible(box({-0.5f, -0.5f, -8.5f}, {0.5f, 0.5f, -7.5f})));

  buffer.begin(viewProjection());
  Occluder(makeBox(Vec3(2)), Vec3(0)).drawInto(buffer);
  Occluder(makeBox({4, 4, 0.2f}), {0, 0, -5}).drawInto(buffer);
  buffer.finish();
  EXPECT_FALSE(buffer.boxVisible(box({-0.5f, -0.5f, -8.5f}, {0.5f, 0.5f, -7.5f})));
}

// With the identity as the camera's matrix, clip space is world space: a 16 x 8 buffer
// spans x and y from -1 to 1, so one pixel is 1/8 wide and 1/4 high, and 1/w is 1.
TEST(OcclusionBuffer, ClaimsOnlyThePixelsAnOccluderCoversWholly) {
  struct Edge {
    float right;       ///< the quad's right edge, in pixels from the left
    int lastCovered;   ///< the last column it claims
  };
  // An edge on a pixel's border leaves that pixel open too: rounding may put it a hair
  // inside.
  for (Edge e : {Edge{5.5f, 4}, Edge{5.0f, 3}, Edge{5.02f, 4}, Edge{5.999f, 4}, Edge{6.0f, 4}, Edge{6.05f, 5}}) {
    OcclusionBuffer buffer(16, 8);
    buffer.begin(Mat4(1));
    const float x = e.right / 8.0f - 1.0f;
    MeshData quad;
    quad.vertices = {{{-2, -2, 0}}, {{x, -2, 0}}, {{x, 2, 0}}, {{-2, 2, 0}}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    Occluder(quad, Vec3(0)).drawInto(buffer);
    for (int y = 0; y < 8; ++y)
      for (int column = 0; column < 16; ++column) {
        const bool covered = column <= e.lastCovered;
        EXPECT_EQ(buffer.depthAt(column, y) > 0.0f, covered) << "edge at " << e.right << ", pixel " << column << "," << y;
        if (covered) {
          EXPECT_NEAR(buffer.depthAt(column, y), 1.0f, 1e-3f);
        }
      }
  }
}

TEST(OcclusionBuffer, KeepsNoDepthNearerThanTheOccluderAnywhereInThePixel) {
  // A floor seen at a slant: its depth changes across each pixel. What is kept must be
  // at most the farthest depth over the pixel, checked at its corners (1/w is linear
  // across the screen, so the corners bound it).
  const Mat4 vp = viewProjection({0, 1.6f, 0}, {0, 0.8f, -3});
  OcclusionBuffer buffer;
  buffer.begin(vp);
  Occluder(makeBox({20, 0.2f, 40}), {0, -0.1f, -15}).drawInto(buffer);
  const Mat4 inverse = glm::inverse(vp);
  int checked = 0;
  for (int y = 0; y < buffer.height(); ++y)
    for (int x = 0; x < buffer.width(); ++x) {
      const float kept = buffer.depthAt(x, y);
      if (kept == 0.0f) continue;
      for (int corner = 0; corner < 4; ++corner) {
        // The eye ray through the corner, to the floor's top at y = 0.
        const float nx = float(x + (corner & 1)) / float(buffer.width()) * 2 - 1;
        const float ny = float(y + (corner >> 1)) / float(buffer.height()) * 2 - 1;
        const engine::Vec4 nearPoint = inverse * engine::Vec4(nx, ny, -1, 1), farPoint = inverse * engine::Vec4(nx, ny, 1, 1);
        const Vec3 a = Vec3(nearPoint) / nearPoint.w, b = Vec3(farPoint) / farPoint.w;
        const float t = a.y / (a.y - b.y);
        ASSERT_GT(t, 0.0f);
        const Vec3 hit = a + (b - a) * t;
        const float invW = 1.0f / (vp * engine::Vec4(hit, 1)).w;
        EXPECT_LE(kept, invW) << "pixel " << x << "," << y;
      }
      ++checked;
    }
  EXPECT_GT(checked, buffer.width() * buffer.height() / 3) << "the floor fills the lower part of the view";
}

TEST(OcclusionBuffer, AFrameOfDrawingAndTestingAllocatesNothing) {
  OcclusionBuffer buffer;
  const Occluder wall(makeBox({4, 4, 0.2f}), {0, 0, -5});
  const Occluder floor(makeBox({20, 0.2f, 40}), {0, -1.7f, 0});  // clipped at the near plane
  buffer.begin(viewProjection());
  const long long before = tiptoe::alloc::count();
  for (int frame = 0; frame < 3; ++frame) {
    buffer.begin(viewProjection());
    wall.drawInto(buffer);
    floor.drawInto(buffer);
    buffer.finish();
    EXPECT_FALSE(buffer.boxVisible(box({-0.5f, -0.5f, -8.5f}, {0.5f, 0.5f, -7.5f})));
  }
  EXPECT_EQ(tiptoe::alloc::count() - before, 0);
}

TEST(OccluderPolygons, ABoxBecomesSixQuadsOnEightCorners) {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> polygons;
  appendOccluderPolygons(makeBox(Vec3(1)), vertices, polygons);
  EXPECT_EQ(vertices.size(), 8u);
  ASSERT_EQ(polygons.size(), 6 * OcclusionBuffer::kPolygonSize);
  for (size_t p = 0; p < polygons.size(); p += 4) EXPECT_NE(polygons[p + 3], OcclusionBuffer::kNoVertex);
}

TEST(OccluderPolygons, TrianglesOfAFoldOrAConcaveOutlineStayTriangles) {
  // Two triangles sharing an edge but not a plane, and two flat ones whose joined
  // outline would be concave (an arrowhead): neither pair may become one quad.
  MeshData fold;
  fold.vertices = {{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}, {{1, 1, 1}}};
  fold.indices = {0, 1, 2, 2, 1, 3};
  MeshData arrow;
  arrow.vertices = {{{0, 0, 0}}, {{2, 1, 0}}, {{0, 2, 0}}, {{0.5f, 1, 0}}};
  arrow.indices = {0, 1, 3, 3, 1, 2};
  for (const MeshData* mesh : {&fold, &arrow}) {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> polygons;
    appendOccluderPolygons(*mesh, vertices, polygons);
    ASSERT_EQ(polygons.size(), 2 * OcclusionBuffer::kPolygonSize);
    EXPECT_EQ(polygons[3], OcclusionBuffer::kNoVertex);
    EXPECT_EQ(polygons[7], OcclusionBuffer::kNoVertex);
  }
}

}  // namespace
