// A steady frame of the enemy takes nothing from the heap: a chase with its rays, a
// path to the player every frame, the run animation, the voice starting again, and a
// new chase started when the last one runs out.

#include "tests/characters/enemy_fixture.h"
#include "tests/support/alloc_counter.h"

namespace tiptoe::test {
namespace {

using EnemyAllocation = EnemyFixture;

TEST_F(EnemyAllocation, ChaseFramesAndANewChaseAllocateNothing) {
  load();
  player->levelWon = true;  // chased for ever, never caught
  placePlayer(0, 12);
  // Past the first restart of the chase and the level's own first-time work (the
  // start hint going, the world's first freed slot).
  frames(900);
  ASSERT_TRUE(baby->isChasing);
  world.trace().keepInMemory(false);  // the test's own record of the trace grows a string
  const long long before = alloc::threadCount();
  // 16 s: the second chase runs out and the third starts at once.
  int chaseEnds = 0;
  for (int i = 0; i < 800; ++i) {
    frame();
    if (!baby->isChasing) ++chaseEnds;
  }
  EXPECT_EQ(alloc::threadCount() - before, 0);
  EXPECT_EQ(chaseEnds, 1);
  EXPECT_TRUE(baby->isChasing);
}

}  // namespace
}  // namespace tiptoe::test
