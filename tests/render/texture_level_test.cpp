// Which image of a texture a draw samples: the smooth full image wherever the texture
// may be enlarged, else the mip level whose texels come closest to one pixel.

#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/texture_level.h"

using namespace engine;
using namespace engine::render;
using namespace engine::render::detail;

namespace {

struct LevelCase {
  const char* name;
  float texelsPerMetre, nearest, distance, pixelsPerUnit;
  int levels;
  int expect;
};

class Level : public ::testing::TestWithParam<LevelCase> {};

TEST_P(Level, PicksTheImage) {
  const LevelCase& c = GetParam();
  EXPECT_EQ(textureLevel(c.texelsPerMetre, c.nearest, c.distance, c.pixelsPerUnit, c.levels), c.expect);
}

// 128 texels a metre seen by a camera where a metre at one metre covers 640 pixels:
// a texel is a pixel at 5 m.
INSTANTIATE_TEST_SUITE_P(
    Cases, Level,
    ::testing::Values(LevelCase{"EnlargedAtItsNearestPoint", 128, 4, 6, 640, 9, kSmoothLevel},
                      LevelCase{"CameraInsideIt", 128, -1, 0.5f, 640, 9, kSmoothLevel},
                      LevelCase{"ATexelAPixel", 128, 5, 5, 640, 9, 0},
                      LevelCase{"TwoTexelsAPixel", 128, 9, 10, 640, 9, 1},
                      LevelCase{"FourTexelsAPixel", 128, 19, 20, 640, 9, 2},
                      LevelCase{"RoundsToTheNearerLevel", 128, 13, 14, 640, 9, 1},  // 2.8 texels: level 1.49
                      LevelCase{"NoSmallerImageThanTheLast", 128, 500, 500, 640, 4, 3},
                      // An orthographic camera: distances of one, its pixels per metre.
                      LevelCase{"MinimapEightTexelsAPixel", 128, 1, 1, 16, 9, 3},
                      LevelCase{"NoTexture", 0, 10, 10, 640, 9, kSmoothLevel},
                      LevelCase{"NoPixels", 128, 10, 10, 0, 9, kSmoothLevel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Level, MipLevelsOfATexture) {
  EXPECT_EQ(mipLevels(1, 1), 1);
  EXPECT_EQ(mipLevels(256, 256), 9);
  EXPECT_EQ(mipLevels(64, 256), 9);
  EXPECT_EQ(mipLevels(100, 3), 7);
}

TEST(Level, UvPerMetreOfMeshes) {
  // A box maps 0..1 across each face: a 2 m box has half a uv unit per metre.
  EXPECT_NEAR(Mesh(makeBox(Vec3(2))).uvPerMetre(), 0.5f, 1e-4f);
  EXPECT_NEAR(Mesh(makePlane({4, 4})).uvPerMetre(), 0.25f, 1e-4f);
  EXPECT_EQ(Mesh(MeshData{}).uvPerMetre(), 0.0f);
}

}  // namespace
