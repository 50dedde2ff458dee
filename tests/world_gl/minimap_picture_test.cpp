// The minimap as the player sees it in the test house: upstairs, with the enemy in the
// living room below. The map's
// image shows the blue "below" arrow where the enemy stands and no orange one; the
// player's own view shows neither.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "content/scenes.h"
#include "engine/platform/window.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "game/characters/baby_control.h"
#include "game/characters/minimap_script.h"
#include "game/ui/change_control_script.h"
#include "tests/support/engine_parts.h"

namespace {

using engine::Vec3;
using engine::scene::GameObject;
using engine::scene::World;

struct Rgb {
  int r, g, b;
};

class MinimapPicture : public ::testing::Test, protected tiptoe::test::EngineParts {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;

  std::unique_ptr<engine::platform::Window> window;
  std::unique_ptr<engine::render::RenderSystem> render;
  std::unique_ptr<World> world;

  void SetUp() override {
    const char* wanted = std::getenv("TIPTOE_VIDEO_DRIVER");
    if (wanted && *wanted) setenv("SDL_VIDEODRIVER", wanted, 1);
    auto opened = engine::platform::Window::open({.title = "minimap", .width = kWidth, .height = kHeight, .vsync = false});
    if (!opened) GTEST_SKIP() << "no GL context: " << opened.error;
    window = std::move(opened.window);
    auto backend = window->api() == engine::platform::GraphicsApi::OpenGLES3 ? engine::render::RenderBackend::OpenGLES3
                                                                             : engine::render::RenderBackend::OpenGL33Core;
    render = std::make_unique<engine::render::RenderSystem>(engine::render::RenderDesc{.backend = backend});
    render->setScreenSize(window->drawableSize());
    input.setScreenSize({float(kWidth), float(kHeight)});
    game::ChangeControlScript::controlType = 0;
    game::MinimapScript::playerFloor = 1;
    world = std::make_unique<World>();
    attach(*world, {.inputStage = false, .render = render.get()});
    ui.setTextMetrics(&render->textMetrics());
    render->setUiLists(&ui.drawList(), &ui.overlay().drawList());
    content::registerScenes(*world);
  }
  void TearDown() override {
    world.reset();
    render.reset();
    window.reset();
  }
  void frame() {
    world->frame(0.02f);
    input.newFrame();
  }
  static int count(const std::vector<uint8_t>& rgba, Rgb c, int tolerance) {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
      n += std::abs(rgba[i] - c.r) <= tolerance && std::abs(rgba[i + 1] - c.g) <= tolerance &&
           std::abs(rgba[i + 2] - c.b) <= tolerance;
    return n;
  }
};

TEST_F(MinimapPicture, UpstairsTheMapShowsTheBelowArrowWhereTheEnemyStandsDownstairs) {
  ASSERT_TRUE(world->loadSceneNow("TestHouse"));
  // The house's own enemy, taken downstairs to the living room and left standing there:
  // no roam points, and sight too short to find the player.
  GameObject* enemy = world->findWithTag("Enemy");
  ASSERT_NE(enemy, nullptr);
  auto& floors = *enemy->getComponent<game::BabyControl>();
  floors.roamPoints.clear();
  floors.sightRange = 0.01f;
  ASSERT_TRUE(enemy->getComponent<engine::nav::NavAgent>()->warp({4.0f, 0, 9.0f}));
  struct {
    engine::scene::ObjectRef above, below;
  } markers{floors.aboveMarker, floors.belowMarker};

  // The player on the upstairs landing of the playroom, a few metres from the enemy's spot.
  GameObject* player = world->find("Player");
  ASSERT_NE(player, nullptr);
  player->transform().setPosition({6.5f, 2.88f + 0.92f, 7.5f});
  for (int i = 0; i < 30; ++i) frame();
  ASSERT_EQ(game::MinimapScript::playerFloor, 2);
  ASSERT_EQ(floors.floorIndex, 1);
  ASSERT_TRUE(markers.below->activeSelf());
  ASSERT_FALSE(markers.above->activeSelf());

  const engine::render::Camera* map = world->find("MinimapCamera")->getComponent<engine::render::Camera>();
  const engine::render::RenderTexture* image = render->renderTexture(map->desc().target);
  ASSERT_NE(image, nullptr);
  std::vector<uint8_t> mapPixels;
  image->readPixels(mapPixels);
  // Unlit arrows: their colours come out as they are (0.35, 0.75, 1) and (1, 0.55, 0.15).
  const Rgb blue{89, 191, 255}, orange{255, 140, 38};
  EXPECT_GT(count(mapPixels, blue, 6), 150) << "the below arrow on the map";
  EXPECT_EQ(count(mapPixels, orange, 6), 0);

  std::vector<uint8_t> screen;
  render->readPixels(0, 0, kWidth, kHeight, screen);
  // Outside the map's corner (top left, 300 canvas units of 1080), no arrow colour.
  std::vector<uint8_t> outside;
  const int corner = int(kHeight * 520.0 / 1080.0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (x > corner || y > corner)
        for (int k = 0; k < 4; ++k) outside.push_back(screen[(size_t(y) * kWidth + size_t(x)) * 4 + size_t(k)]);
  EXPECT_EQ(count(outside, blue, 6), 0) << "the player's view never shows the markers";
  EXPECT_GT(count(screen, blue, 12), 100) << "the map in the corner shows it";
  if (const char* dir = std::getenv("TIPTOE_SCREENSHOT_DIR"); dir && *dir) {
    EXPECT_TRUE(render->screenshot(std::string(dir) + "/minimap_below.png"));
  }
}

}  // namespace
