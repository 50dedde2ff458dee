// The frame calls only the behaviours that override a step hook, and still in the
// order they were added: a behaviour that overrides one hook, one that inherits its
// overrides from a base class, one that only draws the overlay, one that overrides
// nothing, and one added during a frame step.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scene/recorder.h"

using namespace engine::scene;
using testing::ElementsAre;
using tiptoe::test::Log;
using tiptoe::test::Recorder;

namespace {

class UpdateOnly : public Behaviour {
 public:
  UpdateOnly(Log& log, std::string label) : m_log(log), m_label(std::move(label)) {}
  void update() override { m_log.push_back(m_label + ".update"); }

 private:
  Log& m_log;
  std::string m_label;
};

// Overrides nothing itself: every hook it has comes from Recorder.
class InheritsHooks : public Recorder {
 public:
  using Recorder::Recorder;
};

class DrawsOnly : public Behaviour {
 public:
  explicit DrawsOnly(Log& log) : m_log(log) {}
  void onGUI() override { m_log.push_back("gui.draw"); }

 private:
  Log& m_log;
};

class Quiet : public Behaviour {};

// Adds a behaviour to its object in its first frame step; the new one steps from
// the next frame on (it goes live when the frame wakes what was added).
class Spawner : public Behaviour {
 public:
  explicit Spawner(Log& log) : m_log(log) {}
  void update() override {
    m_log.push_back("spawner.update");
    if (!m_spawned) gameObject().addComponent<UpdateOnly>(m_log, "spawned");
    m_spawned = true;
  }

 private:
  Log& m_log;
  bool m_spawned = false;
};

TEST(StepHooks, EveryOverrideRunsOnceAStepInTheOrderAdded) {
  Log log;
  World world;
  world.addScene("Level", [&](World& w) {
    w.createObject("A").addComponent<UpdateOnly>(log, "a");
    w.createObject("Q").addComponent<Quiet>();
    w.createObject("B").addComponent<InheritsHooks>(log, "b");
    w.createObject("G").addComponent<DrawsOnly>(log);
    w.createObject("S").addComponent<Spawner>(log);
  });
  world.loadSceneNow("Level");
  world.frame(0.02f);  // starts everything
  log.clear();
  world.frame(0.02f);
  EXPECT_THAT(tiptoe::test::only(log, "a."), ElementsAre("a.update"));
  log.clear();
  world.frame(0.02f);
  EXPECT_THAT(log, ElementsAre("b.fixed", "a.update", "b.update", "spawner.update", "spawned.update", "b.late"));
  log.clear();
  world.drawGUI();
  EXPECT_THAT(log, ElementsAre("gui.draw"));
}

TEST(StepHooks, ADestroyedBehaviourLeavesEveryStepList) {
  Log log;
  World world;
  GameObject* b = nullptr;
  world.addScene("Level", [&](World& w) {
    w.createObject("A").addComponent<Recorder>(log, "a");
    b = &w.createObject("B");
    b->addComponent<Recorder>(log, "b");
    b->addComponent<DrawsOnly>(log);
    w.createObject("C").addComponent<Recorder>(log, "c");
  });
  world.loadSceneNow("Level");
  world.frame(0.02f);
  world.destroy(*b);
  world.frame(0.02f);  // b is gone at the end of this frame
  log.clear();
  world.frame(0.02f);
  world.drawGUI();
  EXPECT_THAT(log, ElementsAre("a.fixed", "c.fixed", "a.update", "c.update", "a.late", "c.late"));
}

}  // namespace
