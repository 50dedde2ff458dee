// The remaining distance is the length measured when the last navigation step ended,
// whenever it is read: also after game code changed what a new measure would see (a
// target slid along its polygon, the simulated position nudged, the mesh built
// again). Each case runs two equal worlds: one reads the distance right after the
// step (what it is then), the other only after the change; both must read the same.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/nav/nav_fixture.h"

using namespace engine;
using namespace engine::nav;

namespace {

struct ChangeCase {
  const char* name;
  std::function<void(tiptoe::test::NavWorld& w, NavAgent& agent)> change;
};

class RemainingDistance : public testing::TestWithParam<ChangeCase> {
 protected:
  NavAgent& walking(tiptoe::test::NavWorld& w) {
    EXPECT_TRUE(w.nav.build(tiptoe::test::floorInput(20.0f)));
    NavAgent& agent = w.addAgent({-6, 0, -6}, {.speed = 2.0f});
    agent.setDestination({6, 0, 5});
    w.run(0.5f);
    return agent;
  }
};

TEST_P(RemainingDistance, ReadsTheStepsOwnMeasureAfterAChange) {
  tiptoe::test::NavWorld early, late;
  NavAgent& a = walking(early);
  NavAgent& b = walking(late);
  const float atStepEnd = a.remainingDistance();
  ASSERT_GT(atStepEnd, 5.0f);
  GetParam().change(early, a);
  GetParam().change(late, b);
  EXPECT_EQ(b.remainingDistance(), a.remainingDistance());
  EXPECT_EQ(b.remainingDistance(), atStepEnd);
  // And the next step measures afresh in both.
  early.world.frame(0.02f);
  late.world.frame(0.02f);
  EXPECT_EQ(b.remainingDistance(), a.remainingDistance());
  EXPECT_NE(b.remainingDistance(), atStepEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemainingDistance,
    testing::Values(
        ChangeCase{"TargetSlidOnItsPolygon", [](tiptoe::test::NavWorld&, NavAgent& a) { a.setDestination({6.3f, 0, 5.2f}); }},
        ChangeCase{"SimulatedPositionNudged", [](tiptoe::test::NavWorld&, NavAgent& a) {
                     a.setNextPosition(a.nextPosition() + Vec3(0.4f, 0, 0.4f));
                   }},
        ChangeCase{"MeshBuiltAgain",
                   [](tiptoe::test::NavWorld& w, NavAgent&) { ASSERT_TRUE(w.nav.build(tiptoe::test::floorInput(20.0f))); }}),
    [](const testing::TestParamInfo<ChangeCase>& i) { return std::string(i.param.name); });

}  // namespace
