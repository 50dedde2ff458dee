// The real house along the playtest route, in a 1280x720 window: every so often the
// frame just drawn is drawn again with occlusion culling off and then on. The two
// pictures must be the same byte for byte, and the walls must have hidden draws on
// the way (the living room, the stairs, the bedroom, the hiding view).

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/session.h"
#include "engine/render/render.h"

#ifndef TIPTOE_ROUTES_DIR
#define TIPTOE_ROUTES_DIR "scripts/routes"
#endif

namespace {

TEST(RouteOcclusion, TheHouseLooksTheSameWithHiddenDrawsSkipped) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "tiptoe-route-occlusion-test";
  std::filesystem::remove_all(data);
  app::Options options;
  options.headless = false;
  options.scene = "TestHouse";
  options.dataDir = (data / "data").string();
  options.cacheDir = (data / "cache").string();
  options.script = TIPTOE_ROUTES_DIR "/test_house.jsonl";
  options.frameTime = 0.02f;
  options.fixedFrameTime = true;
  options.enemyStill = true;
  app::GameSession session(options);
  if (session.prepare() != app::PrepareResult::Ready) GTEST_SKIP() << "no window for the house";
  engine::render::RenderSystem& render = session.render();
  const glm::ivec2 size = render.screenSize();
  std::vector<uint8_t> all, culled;
  int views = 0, viewsWithHiddenDraws = 0, frame = 0;
  while (session.world().clock().unscaledTime() < 22.0) {
    session.frame(options.frameTime);
    if (++frame % 45 == 0) {
      render.setOcclusionCulling(false);
      render.render(session.world());
      ASSERT_TRUE(render.readPixels(0, 0, size.x, size.y, all));
      EXPECT_EQ(render.stats().drawsOccluded, 0);
      render.setOcclusionCulling(true);
      render.render(session.world());
      ASSERT_TRUE(render.readPixels(0, 0, size.x, size.y, culled));
      ASSERT_EQ(all.size(), culled.size());
      size_t differing = 0;
      for (size_t i = 0; i < all.size(); ++i) differing += all[i] != culled[i];
      EXPECT_EQ(differing, 0u) << "bytes that differ at frame " << frame;
      ++views;
      viewsWithHiddenDraws += render.stats().drawsOccluded > 0;
    }
    session.present();
  }
  EXPECT_GE(views, 20);
  EXPECT_GE(viewsWithHiddenDraws, views / 2) << "the walls hide something in most views of the house";
}

}  // namespace
