// The camera effects over a known picture: a white box on the dark background, read
// back from a real GL context. Edge pixels show the colour split; flat areas the tint.

#include <cmath>

#include "content/effect_shaders.h"
#include "engine/render/render.h"
#include "game/effects/advanced_ca.h"
#include "game/effects/vintage.h"
#include "tests/render/gl_fixture.h"

namespace tiptoe::test {
namespace {

using engine::render::Shader;
using game::AdvancedCA;
using game::ChannelPair;
using game::Vintage;

class EffectPictures : public GlSceneTest {
 protected:
  engine::scene::GameObject* eye = nullptr;
  Pixels plain;
  int left = -1, right = -1;  // first and last white pixel of the middle row
  const int row = kHeight / 2;

  void SetUp() override {
    GlSceneTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Shader::disableAllKeywords();
    content::registerEffectShaders();
    build([&](engine::scene::World&) {
      eye = &camera({0, 0, 5});
      box({0, 0, 0}, flat({1, 1, 1, 1}));
    });
    plain = screen();
    for (int x = 0; x < kWidth; ++x)
      if (near(plain.at(x, row), 255, 255, 255)) {
        if (left < 0) left = x;
        right = x;
      }
    ASSERT_GT(left, 10);
    ASSERT_LT(right, kWidth - 10);
  }
  void TearDown() override {
    Shader::disableAllKeywords();
    GlSceneTest::TearDown();
  }
  /// Every pixel of the picture as it was without effects.
  bool unchanged() const {
    const Pixels now = screen();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Rgba a = now.at(x, y), b = plain.at(x, y);
        if (!near(a, b.r, b.g, b.b, 1)) return false;
      }
    return true;
  }
};

struct SplitCase {
  ChannelPair mode;
  int dx;  ///< from the box's edge: negative outside left, `right` side positive
  bool fromLeft;
  int r, g, b;
};

TEST_F(EffectPictures, ColourSplitMovesTheChannelsApart) {
  auto& split = eye->addComponent<AdvancedCA>();
  split.amount = 3;
  // Red moves 3 pixels right; under REDBLUE blue moves 3 left, under REDGREEN green.
  const SplitCase cases[] = {
      {ChannelPair::RedBlue, 0, true, 5, 255, 255},     // inside the left edge: red comes from outside
      {ChannelPair::RedBlue, -1, true, 5, 5, 255},      // outside: blue comes from inside
      {ChannelPair::RedBlue, 1, false, 255, 5, 10},     // outside the right edge: red from inside
      {ChannelPair::RedGreen, -1, true, 5, 255, 10},    // outside the left edge: green from inside
      {ChannelPair::RedGreen, 0, false, 255, 5, 255},   // inside the right edge: green from outside
  };
  for (const SplitCase& c : cases) {
    split.mode = c.mode;
    frame();
    const int x = c.fromLeft ? left + c.dx : right + c.dx;
    const Rgba got = screen().at(x, row);
    EXPECT_TRUE(near(got, c.r, c.g, c.b, 4)) << "mode " << int(c.mode) << " x " << x << ": " << got.r << ","
                                             << got.g << "," << got.b;
  }
  EXPECT_NE(split.material(), nullptr);
}

TEST_F(EffectPictures, ColourSplitOfStrengthZeroLeavesThePictureAlone) {
  auto& split = eye->addComponent<AdvancedCA>();
  split.amount = 0;
  frame();
  frame();
  EXPECT_TRUE(unchanged());
}

TEST_F(EffectPictures, UnknownChannelPairLeavesTheKeywordsAsTheyWere) {
  auto& split = eye->addComponent<AdvancedCA>();
  split.mode = ChannelPair::RedGreen;
  frame();
  split.mode = static_cast<ChannelPair>(7);
  frame();
  EXPECT_TRUE(Shader::isKeywordEnabled("REDGREEN"));
  EXPECT_FALSE(Shader::isKeywordEnabled("REDBLUE"));
}

TEST_F(EffectPictures, VintageLeansTowardsItsColoursByTheirLevels) {
  auto& v = eye->addComponent<Vintage>();
  frame();
  frame();
  // White box and dark background, through the three mixes in turn.
  auto expect = [&](engine::Vec3 c) {
    auto mix = [](engine::Vec3 a, engine::Vec4 b, float t) { return a + (engine::Vec3(b) - a) * t; };
    c = mix(c, v.yellowColour, v.yellowLevel);
    c = mix(c, v.cyanColour, v.cyanLevel);
    c = mix(c, v.magentaColour, v.magentaLevel);
    return c * 255.0f;
  };
  const engine::Vec3 inBox = expect({1, 1, 1});
  const engine::Vec3 outside = expect(engine::Vec3(5, 5, 10) / 255.0f);
  const Pixels now = screen();
  EXPECT_TRUE(near(now.at(kWidth / 2, row), int(std::lround(inBox.x)), int(std::lround(inBox.y)), int(std::lround(inBox.z)), 2));
  EXPECT_TRUE(near(now.at(3, 3), int(std::lround(outside.x)), int(std::lround(outside.y)), int(std::lround(outside.z)), 2));
  // A full yellow level paints the picture yellow.
  v.yellowLevel = 1;
  v.cyanLevel = v.magentaLevel = 0;
  frame();
  EXPECT_TRUE(near(screen().at(3, 3), 255, 235, 4, 2));
}

TEST_F(EffectPictures, VintageAtLevelZeroLeavesThePictureAlone) {
  auto& v = eye->addComponent<Vintage>();
  v.yellowLevel = v.cyanLevel = v.magentaLevel = 0;
  frame();
  frame();
  EXPECT_TRUE(unchanged());
}

TEST_F(EffectPictures, WithoutItsShaderThePicturePassesThrough) {
  Shader::clearRegistry();
  eye->addComponent<AdvancedCA>().amount = 5;
  eye->addComponent<Vintage>().yellowLevel = 1;
  frame();
  frame();
  EXPECT_TRUE(unchanged());
  content::registerEffectShaders();
}

TEST_F(EffectPictures, DisablingDropsTheMaterialAndReenablingMakesANewOne) {
  auto& v = eye->addComponent<Vintage>();
  v.yellowLevel = 1;
  v.cyanLevel = v.magentaLevel = 0;
  frame();
  ASSERT_NE(v.material(), nullptr);
  v.setEnabled(false);
  EXPECT_EQ(v.material(), nullptr);
  frame();
  EXPECT_TRUE(unchanged());
  v.setEnabled(true);
  frame();
  EXPECT_NE(v.material(), nullptr);
  const Rgba c = screen().at(3, 3);
  EXPECT_TRUE(near(c, 255, 235, 4, 2)) << c.r << "," << c.g << "," << c.b;
}

TEST(EffectsWithoutSupport, DisableThemselvesAndLeaveThePictureAlone) {
  engine::render::RenderSystem render;  // the null renderer: no image effects
  engine::scene::World world;
  world.setService(&render);
  world.addSystem(&render);
  world.addScene("S", [](engine::scene::World& w) {
    auto& cam = w.createObject("Camera");
    cam.addComponent<engine::render::Camera>();
    cam.addComponent<AdvancedCA>();
    cam.addComponent<Vintage>();
  });
  world.loadSceneNow("S");
  world.frame(0.02f);
  auto& cam = *world.find("Camera");
  EXPECT_FALSE(cam.getComponent<AdvancedCA>()->enabled());
  EXPECT_FALSE(cam.getComponent<Vintage>()->enabled());
  EXPECT_EQ(render.stats().imageEffects, 0);
}

}  // namespace
}  // namespace tiptoe::test
