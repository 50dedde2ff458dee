// A steady frame of walkers takes nothing from the heap: paths, steering, the 2-D
// locomotion blend, root motion, rests and new destinations, and the armed ones'
// shots.

#include "tests/showcase/showcase_fixture.h"
#include "tests/support/alloc_counter.h"

namespace tiptoe::test {
namespace {

TEST_F(ShowcaseFixture, WalkerFramesAllocateNothing) {
  ASSERT_NO_FATAL_FAILURE(load(6, [this](World& w) {
    for (int i = 0; i < 4; ++i)
      walkers.push_back(&content::buildWalker(w, palette, {.position = {float(i) * 3 - 4, 0, 6}, .runs = true}));
  }));
  // Past every walker's first path, first rest and first shot.
  seconds(20);
  const long long before = alloc::threadCount();
  int armed = 0, resting = 0, running = 0;
  for (int i = 0; i < int(20 / kFrame); ++i) {
    frame();
    for (GameObject* w : walkers) {
      resting += walkerOf(*w).resting();
      running += animatorOf(*w).clipWeight(0, "Run") > 0.5f;
    }
  }
  EXPECT_EQ(alloc::threadCount() - before, 0);
  for (GameObject* w : walkers) armed += walkerOf(*w).armed();
  EXPECT_GT(armed, 0) << "some shoot";
  EXPECT_GT(resting, 0) << "some rest and pick a new point";
  EXPECT_GT(running, 0) << "some run";
}

}  // namespace
}  // namespace tiptoe::test
