// Render textures (the minimap camera), image effects and the UI drawn over them.

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/log_capture.h"

#include "tests/render/gl_fixture.h"

using namespace engine;
using namespace engine::render;
using tiptoe::test::GlSceneTest;
using tiptoe::test::isBackground;
using tiptoe::test::near;
using tiptoe::test::Pixels;
using tiptoe::test::Rgba;

namespace {

// Draws small scenes through GL and reads the pixels back, first for a camera that renders into a
// texture, then for effects that rework a camera's image. The minimap tests share one house, seen
// by a player camera and by an overhead camera whose texture is read directly or shown in a UI
// rectangle. The effect tests put components on the camera that copy source to destination through
// a named shader, so each expected colour follows from the shader's arithmetic. Building a scene
// leaves a drawn picture behind; later changes show only after another frame call.
class Minimap : public GlSceneTest {
 protected:
  ui::TextureHandle map = 0;
  void buildHouse() {
    map = render->createRenderTexture({.width = 64, .height = 64});
    build([&](scene::World& w) {
      w.setLayerName(9, "Minimap");
      // The player's view: everything but the minimap's markers.
      auto& eye = camera({0, 1.7f, 8}, {.cullingMask = ~(1u << 9)});
      eye.transform().lookAt({0, 0, 0});
      // High above, looking straight down, into the render texture.
      auto& above = w.createObject("MinimapCamera");
      above.transform().setPosition({0, 110, 0});
      // Pitching by -90 degrees turns the view from -Z to -Y and the camera's up from +Y to -Z,
      // which is why -Z is at the top of the map.
      above.transform().setEulerAngles({-90, 0, 0});
      // The orthographic size is half the view's height, so the square texture spans 20 m. The
      // floor's top lies 110 m below the camera, well within the clip range.
      above.addComponent<Camera>(CameraDesc{.nearClip = 1, .farClip = 300, .orthographic = true,
                                            .orthographicSize = 10, .depth = -1, .target = map});
      box({0, -0.05f, 0}, flat({0.4f, 0.4f, 0.4f, 1}), {20, 0.1f, 20});
      // The floor's top is at y = 0 and the tile's at 0.02, so the tile wins the depth test.
      box({5, 0.01f, -5}, flat({0, 1, 0, 1}), {4, 0.02f, 4});  // the green tile, front right seen from above
      box({-5, 1, 5}, flat({1, 0, 0, 1}), Vec3(1)).setLayer(9);  // a marker only the minimap sees
    });
  }
};

TEST_F(Minimap, RenderTextureShowsTheHouseFromAbove) {
  buildHouse();
  Pixels m = target(*render->renderTexture(map));
  ASSERT_EQ(m.width, 64);
  // Orthographic 20 m across 64 pixels; +X right, -Z up on the map (top row first).
  auto mapPixel = [](float x, float z) { return glm::ivec2(int((x + 10) / 20 * 64), int((z + 10) / 20 * 64)); };
  // With x = 5 and z = -5 the tile lands at (15 / 20 * 64, 5 / 20 * 64) = (48, 16); the marker
  // lands at (16, 48) and the bare floor at (16, 16).
  glm::ivec2 tile = mapPixel(5, -5), marker = mapPixel(-5, 5), floor = mapPixel(-5, -5);
  EXPECT_TRUE(near(m.at(tile.x, tile.y), 0, 255, 0)) << "green tile at its place";
  EXPECT_TRUE(near(m.at(marker.x, marker.y), 255, 0, 0)) << "marker on the minimap's layer";
  EXPECT_TRUE(near(m.at(floor.x, floor.y), 102, 102, 102)) << "grey floor elsewhere";
  Pixels s = screen();
  // The whole screen is searched, since the marker stands within the player's scene and only bit 9
  // missing from the culling mask keeps it out.
  EXPECT_EQ(s.count(0, 0, kWidth, kHeight, [](Rgba c) { return near(c, 255, 0, 0); }), 0)
      << "the player's camera does not see the minimap marker";
}

TEST_F(Minimap, HudImageShowsTheRenderTexture) {
  buildHouse();
  ui::DrawList hud;
  // The rectangle is 64 pixels wide, like the texture, so map pixels appear at their own size, 10
  // pixels in from the top and right edges.
  hud.addRect() = ui::DrawRect{.rect = {kWidth - 74.0f, 10, 64, 64}, .texture = map};
  // The renderer is given a pointer, so the list has to outlive the frame call below.
  render->setUiLists(&hud, nullptr);
  frame();
  Pixels s = screen();
  // The tile is in the map's upper right quarter; the marker in its lower left.
  int green = s.count(kWidth - 74 + 32, 10, kWidth - 10, 10 + 32, [](Rgba c) { return near(c, 0, 255, 0, 10); });
  int red = s.count(kWidth - 74, 10 + 32, kWidth - 74 + 32, 10 + 64, [](Rgba c) { return near(c, 255, 0, 0, 10); });
  // At 3.2 pixels per metre the 4 m tile covers about 13 x 13 pixels and the 1 m marker about 3 x
  // 3, so both limits leave room for edge pixels.
  EXPECT_GT(green, 60);
  EXPECT_GT(red, 3);
}

// Image effects ---------------------------------------------------------------------

/// Copies through a material made from a named shader; `setup` sets its properties.
class TestEffect : public ImageEffect {
 public:
  using Setup = std::function<void(Material&)>;
  explicit TestEffect(std::string shader, Setup setup = {}) : m_shader(std::move(shader)), m_setup(std::move(setup)) {}
  // The material is made on the first call that finds the shader and then kept, while the setup
  // runs on each call. Asking find first avoids the error fromShader logs for an unknown name.
  // Without a material the blit gets null and copies the image unchanged.
  void onRenderImage(RenderTexture& source, RenderTexture& destination) override {
    ++calls;
    if (!m_material && Shader::find(m_shader)) m_material = Material::fromShader(m_shader);
    if (m_material && m_setup) m_setup(*m_material);
    blit(source, destination, m_material.get());
  }
  int calls = 0;

