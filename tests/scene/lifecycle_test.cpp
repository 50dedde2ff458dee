/*
 * Builds small worlds, steps them by hand with chosen frame times and compares the exact list of
 * hooks that ran. A scene is registered as a lambda, built by loadSceneNow and then driven by
 * frame(dt), while a Recorder on an object writes each hook into the test's log. The log is
 * cleared between phases, so an assertion sees only the hooks of its own phase. Other tests follow
 * references instead, to see when an object is really gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scene/recorder.h"

using namespace engine::scene;
using tiptoe::test::Log;
using tiptoe::test::Recorder;
using testing::ElementsAre;

namespace {

// A behaviour that, when it wakes, looks for an object built after it in the same
// scene: it must find it, because the whole scene exists before any awake runs.
class Finder : public Behaviour {
 public:
  // Writes through a reference to the test's flag, so the flag must outlive the behaviour.
  explicit Finder(bool& found) : m_found(found) {}
  void awake() override { m_found = world().find("Later") != nullptr; }
  bool& m_found;
};

TEST(Lifecycle, SceneIsBuiltWholeBeforeAnyAwake) {
  World world;
  bool found = false;
  world.addScene("Level", [&](World& w) {
    // Early comes first on purpose: a world that woke each object as it was built would search
    // before Later existed and leave the flag false.
    w.createObject("Early").addComponent<Finder>(found);
    w.createObject("Later");
  });
  world.loadSceneNow("Level");
  EXPECT_TRUE(found);
}

TEST(Lifecycle, HooksRunInFrameOrder) {
  Log log;  // outlives the world, whose destruction still reports
  World world;
  world.addScene("Level", [&](World& w) { w.createObject("A").addComponent<Recorder>(log, "a"); });
  world.loadSceneNow("Level");
  // Loading alone wakes and enables; start is held back until the first frame.
  EXPECT_THAT(log, ElementsAre("a.awake", "a.enable"));
  log.clear();
  world.frame(0.02f);  // exactly one physics step
  EXPECT_THAT(log, ElementsAre("a.start", "a.fixed", "a.update", "a.late"));
  log.clear();
  // Update and late update run even without a physics step, and the 0.01 s is carried into the
  // next frame, not dropped.
  world.frame(0.01f);  // no physics step owed yet
  EXPECT_THAT(log, ElementsAre("a.update", "a.late"));
  log.clear();
  world.frame(0.03f);  // 0.04 accumulated: two steps
  EXPECT_THAT(log, ElementsAre("a.fixed", "a.fixed", "a.update", "a.late"));
}

TEST(Lifecycle, HiddenObjectsGetNoStepsAndShowingEnablesAgain) {
  Log log;  // outlives the world, whose destruction still reports
  World world;
  GameObject* parent = nullptr;
  world.addScene("Level", [&](World& w) {
    parent = &w.createObject("Parent");
    // Only the child records, so each entry shows a state passed down from its parent.
    w.createObject("Child", &parent->transform()).addComponent<Recorder>(log, "c");
  });
  world.loadSceneNow("Level");
  world.frame(0.02f);
  log.clear();
  // The child's disable hook runs inside this call, with no frame in between.
  parent->setActive(false);
  EXPECT_THAT(log, ElementsAre("c.disable"));
  log.clear();
  world.frame(0.02f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world.find("Child"), nullptr) << "finding skips objects under a hidden parent";
  parent->setActive(true);
  world.frame(0.02f);
  EXPECT_THAT(log, ElementsAre("c.enable", "c.fixed", "c.update", "c.late")) << "start runs only once";
}

TEST(Lifecycle, ObjectBuiltHiddenWakesWhenFirstShown) {
  Log log;  // outlives the world, whose destruction still reports
  World world;
  GameObject* window = nullptr;
  world.addScene("Level", [&](World& w) {
    window = &w.createObject("Window");
    window->addComponent<Recorder>(log, "w");
    // Hidden while the scene is still being built, before the load wakes anything, so even awake
    // is put off.
    window->setActive(false);
  });
  world.loadSceneNow("Level");
  world.frame(0.02f);
  EXPECT_TRUE(log.empty());
  // The awake that was put off runs inside this call, before enable.
  window->setActive(true);
  EXPECT_THAT(log, ElementsAre("w.awake", "w.enable"));
}

TEST(Lifecycle, DisabledBehaviourStillWakesButNeverStarts) {
  Log log;  // outlives the world, whose destruction still reports
  World world;
  Recorder* r = nullptr;
  world.addScene("Level", [&](World& w) {
    r = &w.createObject("A").addComponent<Recorder>(log, "a");
    // Unlike hiding the object, switching off the behaviour holds back enable and start but not
    // awake.
    r->setEnabled(false);
  });
  world.loadSceneNow("Level");
  world.frame(0.02f);
  EXPECT_THAT(log, ElementsAre("a.awake"));
  log.clear();
  r->setEnabled(true);
  // The start is still owed, so it runs now, after enable and before the first physics step.
  world.frame(0.02f);
  EXPECT_THAT(log, ElementsAre("a.enable", "a.start", "a.fixed", "a.update", "a.late"));
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndTakesChildren) {
  Log log;  // outlives the world, whose destruction still reports
  World world;
  GameObject* a = nullptr;
  world.addScene("Level", [&](World& w) {
    a = &w.createObject("A");
    a->addComponent<Recorder>(log, "a");
    w.createObject("B", &a->transform()).addComponent<Recorder>(log, "b");
  });
  world.loadSceneNow("Level");
  world.frame(0.02f);
  // References are taken before the destroy because the raw pointer cannot tell afterwards whether
  // its object still exists.
  ObjectRef ra = a->ref();
  ObjectRef rb = world.find("B")->ref();
  log.clear();
  world.destroy(*a);
  EXPECT_TRUE(ra) << "still there until the end of the frame";
  world.frame(0.02f);
  // Both objects still get a full frame of steps; then the child goes before its parent, each
  // disabled before it is destroyed.
  EXPECT_THAT(log, ElementsAre("a.fixed", "b.fixed", "a.update", "b.update", "a.late", "b.late", "b.disable",
                               "b.destroy", "a.disable", "a.destroy"));
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
}

TEST(Lifecycle, DelayedDestroyCountsGameTime) {
  World world;
  GameObject* a = nullptr;
  world.addScene("Level", [&](World& w) { a = &w.createObject("A"); });
  world.loadSceneNow("Level");
  ObjectRef ref = a->ref();
  // Game time runs 40 x 0.02 = 0.8 s, then nothing while paused, then 11 x 0.02 = 0.22 s: 1.02 s
  // in all, just past the delay.
  world.destroy(*a, 1.0f);
  for (int i = 0; i < 40; ++i) world.frame(0.02f);  // 0.8 s
  EXPECT_TRUE(ref);
  world.setTimeScale(0);
  for (int i = 0; i < 100; ++i) world.frame(0.02f);
  EXPECT_TRUE(ref) << "game time stands still at time scale 0";
  world.setTimeScale(1);
  for (int i = 0; i < 11; ++i) world.frame(0.02f);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, SlotReuseDoesNotRevivePreviousReferences) {
  World world;
  world.addScene("Level", [](World&) {});
  world.loadSceneNow("Level");
  GameObject& a = world.createObject("A");
  ObjectRef old = a.ref();
  world.destroy(a);
  // The slot is freed only at the end of a frame, so this must run before B is created.
  world.frame(0.02f);
  GameObject& b = world.createObject("B");
  EXPECT_EQ(b.id().index, old.id().index) << "the slot is reused";
  // The old reference has the same index as B and still reads as gone, so an index alone does not
  // identify an object.
  EXPECT_FALSE(old);
}

TEST(Lifecycle, InstantiateWakesAtOnceAndStartsBeforeTheNextStep) {
  Log log;  // outlives the world, whose destruction still reports
  World world;
  world.addScene("Level", [](World&) {});
  world.loadSceneNow("Level");
  Prefab prefab = [&](World& w) -> GameObject& {
    GameObject& o = w.createObject("Thing");
    o.addComponent<Recorder>(log, "t");
    return o;
  };
  // Outside a scene load there is no later wake step to wait for: awake and enable have run when
  // this returns.
  world.instantiate(prefab);
  EXPECT_THAT(log, ElementsAre("t.awake", "t.enable"));
  log.clear();
  world.frame(0.02f);
  EXPECT_THAT(log, ElementsAre("t.start", "t.fixed", "t.update", "t.late"));
}

}  // namespace
