// The shared night scene with its HUD, written as a PNG. Set TIPTOE_SCENE_PNG to keep
// the picture somewhere (for a person to look at); otherwise it goes to a temp file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/render/gl_fixture.h"
#include "tests/render/test_scene.h"

using namespace engine;
using namespace engine::render;
using tiptoe::test::GlSceneTest;
using tiptoe::test::Pixels;
using tiptoe::test::Rgba;
using tiptoe::test::buildTestHud;
using tiptoe::test::buildTestScene;

namespace {

class Screenshot : public GlSceneTest {
 protected:
  glm::ivec2 windowSize() const override { return {1280, 720}; }
};

TEST_F(Screenshot, NightSceneWithHudIsWrittenAsPng) {
  ui::TextureHandle map = render->createRenderTexture({.width = 200, .height = 200});
  ui::DrawList hud;
  render->setUiLists(&hud, nullptr);
  render->environment() = Environment{};
  build([&](scene::World& w) { buildTestScene(w, {.boxes = 24, .staticBoxes = true, .minimap = map}); });
  glm::ivec2 s = window->drawableSize();
  buildTestHud(hud, Vec2(s), map, 10);
  frame();

  const char* env = std::getenv("TIPTOE_SCENE_PNG");
  std::filesystem::path path = env && *env ? std::filesystem::path(env)
                                           : std::filesystem::temp_directory_path() / "tiptoe-render-test-scene.png";
  ASSERT_TRUE(render->screenshot(path.string()));
  std::ifstream in(path, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_GT(std::filesystem::file_size(path), 1000u);

  // A dim room that still reads: neither black nor washed out, with lit and dark parts.
  Pixels p = screen();
  long sum = 0;
  int bright = 0, dark = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      Rgba c = p.at(x, y);
      int l = (c.r * 3 + c.g * 6 + c.b) / 10;
      sum += l;
      bright += l > 80;
      dark += l < 25;
    }
  double mean = double(sum) / double(p.width * p.height);
  EXPECT_GT(mean, 20);
  EXPECT_LT(mean, 140);
  EXPECT_GT(bright, p.width * p.height / 50);
  EXPECT_GT(dark, p.width * p.height / 50);
}

}  // namespace