 private:
  std::string m_shader;
  Setup m_setup;
  std::shared_ptr<Material> m_material;
};

TestEffect::Setup amount(float a) {
  return [a](Material& m) { m.setFloat("_Amount", a); };
}

class ImageEffects : public GlSceneTest {
 protected:
  // Keywords are global state, so they are cleared here and again in TearDown; one left on would
  // change the variant drawn by a later test.
  void SetUp() override {
    GlSceneTest::SetUp();
    Shader::disableAllKeywords();
    // An amount of 0 keeps the colour, 1 inverts it, and values between blend the two.
    Shader::registerShader({.name = "Test/Invert",
                            .fragment = "uniform float _Amount;\n"
                                        "void main() { vec4 c = texture(_MainTex, uv);\n"
                                        "  fragColor = vec4(mix(c.rgb, 1.0 - c.rgb, _Amount), 1.0); }\n"});
    Shader::registerShader({.name = "Test/Tint",
                            .fragment = "uniform vec4 _Tint;\n"
                                        "void main() { fragColor = texture(_MainTex, uv) * _Tint; }\n"});
    // REDBLUE is tested first, so it wins if both keywords are on.
    Shader::registerShader({.name = "Test/Channels",
                            .fragment = "void main() { vec4 c = texture(_MainTex, uv);\n"
                                        "#if defined(REDBLUE)\n  fragColor = c.bgra;\n"
                                        "#elif defined(REDGREEN)\n  fragColor = c.grba;\n"
                                        "#else\n  fragColor = c;\n#endif\n}\n",
                            .keywords = {"REDBLUE", "REDGREEN"}});
  }
  void TearDown() override {
    Shader::disableAllKeywords();
    GlSceneTest::TearDown();
  }
  // Null until a scene has been built; tests add their effects to it afterwards.
  scene::GameObject* eye = nullptr;
  void buildRedBox() {
    build([&](scene::World&) {
      eye = &camera({0, 0, 5});
      box({0, 0, 0}, flat({1, 0, 0, 1}));
    });
  }
  Rgba centre() const { return screen().at(kWidth / 2, kHeight / 2); }
};

TEST_F(ImageEffects, EffectChangesTheCameraImage) {
  buildRedBox();
  ASSERT_TRUE(near(centre(), 255, 0, 0));
  auto& effect = eye->addComponent<TestEffect>("Test/Invert", amount(1));
  frame();
  // The frame drawn while building came before the effect was added, so only the explicit one
  // counts.
  EXPECT_EQ(effect.calls, 1);
  EXPECT_TRUE(near(centre(), 0, 255, 255)) << "inverted red";
  EXPECT_TRUE(near(screen().at(3, 3), 250, 250, 245)) << "inverted background";
  effect.setEnabled(false);
  frame();
  EXPECT_TRUE(near(centre(), 255, 0, 0)) << "a disabled effect leaves the image alone";
}

TEST_F(ImageEffects, EffectsRunInOrderAndPassPropertiesAsUniforms) {
  buildRedBox();
  // Tint then invert: red stays red, then turns cyan. The other order would give
  // (0, 0.5, 0).
  eye->addComponent<TestEffect>("Test/Tint", [](Material& m) { m.setColor("_Tint", {1, 0.5f, 0, 1}); });
  // Effects run in the order they were added. Swapped, the background would end as (250, 125, 0)
  // instead of (250, 252, 255).
  eye->addComponent<TestEffect>("Test/Invert", amount(1));
  frame();
  EXPECT_TRUE(near(centre(), 0, 255, 255));
  EXPECT_EQ(render->stats().imageEffects, 2);
  Pixels p = screen();
  EXPECT_TRUE(near(p.at(3, 3), 255 - 5, 255 - 3, 255)) << "background (5,5,10) tinted to (5,3,0), inverted";
}

TEST_F(ImageEffects, HalfStrengthMixesHalfway) {
  buildRedBox();
  eye->addComponent<TestEffect>("Test/Invert", amount(0.5f));
  frame();
  // Red gives 1 to 0 and the others 0 to 1, so all meet at 127.5; the wider tolerance allows for
  // rounding.
  EXPECT_TRUE(near(centre(), 128, 128, 128, 2));
}

TEST_F(ImageEffects, GlobalKeywordsSelectTheShaderVariant) {
  buildRedBox();
  eye->addComponent<TestEffect>("Test/Channels");
  frame();
  EXPECT_TRUE(near(centre(), 255, 0, 0)) << "no keyword: unchanged";
  Shader::enableKeyword("REDBLUE");
  frame();
  EXPECT_TRUE(near(centre(), 0, 0, 255)) << "red and blue swapped";
  // Has to go off before REDGREEN is tried, because the shader's first branch would still be
  // taken.
  Shader::disableKeyword("REDBLUE");
  Shader::enableKeyword("REDGREEN");
  frame();
  EXPECT_TRUE(near(centre(), 0, 255, 0)) << "red and green swapped";
}

TEST_F(ImageEffects, MissingOrBrokenShaderPassesTheImageThrough) {
  buildRedBox();
  eye->addComponent<TestEffect>("Test/NotRegistered");
  frame();
  EXPECT_TRUE(near(centre(), 255, 0, 0));
  Shader::registerShader({.name = "Test/Broken", .fragment = "void main() { this is not glsl }"});
  // Registering the broken source comes before this, so the message counted is the one from
  // drawing with it. The second frame shows that the failure is remembered.
  tiptoe::test::ExpectLog expect("render.shader_compile");
  eye->addComponent<TestEffect>("Test/Broken");
  frame();
  EXPECT_TRUE(near(centre(), 255, 0, 0));
  EXPECT_EQ(expect.count(), 1) << "compiled once, not every frame";
  frame();
  EXPECT_EQ(expect.count(), 1);
}

TEST_F(ImageEffects, EffectOnACameraWithAViewportStaysInsideIt) {
  build([&](scene::World&) {
    eye = &camera({0, 0, 5}, {.viewport = {0.5f, 0, 0.5f, 1}});
    box({0, 0, 0}, flat({1, 0, 0, 1}));
  });
  eye->addComponent<TestEffect>("Test/Invert", amount(1));
  frame();
  Pixels p = screen();
  // The viewport is the right half, so the box at its centre appears three quarters of the way
  // across. An effect spilling over the left half would turn its black to white.
  EXPECT_TRUE(near(p.at(kWidth * 3 / 4, kHeight / 2), 0, 255, 255));
  EXPECT_TRUE(near(p.at(kWidth / 4, kHeight / 2), 0, 0, 0)) << "left half never drawn (cleared to black by GL)";
}

TEST_F(ImageEffects, SupportedOnAGlDevice) { EXPECT_TRUE(render->supportsImageEffects()); }

}  // namespace
