// A camera without fog (the minimap) draws with the same shader variants as the cameras
// with fog, only with no fog to apply: what it shows must be exactly what a scene
// without any fog shows, whichever camera made the variant first.

#include <gtest/gtest.h>

#include "tests/render/gl_fixture.h"

using namespace engine;
using namespace engine::render;
using tiptoe::test::GlSceneTest;
using tiptoe::test::Pixels;

namespace {

struct Look {
  const char* name;
  MaterialDesc material;
};
void PrintTo(const Look& look, std::ostream* os) { *os << look.name; }

class FogFreePass : public GlSceneTest, public ::testing::WithParamInterface<Look> {
 protected:
  /// The look's boxes, near and far, lit by a lamp, a torch and the moon. `fogCamera`
  /// adds a camera with fog drawn before the one read back, into an image of its own (on
  /// the screen the read-back camera, which clears all of it, would hide it and it would
  /// not draw), so the variants are first built for a fogged pass in that frame;
  /// `cameraFog` is the read-back camera's own flag.
  Pixels draw(bool sceneFog, bool cameraFog, bool fogCamera) {
    const std::string name = "Picture" + std::to_string(m_pictures++);
    if (fogCamera && !m_fogImage) m_fogImage = render->createRenderTexture({.width = kWidth, .height = kHeight});
    world->addScene(name, [&](scene::World& w) {
      if (fogCamera) camera({0, 1, 7}, CameraDesc{.depth = -1, .target = m_fogImage});
      camera({0, 0, 6}, CameraDesc{.depth = 0, .fog = cameraFog});
      auto look = Material::create(GetParam().material);
      box({-1.5f, 0, 0}, look, Vec3(1.2f));
      box({1.5f, 0.5f, -25}, look, Vec3(6));
      auto& lamp = w.createObject("Lamp");
      lamp.transform().setPosition({-1.5f, 0.5f, 1.5f});
      lamp.addComponent<Light>(LightDesc{.type = LightType::Point, .color = {1, 0.8f, 0.6f}, .intensity = 2, .range = 4});
      auto& torch = w.createObject("Torch");
      torch.transform().setPosition({1.5f, 0.5f, 4});
      torch.addComponent<Light>(LightDesc{.type = LightType::Spot, .color = {0.4f, 0.6f, 1}, .intensity = 2,
                                          .range = 40, .spotAngle = 30, .innerSpotAngle = 15});
      w.createObject("Moon").addComponent<Light>(LightDesc{.type = LightType::Directional, .intensity = 0.3f});
    });
    world->loadSceneNow(name);
    // Thick green fog from 1 m on: any of it left in a fog-free picture shows.
    render->environment().fog = sceneFog;
    render->environment().fogColor = {0, 1, 0};
    render->environment().fogStart = 1;
    render->environment().fogEnd = 3;
    frame();
    return screen();
  }

 private:
  int m_pictures = 0;
  ui::TextureHandle m_fogImage = 0;
};

TEST_P(FogFreePass, ShowsExactlyTheSceneWithoutFog) {
  const Pixels noFog = draw(/*sceneFog=*/false, /*cameraFog=*/true, /*fogCamera=*/false);
  const Pixels fogFreeCamera = draw(/*sceneFog=*/true, /*cameraFog=*/false, /*fogCamera=*/false);
  const Pixels afterAFoggedPass = draw(/*sceneFog=*/true, /*cameraFog=*/false, /*fogCamera=*/true);
  const Pixels fogged = draw(/*sceneFog=*/true, /*cameraFog=*/true, /*fogCamera=*/false);
  ASSERT_EQ(noFog.data.size(), fogFreeCamera.data.size());
  EXPECT_TRUE(noFog.data == fogFreeCamera.data) << "a camera without fog shows the scene as if it had none";
  EXPECT_TRUE(noFog.data == afterAFoggedPass.data) << "the same when a fogged camera drew first that frame";
  EXPECT_FALSE(noFog.data == fogged.data) << "the fog itself shows (or the test proves nothing)";
}

INSTANTIATE_TEST_SUITE_P(Looks, FogFreePass,
                         ::testing::Values(Look{"Plain", {.baseColor = {0.8f, 0.5f, 0.3f, 1}}},
                                           Look{"Shiny", {.baseColor = {0.7f, 0.7f, 0.7f, 1}, .specular = 0.8f}},
                                           Look{"Glowing", {.baseColor = {0.2f, 0.2f, 0.2f, 1},
                                                            .emissive = {0.3f, 0.1f, 0.05f}}},
                                           Look{"Textured", {.texture = Texture::create(makeChecker(
                                                                 64, 8, {1, 1, 1, 1}, {0.3f, 0.2f, 0.1f, 1})),
                                                             .uvMode = UvMode::World,
                                                             .specular = 0.3f}},
                                           Look{"Unlit", {.baseColor = {0.9f, 0.1f, 0.6f, 1}, .unlit = true}}),
                         [](const ::testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

}  // namespace
