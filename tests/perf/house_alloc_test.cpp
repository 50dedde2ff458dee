// A steady frame of the test house allocates nothing, counting malloc, calloc and
// realloc (Bullet, Recast, SDL) as well as operator new: the player walks a circle
// through the rooms, bumping into walls and furniture, with the HUD, doors, triggers,
// head bob and footsteps all running.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/session.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(HouseAllocations, NoneInASteadyWalkingFrame) {
  // A folder of this run's own: the same test running elsewhere on the machine at the
  // same time writes its own preferences. Removed after the session has ended.
  const tiptoe::test::TempDir dir{"house-alloc"};
  app::Options options;
  options.headless = true;
  options.scene = "TestHouse";
  options.enemyStill = true;  // a catch would end the walk; the enemy's own frame has its benchmark
  options.dataDir = dir.file("data");
  app::GameSession session(options);
  ASSERT_EQ(session.prepare(), app::PrepareResult::Ready);
  // A busy machine makes slow frames, and their log lines are not the frame's own work.
  session.world().watchdog().setEnabled(false);
  engine::input::Input& input = session.input();
  auto frame = [&] {
    input.standard().setAxis("Vertical", 1.0f);
    input.touchPad().setAxis("Horizontal1", 8.0f);
    session.frame(0.02f);
  };
  // One whole circle first: every list, pool and free list meets its working size.
  for (int i = 0; i < 1500; ++i) frame();
  // The first-run settings written at the start are saved by now, so no save of them
  // finishes inside the counted frames.
  ASSERT_TRUE(session.prefs().flush());
  const engine::Vec3 before = session.world().find("Player")->transform().position();
  const long long count = tiptoe::alloc::threadCount();
  for (int i = 0; i < 1500; ++i) frame();
  EXPECT_EQ(tiptoe::alloc::threadCount() - count, 0);
  // The walk went on while counting: the player moved.
  EXPECT_GT(glm::length(session.world().find("Player")->transform().position() - before), 0.5f);
}

}  // namespace
