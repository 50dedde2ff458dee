// The headless renderer keeps the whole interface: components join it, effect
// behaviours can be driven without pixels, read-backs fail cleanly. Materials and the
// shader table need no GL either.

#include <gtest/gtest.h>

#include "engine/render/render.h"
#include "engine/scene/world.h"
#include "tests/support/log_capture.h"

using namespace engine;
using namespace engine::render;

namespace {

// Runs the renderer without a GL device and checks what remains observable: counters, handles,
// return values and log messages. The world tests share a small holder that joins a renderer to a
// world, load a scene, step a frame and then read the statistics or component state. An effect
// that records its calls shows that the image chain still runs when asked for. The last tests use
// materials, shaders and generated images directly, with no world at all.
class CountingEffect : public ImageEffect {
 public:
  void onRenderImage(RenderTexture& source, RenderTexture& destination) override {
    ++calls;
    lastSize = {source.width(), source.height()};
    blit(source, destination);
  }
  int calls = 0;
  glm::ivec2 lastSize{0};
};

struct NullWorld {
  // The renderer is registered both as a service and as a system before any scene loads, so it is
  // in place when components are created and is stepped by the world's frame.
  explicit NullWorld(RenderDesc desc = {}) : render(desc) {
    world.setService(&render);
    world.addSystem(&render);
  }
  // Members are destroyed in reverse order, so the world and its components go while the renderer
  // they belong to still exists.
  RenderSystem render;
  scene::World world;  // after the renderer: goes first
};

TEST(NullRenderer, DrawsNothingButKeepsCamerasAndTheirEffects) {
  // Effects are off by default without a device, as the next test shows, so this one has to ask
  // for them.
  NullWorld n({.nullImageEffects = true});
  CountingEffect* effect = nullptr;
  n.world.addScene("S", [&](scene::World& w) {
    auto& cam = w.createObject("Camera");
    cam.addComponent<Camera>(CameraDesc{.viewport = {0, 0, 0.5f, 1}});
    effect = &cam.addComponent<CountingEffect>();
    w.createObject("Box").addComponent<MeshRenderer>(
        MeshRendererDesc{.mesh = Mesh::create(makeBox()), .material = Material::create()});
  });
  // Set before the frame because the effect image is sized from it: half of 640 by all of 360
  // gives 320 x 360.
  n.render.setScreenSize({640, 360});
  n.world.loadSceneNow("S");
  n.world.frame(0.02f);
  EXPECT_TRUE(n.render.isNull());
  EXPECT_TRUE(n.render.supportsImageEffects());
  EXPECT_EQ(n.render.stats().cameras, 1);
  EXPECT_EQ(effect->calls, 1);
  EXPECT_EQ(effect->lastSize, glm::ivec2(320, 360)) << "effect images are the camera's viewport";
  // The single blit is the one the effect makes itself.
  EXPECT_EQ(n.render.stats().blits, 1);
  n.world.find("Camera")->setActive(false);
  n.world.frame(0.02f);
  EXPECT_EQ(n.render.stats().cameras, 0) << "a hidden camera leaves the renderer";
  EXPECT_EQ(effect->calls, 1);
}

TEST(NullRenderer, ReportsNoImageEffectsByDefaultAndCannotReadPixels) {
  NullWorld n;
  EXPECT_FALSE(n.render.supportsImageEffects());
  std::vector<uint8_t> pixels;
  EXPECT_FALSE(n.render.readPixels(0, 0, 4, 4, pixels));
  // Created after the pixel read, so it counts only what the screenshot logs.
  tiptoe::test::ExpectLog expect("render.screenshot");
  EXPECT_FALSE(n.render.screenshot("/tmp/never.png"));
  EXPECT_EQ(expect.count(), 1);
  EXPECT_TRUE(n.render.textMetrics().lineWidth("Hello", 16) > 0) << "the real font measures headless";
}

TEST(NullRenderer, RenderTextureHandlesAreStableAndReused) {
  NullWorld n;
  ui::TextureHandle a = n.render.createRenderTexture({.width = 128, .height = 64});
  ui::TextureHandle b = n.render.createRenderTexture({});
  ASSERT_NE(a, 0u);
  ASSERT_NE(a, b);
  ASSERT_NE(n.render.renderTexture(a), nullptr);
  EXPECT_EQ(n.render.renderTexture(a)->width(), 128);
  EXPECT_EQ(n.render.renderTexture(a)->handle(), a);
  n.render.releaseTexture(a);
  EXPECT_EQ(n.render.renderTexture(a), nullptr);
  // Zero is never handed out as a handle, so it can stand for no texture; it and an unknown number
  // give null rather than failing.
  EXPECT_EQ(n.render.renderTexture(0), nullptr);
  EXPECT_EQ(n.render.renderTexture(999), nullptr);
  // Images and render textures draw from the same handles. A handle kept after its release may
  // therefore name something else later, and the lookup has to check the kind as well as the slot.
  ui::TextureHandle c = n.render.registerTexture(Texture::create(makeChecker(8, 2, Vec4(1), Vec4(0))));
  EXPECT_EQ(c, a) << "the freed slot is reused";
  EXPECT_EQ(n.render.renderTexture(c), nullptr) << "an image is not a render texture";
}

TEST(NullRenderer, StaticRenderersAreMergedByMaterialAndLayer) {
  NullWorld n;
  auto wood = Material::create(), glass = Material::create({.transparent = true});
  std::vector<MeshRenderer*> renderers;
  n.world.addScene("S", [&](scene::World& w) {
    for (int i = 0; i < 6; ++i) {
      auto& o = w.createObject("Wall");
      o.transform().setPosition({float(i), 0, 0});
      // The walls form three groups: wood 0, 2 and 4, glass 1 and 3, and glass 5 alone on layer 3.
      // Even that lone wall is expected to count as batched.
      if (i == 5) o.setLayer(3);
      renderers.push_back(&o.addComponent<MeshRenderer>(MeshRendererDesc{
          .mesh = Mesh::create(makeBox()), .material = i % 2 ? glass : wood, .isStatic = true}));
    }
    auto& moving = w.createObject("Door");
    renderers.push_back(&moving.addComponent<MeshRenderer>(
        MeshRendererDesc{.mesh = Mesh::create(makeBox()), .material = wood}));
  });
  n.world.loadSceneNow("S");
  n.world.frame(0.02f);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(renderers[size_t(i)]->isBatched()) << i;
  EXPECT_FALSE(renderers[6]->isBatched()) << "only static renderers merge";
  // The change takes effect at once, with no frame in between.
  renderers[0]->setMaterial(glass);
  EXPECT_FALSE(renderers[0]->isBatched()) << "a new material takes it out of its batch";
}

TEST(Materials, PropertiesKeepTypeAndOrder) {
  Material m;
  m.setFloat("_YellowLevel", 0.01f);
  m.setColor("_Yellow", {1, 0.92f, 0.016f, 1});
  m.setInt("_Mode", 1);
  // Setting a name again overwrites its value in place, so the count stays at three and the first
  // entry keeps its position.
  m.setFloat("_YellowLevel", 0.5f);
  ASSERT_EQ(m.properties().size(), 3u);
  EXPECT_EQ(m.properties()[0].name, "_YellowLevel");
  EXPECT_FLOAT_EQ(m.getFloat("_YellowLevel"), 0.5f);
  EXPECT_EQ(m.getColor("_Yellow"), Vec4(1, 0.92f, 0.016f, 1));
  EXPECT_EQ(m.getInt("_Mode"), 1);
  EXPECT_FALSE(m.hasProperty("_Missing"));
  // A missing property reads as zero, so only hasProperty can tell it from one set to zero.
  EXPECT_EQ(m.getFloat("_Missing"), 0.0f);
}

TEST(Shaders, NamedShadersAndGlobalKeywords) {
  Shader::disableAllKeywords();
  const Shader& s = Shader::registerShader({.name = "Test/Keys", .fragment = "void main(){}", .keywords = {"A", "B"}});
  EXPECT_EQ(Shader::find("Test/Keys"), &s);
  EXPECT_EQ(Shader::find("Test/None"), nullptr);
  // The variant is a bit mask in the order of the shader's own keyword list: A is 1 and B is 2, so
  // B alone gives 2 and both give 3.
  EXPECT_EQ(s.variant(), 0u);
  Shader::enableKeyword("B");
  Shader::enableKeyword("B");
  EXPECT_EQ(s.variant(), 2u);
  Shader::enableKeyword("A");
  EXPECT_EQ(s.variant(), 3u);
  // Enabling is not counted: B was switched on twice, yet one disable clears it.
  Shader::disableKeyword("B");
  EXPECT_TRUE(Shader::isKeywordEnabled("A"));
  EXPECT_FALSE(Shader::isKeywordEnabled("B"));
  EXPECT_EQ(s.variant(), 1u);
  // Copied by value, because registering the name again changes the very object s refers to. Its
  // address stays the same, so materials holding the pointer remain valid, and the new revision
  // tells that the source changed.
  uint32_t revision = s.revision();
  const Shader& again = Shader::registerShader({.name = "Test/Keys", .fragment = "void main(){ }", .keywords = {"A"}});
  EXPECT_EQ(&again, &s) << "re-registering replaces the source in place";
  EXPECT_NE(s.revision(), revision);
  auto material = Material::fromShader("Test/Keys");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->shader(), &s);
  tiptoe::test::ExpectLog expect("render.no_shader");
  EXPECT_EQ(Material::fromShader("Test/None"), nullptr);
  EXPECT_EQ(expect.count(), 1);
  Shader::disableAllKeywords();
}

