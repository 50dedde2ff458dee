// Shader variants built ahead of their first draw (kept from an earlier run): a level's
// first frame then builds none, and what it draws is what a variant built in the middle
// of the frame draws.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/render/gl_fixture.h"

using namespace engine;
using namespace engine::render;
using tiptoe::test::GlSceneTest;
using tiptoe::test::isBackground;
using tiptoe::test::near;
using tiptoe::test::Pixels;
using tiptoe::test::Rgba;

namespace {

class VariantsAhead : public GlSceneTest {
 protected:
  /// A room with several kinds of material, lamps and a torch, so its first frame
  /// needs several light counts of the lit shader.
  void buildRoom() {
    world->addScene("Room", [this](scene::World& w) {
      camera({0, 1, 7});
      auto checker = Texture::create(makeChecker(64, 8, {1, 1, 1, 1}, {0.3f, 0.2f, 0.1f, 1}));
      // The last look's checker is worked out in the shader: a variant of its own.
      const MaterialDesc looks[] = {{.baseColor = {0.8f, 0.5f, 0.3f, 1}},
                                    {.baseColor = {0.7f, 0.7f, 0.7f, 1}, .specular = 0.8f},
                                    {.texture = checker, .uvMode = UvMode::World, .specular = 0.3f},
                                    {.baseColor = {0.9f, 0.1f, 0.6f, 1}, .unlit = true},
                                    {.texture = checker, .uvMode = UvMode::World, .checkerCells = 8}};
      for (int i = 0; i < 5; ++i) {
        box({-4.0f + 2.0f * float(i), 0, 0}, Material::create(looks[i]), Vec3(1.2f));
        // Each box nearer one more lamp than the last: another light count each.
        for (int l = 0; l <= i; ++l) {
          auto& lamp = w.createObject("Lamp");
          lamp.transform().setPosition({-4.0f + 2.0f * float(i) + 0.3f * float(l), 0.8f, 0.9f});
          lamp.addComponent<Light>(LightDesc{.type = LightType::Point, .intensity = 0.5f, .range = 1.5f});
        }
      }
      auto& torch = w.createObject("Torch");
      torch.transform().setPosition({1, 1, 4});
      torch.addComponent<Light>(LightDesc{.type = LightType::Spot, .color = {0.4f, 0.6f, 1}, .intensity = 2,
                                          .range = 40, .spotAngle = 30, .innerSpotAngle = 15});
      w.createObject("Moon").addComponent<Light>(LightDesc{.type = LightType::Directional, .intensity = 0.3f});
    });
    world->loadSceneNow("Room");
  }

