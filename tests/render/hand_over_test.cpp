// Handing a pass's draws to the rasteriser before the frame ends: how often it
// happens, and that the picture is the one drawn in one piece.

#include <gtest/gtest.h>

#include "engine/render/gl_device.h"
#include "tests/render/gl_fixture.h"

using namespace engine;
using namespace engine::render;
using tiptoe::test::GlSceneTest;
using tiptoe::test::Pixels;

namespace {

struct HandOverCase {
  const char* name;
  int boxes;             ///< each of its own material, so each is a draw of its own
  int drawsPerHandOver;  ///< as RenderDesc::drawsPerHandOver
  int handOvers;         ///< expected in the frame
};

class HandOver : public GlSceneTest, public ::testing::WithParamInterface<HandOverCase> {
 public:
  HandOver() { renderDesc.drawsPerHandOver = GetParam().drawsPerHandOver; }

 protected:
  /// A row of boxes, partly covering each other, each of its own colour: the order in
  /// which they are shaded shows where they overlap.
  void buildRow(int boxes) {
    build([&](scene::World&) {
      camera({0, 0, 12});
      for (int i = 0; i < boxes; ++i) {
        const float t = float(i) / float(std::max(boxes - 1, 1));
        box({-4.0f + 8.0f * t, 0, -0.3f * float(i)}, flat({t, 1.0f - t, 0.5f, 1}), Vec3(1.6f));
      }
    });
  }
};

TEST_P(HandOver, EveryFewDrawsAndAtThePassEnd) {
  const HandOverCase& c = GetParam();
  buildRow(c.boxes);
  EXPECT_EQ(render->stats().drawCalls, c.boxes);
  EXPECT_EQ(render->stats().handOvers, c.handOvers);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, HandOver,
    ::testing::Values(HandOverCase{"Never", 5, 0, 0},
                      HandOverCase{"EveryTwoWithOneLeftAtTheEnd", 5, 2, 3},
                      HandOverCase{"EveryTwoWithNoneLeft", 4, 2, 2},
                      HandOverCase{"FewerThanOneBatchOnlyAtTheEnd", 3, 32, 1},
                      HandOverCase{"NothingDrawnNothingHanded", 0, 2, 0}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.name); });

class HandOverPicture : public GlSceneTest {};

// Every draw handed over on its own gives the same pixels as one hand-over at the end:
// the draws stay in order, so what is nearer still covers what is behind.
TEST_F(HandOverPicture, IsTheSameAsDrawnInOnePiece) {
  auto draw = [&](int drawsPerHandOver) {
    world.reset();
    render.reset();
    renderDesc.drawsPerHandOver = drawsPerHandOver;
    SetUp();
    build([&](scene::World&) {
      camera({0, 0, 12});
      for (int i = 0; i < 6; ++i) {
        const float t = float(i) / 5.0f;
        box({-3.0f + 6.0f * t, 0.4f * t, -0.3f * float(i)}, flat({t, 1.0f - t, 0.5f, 1}), Vec3(2.0f));
      }
    });
    EXPECT_EQ(render->stats().handOvers, drawsPerHandOver == 1 ? 6 : 0);
    return screen().data;
  };
  const std::vector<uint8_t> whole = draw(0);
  const std::vector<uint8_t> inPieces = draw(1);
  ASSERT_EQ(whole.size(), inPieces.size());
  EXPECT_TRUE(whole == inPieces);
}

class HandOverDefault : public GlSceneTest {};

// Left to itself, the renderer hands over early only on a software rasteriser; a GPU
// (a phone's tiled one above all) would pay for it in stored and reloaded tiles.
TEST_F(HandOverDefault, OnlyOnASoftwareRasteriser) {
  const detail::GlDevice* device = render->device();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->drawsPerHandOver(), device->softwareRasteriser() ? 32 : 0);
}

}  // namespace
