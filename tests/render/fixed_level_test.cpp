// Draw state the rasteriser compiles shaders by is kept alike where the pixels allow:
// a texture drawn from its full image alone pins a level of detail just above zero,
// with the other fixed levels. The pixels must stay what they were.

#include <gtest/gtest.h>

#include "engine/render/texture_level.h"
#include "tests/render/gl_fixture.h"

using namespace engine;
using namespace engine::render;
using tiptoe::test::GlSceneTest;
using tiptoe::test::Pixels;
using tiptoe::test::Rgba;

namespace {

class FixedLevel : public GlSceneTest {};

// One-texel squares of black and white, 64 texels a metre, on a cube 4.35 m away
// (its face 3.85 m): about 1.2 texels a pixel, drawn from the full image. Each pixel is one texel, black or white;
// the next level's texels would all be grey.
TEST_F(FixedLevel, TheFullImageAloneShowsItsOwnTexels) {
  ASSERT_EQ(detail::textureLevel(64.0f, 4.35f - 0.87f, 4.35f, 208.0f, 7), 0) << "the case the scene below is meant to be";
  build([&](scene::World&) {
    camera({0, 0, 4.35f});
    box({0, 0, 0},
        Material::create(
            {.texture = Texture::create(makeChecker(64, 64, {0, 0, 0, 1}, {1, 1, 1, 1})), .unlit = true}),
        Vec3(1));
  });
  Pixels p = screen();
  const int x0 = kWidth / 2 - 15, y0 = kHeight / 2 - 15, x1 = kWidth / 2 + 15, y1 = kHeight / 2 + 15;
  const int black = p.count(x0, y0, x1, y1, [](Rgba c) { return c.r < 20; });
  const int white = p.count(x0, y0, x1, y1, [](Rgba c) { return c.r > 235; });
  EXPECT_EQ(black + white, 30 * 30) << "no blended or coarser texels; the centre is "
                                    << p.at(kWidth / 2, kHeight / 2).r;
  EXPECT_GT(black, 300);
  EXPECT_GT(white, 300);
}

}  // namespace
