// Walking agents allocate nothing in a steady-state frame: a counting operator new
// watches the frames of the house once every agent has planned its first path.

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/nav/nav_fixture.h"
#include "tests/support/alloc_counter.h"


using namespace engine;
using namespace engine::nav;

namespace {

TEST(NavAllocation, WalkingChasingAndQueryingDoNotAllocate) {
  tiptoe::test::NavWorld w;
  const tiptoe::test::TwoFloorHouse house = tiptoe::test::makeTwoFloorHouse();
  ASSERT_TRUE(w.nav.build(tiptoe::test::houseInput(house)));
  NavAgent& walker = w.addAgent(house.groundWestRoom, {.speed = 2.0f}, "Walker");
  NavAgent& chaser = w.addAgent(house.groundEastRoom, {.speed = 3.0f, .stoppingDistance = 1.0f}, "Chaser");
  Vec3 corners[32];
  NavMeshHit hit;
  bool up = true;
  int trips = 0;
  auto frame = [&] {
    // The chaser re-targets every frame, as the enemy does with the player.
    chaser.setDestination(walker.transform().position());
    if (!walker.pathPending() && walker.remainingDistance() < 0.1f) {
      up = !up;
      ++trips;
      walker.setDestination(up ? house.upperWestRoom : house.groundWestRoom);
    }
    w.nav.samplePosition(walker.transform().position(), 2.0f, kAllAreas, hit);
    w.nav.findPath(chaser.transform().position(), house.upperEastRoom, kAllAreas, corners);
    w.world.frame(0.02f);
  };
  walker.setDestination(house.upperWestRoom);
  for (int i = 0; i < 50; ++i) frame();  // warm up
  const long long before = tiptoe::alloc::threadCount();
  for (int i = 0; i < 1000; ++i) frame();
  EXPECT_EQ(tiptoe::alloc::threadCount() - before, 0);
  EXPECT_GE(trips, 1) << "the walker should have arrived and turned round";
}

}  // namespace
