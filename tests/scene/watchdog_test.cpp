// The frame watchdog names the stage a slow frame spent its time in, and reports a
// stage stuck past the stall limit while it is still stuck. The sleeps below only ever
// err long on a busy machine, which the checks allow.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/scene/scene.h"
#include "tests/support/log_capture.h"

namespace {

using namespace engine::scene;
using namespace std::chrono_literals;

// Drives the watchdog with a component that blocks the thread running the frame for a chosen real
// time, in either the update or the late step. Each test loads one scene holding it, sets a sleep,
// runs frames, then reads the watchdog's counters and the captured log lines. The 0.02 passed to
// frame() is simulated time; the slowness comes from the real time slept.
class Sleeper : public Behaviour {
 public:
  std::chrono::milliseconds inUpdate{0}, inLate{0};
  void update() override { std::this_thread::sleep_for(inUpdate); }
  void lateUpdate() override { std::this_thread::sleep_for(inLate); }
};

std::vector<std::string> lines(const char* id) {
  std::vector<std::string> out;
  for (const auto& l : tiptoe::test::capturedLog())
    if (l.id == id) out.push_back(l.message);
  return out;
}

// The builder lambda fills the pointer while loadSceneNow runs, so it must not be dereferenced
// before that call. The returned reference lasts only as long as the loaded scene's object.
Sleeper& buildSleeper(World& world) {
  world.watchdog().setEnabled(true);
  Sleeper* sleeper = nullptr;
  world.addScene("S", [&](World& w) { sleeper = &w.createObject("Sleeper").addComponent<Sleeper>(); });
  world.loadSceneNow("S");
  return *sleeper;
}

TEST(FrameWatchdog, ASlowFrameIsLoggedWithTheStageItSpentItsTimeIn) {
  World world;
  Sleeper& sleeper = buildSleeper(world);
  world.frame(0.02f);
  sleeper.inUpdate = 30ms;
  world.frame(0.02f);
  // At least one, not exactly one: a busy machine can make the first frame slow too, though it
  // asks for no sleep.
  ASSERT_GE(world.watchdog().slowFrames(), 1u);
  auto slow = lines("frame.slow");
  ASSERT_FALSE(slow.empty());
  EXPECT_NE(slow.back().find("most of it in update"), std::string::npos) << slow.back();
}

TEST(FrameWatchdog, SlowFramesInABurstShareALineThatCountsThem) {
  World world(1);
  Sleeper& sleeper = buildSleeper(world);
  sleeper.inLate = 20ms;
  // Four sleeps of 20 ms take about 80 ms, well within the one second that a line covers.
  for (int i = 0; i < 4; ++i) world.frame(0.02f);
  sleeper.inLate = 0ms;
  EXPECT_EQ(world.watchdog().slowFrames(), 4u);
  EXPECT_EQ(lines("frame.slow").size(), 1u) << "at most one line a second";
}

TEST(FrameWatchdog, IsSilentUntilTurnedOn) {
  World world;
  Sleeper* sleeper = nullptr;
  // The scene is built by hand here because buildSleeper would turn the watchdog on.
  world.addScene("S", [&](World& w) { sleeper = &w.createObject("Sleeper").addComponent<Sleeper>(); });
  world.loadSceneNow("S");
  sleeper->inUpdate = 20ms;
  world.frame(0.02f);
  EXPECT_EQ(world.watchdog().slowFrames(), 0u);
  EXPECT_TRUE(lines("frame.slow").empty());
}

TEST(FrameWatchdog, AStallIsReportedWhileItLastsWithItsStage) {
  World world;
  Sleeper& sleeper = buildSleeper(world);
  world.watchdog().startStallWatch();
  sleeper.inLate = 900ms;
  world.frame(0.02f);
  world.watchdog().stopStallWatch();
  EXPECT_EQ(world.watchdog().stalls(), 1u) << "one stall, reported once";
  auto stalls = lines("frame.stall");
  ASSERT_EQ(stalls.size(), 1u);
  EXPECT_NE(stalls[0].find("stuck in late step"), std::string::npos) << stalls[0];
}

}  // namespace