TEST(Textures, ProceduralPatterns) {
  Image checker = makeChecker(8, 2, {1, 0, 0, 1}, {0, 0, 1, 1});
  EXPECT_EQ(checker.at(0, 0), glm::u8vec4(255, 0, 0, 255));
  // Two cells across 8 pixels are 4 pixels each, so x = 5 is in the second cell; at (5, 5) both
  // steps cancel and the first colour returns.
  EXPECT_EQ(checker.at(5, 0), glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(checker.at(5, 5), glm::u8vec4(255, 0, 0, 255));
  Image wood = makeWoodPlanks(64, 4, {0.6f, 0.4f, 0.2f, 1}, {0.3f, 0.2f, 0.1f, 1});
  auto rowBrightness = [&](int y) {
    int sum = 0;
    for (int x = 0; x < 64; ++x) sum += wood.at(x, y).x;
    return sum;
  };
  // Four planks in 64 rows are 16 rows each, so row 16 is where the second begins and row 8 is the
  // middle of the first. Whole rows are summed so that grain in single pixels does not decide the
  // result.
  EXPECT_LT(rowBrightness(16), rowBrightness(8) * 3 / 4) << "a dark seam between planks";
  Image noise = makeNoise(32, 4, Vec4(0, 0, 0, 1), Vec4(1));
  int lo = 255, hi = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) lo = std::min<int>(lo, noise.at(x, y).x), hi = std::max<int>(hi, noise.at(x, y).x);
  EXPECT_GT(hi - lo, 60) << "noise varies";
  // Equal arguments must give equal bytes, so the pattern cannot depend on a changing seed.
  EXPECT_EQ(makeNoise(32, 4, Vec4(0), Vec4(1)).rgba, makeNoise(32, 4, Vec4(0), Vec4(1)).rgba) << "and is repeatable";
}

}  // namespace