  /// A fresh renderer on the same window, as the next run of the game has.
  void newRenderer() {
    world.reset();
    render.reset();
    auto backend = window->api() == engine::platform::GraphicsApi::OpenGLES3 ? RenderBackend::OpenGLES3
                                                                             : RenderBackend::OpenGL33Core;
    render = std::make_unique<RenderSystem>(RenderDesc{.backend = backend});
    ASSERT_FALSE(render->isNull());
    render->setScreenSize(window->drawableSize());
    render->environment().ambient = Vec3(0.1f);
    world = std::make_unique<scene::World>();
    world->setService(render.get());
    world->addSystem(render.get());
  }
};

TEST_F(VariantsAhead, TheFirstFrameBuildsNoneAndDrawsTheSamePixels) {
  newRenderer();
  const std::vector<uint32_t> atStart = render->shaderVariants();
  buildRoom();
  frame();
  const int builtWhileDrawing = render->stats().shaderVariantsBuilt;
  ASSERT_GE(builtWhileDrawing, 3) << "the room needs variants of its own, or the test proves nothing";
  const Pixels builtInTheFrame = screen();
  const std::vector<uint32_t> kept = render->shaderVariants();
  ASSERT_EQ(kept.size(), atStart.size() + size_t(builtWhileDrawing));

  newRenderer();
  render->prepareShaderVariants(kept);
  EXPECT_EQ(render->pendingShaderVariants(), kept.size());
  buildRoom();
  frame();
  EXPECT_EQ(render->stats().shaderVariantsBuilt, 0) << "every variant the first frame needs was built before it";
  EXPECT_EQ(render->pendingShaderVariants(), 0u);
  const Pixels builtAhead = screen();
  EXPECT_TRUE(builtAhead.data == builtInTheFrame.data) << "a variant built ahead draws what one built late draws";
}

TEST_F(VariantsAhead, AreBuiltOneAtATimeBetweenFramesWhileNoCameraDraws) {
  newRenderer();
  buildRoom();
  frame();
  const std::vector<uint32_t> kept = render->shaderVariants();
  ASSERT_GE(kept.size(), 3u);

  newRenderer();
  const size_t atStart = render->shaderVariants().size();
  // A key from another build, and one kept twice: skipped, never drawn with.
  std::vector<uint32_t> queue = {0xFFFFFFFFu};
  queue.insert(queue.end(), kept.begin(), kept.end());
  queue.push_back(kept.back());
  render->prepareShaderVariants(queue);
  // A frame with no camera (the splash) leaves the queue to the time between frames.
  world->addScene("Splash", [](scene::World&) {});
  world->loadSceneNow("Splash");
  frame();
  EXPECT_EQ(render->pendingShaderVariants(), queue.size());
  size_t built = 0;
  while (render->buildPendingShaderVariant()) {
    ++built;
    EXPECT_EQ(render->shaderVariants().size(), atStart + built) << "one a call";
  }
  EXPECT_EQ(render->pendingShaderVariants(), 0u);
  // The renderer's first variant (built when it starts) was kept too.
  EXPECT_EQ(built, kept.size() - atStart);
  EXPECT_EQ(render->shaderVariants(), kept);
}

// What a scene drew with: every variant used since the mark taken when it was loaded,
// built in an earlier scene or not, and none that only the earlier scene used.
TEST_F(VariantsAhead, AreTheOnesDrawnWithSinceTheSceneWasLoaded) {
  newRenderer();
  buildRoom();
  frame();
  std::vector<uint32_t> room = render->shaderVariantsUsedSince(0);
  ASSERT_GE(room.size(), 3u);

  uint64_t mark = render->shaderVariantsMark();
  world->addScene("Plain", [this](scene::World& w) {
    camera({0, 0, 5});
    box({0, 0, 0}, Material::create({.baseColor = {0.8f, 0.5f, 0.3f, 1}}));
    w.createObject("Moon").addComponent<Light>(LightDesc{.type = LightType::Directional, .intensity = 0.3f});
  });
  world->loadSceneNow("Plain");
  frame();
  EXPECT_EQ(render->shaderVariantsUsedSince(mark).size(), 1u) << "one box: its variant, none of the room's";

  mark = render->shaderVariantsMark();
  world->loadSceneNow("Room");
  frame();
  EXPECT_EQ(render->stats().shaderVariantsBuilt, 0) << "all built when the room was first shown";
  std::vector<uint32_t> again = render->shaderVariantsUsedSince(mark);
  std::sort(room.begin(), room.end());
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, room) << "the room again: the same variants, though none was built for it this time";
}

// A lit material without a texture draws with the textured programs and a white texel:
// beside a white-textured twin lit the same way it takes no program of its own and
// shows the same colour, built after an earlier frame let the shader compiler go.
TEST_F(VariantsAhead, APlainMaterialSharesTheTexturedProgramAndKeepsItsColour) {
  newRenderer();
  buildRoom();
  frame();  // programs built, and the compiler let go at the end of the frame
  const uint64_t mark = render->shaderVariantsMark();
  world->addScene("Twins", [this](scene::World& w) {
    camera({0, 0, 6});
    constexpr Vec4 kColour{0.8f, 0.5f, 0.3f, 1};
    auto white = Texture::create(makeChecker(4, 1, Vec4(1), Vec4(1)));
    box({-1.5f, 0, 0}, Material::create({.baseColor = kColour}));
    box({1.5f, 0, 0}, Material::create({.baseColor = kColour, .texture = white, .uvMode = UvMode::World}));
    // One lamp halfway between them: the picture is its own mirror image.
    auto& lamp = w.createObject("Lamp");
    lamp.transform().setPosition({0, 0, 1.5f});
    lamp.addComponent<Light>(LightDesc{.type = LightType::Point, .intensity = 1.5f, .range = 4});
  });
  world->loadSceneNow("Twins");
  frame();
  EXPECT_GE(render->stats().shaderVariantsBuilt, 1) << "the twins' light count is not the room's";
  EXPECT_EQ(render->shaderVariantsUsedSince(mark).size(), 1u) << "plain and textured twins share one program";

  const Pixels p = screen();
  const int y = p.height / 2;
  int left = -1, right = -1;  // the left box's run of pixels along the middle row
  for (int x = 0; x < p.width / 2; ++x) {
    if (isBackground(p.at(x, y))) continue;
    if (left < 0) left = x;
    right = x;
  }
  ASSERT_GT(right - left, 20) << "the plain box is in view";
  for (int x = (left + right) / 2 - 4; x <= (left + right) / 2 + 4; ++x) {
    const Rgba plain = p.at(x, y), textured = p.at(p.width - 1 - x, y);
    EXPECT_GT(plain.r, 40) << "lit by the lamp at x " << x;
    EXPECT_TRUE(near(plain, textured.r, textured.g, textured.b, 1))
        << "x " << x << ": plain " << int(plain.r) << "," << int(plain.g) << "," << int(plain.b) << " textured "
        << int(textured.r) << "," << int(textured.g) << "," << int(textured.b);
  }
}

}  // namespace
