/*
 * Checks a behaviour's coroutine sequences and its calls timed by name, with frames stepped by
 * hand. SetUp loads a scene with one Sequencer; a test starts something on it, advances time with
 * frames() and reads the log or the call counter. The sequences write an entry between waits, so
 * the log shows how far each has got. Hiding or destroying the owner ends its sequences, while
 * timed calls go on through hiding and end only with the object or a cancel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scene/recorder.h"

using namespace engine::scene;
using tiptoe::test::Log;
using testing::ElementsAre;

namespace {

class Sequencer : public Behaviour {
 public:
  explicit Sequencer(Log& log) : m_log(log) {}
  Log& m_log;

  Sequence Steps(float seconds) {
    m_log.push_back("first");
    co_await waitSeconds(seconds);
    m_log.push_back("second");
    co_await waitFrame();
    m_log.push_back("third");
  }
  Sequence PhysicsSteps() {
    m_log.push_back("p0");
    co_await waitPhysicsStep();
    m_log.push_back("p1");
    co_await waitPhysicsStep();
    m_log.push_back("p2");
  }
  // Has no end of its own, so only a stop from outside can finish it.
  Sequence Forever() {
    for (;;) {
      co_await waitFrame();
      m_log.push_back("tick");
    }
  }
  // The first wait is needed: startSequence runs the body up to its first wait before it returns,
  // so until then the test has not yet stored the handle in self.
  Sequence StopsItself() {
    co_await waitFrame();
    m_log.push_back("before");
    stopSequence(self);
    co_await waitFrame();
    m_log.push_back("after");
  }
  SequenceHandle self;
  int calls = 0;
  void Count() { ++calls; }
};

// The pointers are filled by the scene lambda during the load and are good only until the object
// is destroyed.
struct SequenceTest : testing::Test {
  Log log;  // outlives the world, whose destruction still reports
  World world;
  Sequencer* s = nullptr;
  GameObject* object = nullptr;
  void SetUp() override {
    world.addScene("Level", [this](World& w) {
      object = &w.createObject("S");
      s = &object->addComponent<Sequencer>(log);
    });
    world.loadSceneNow("Level");
  }
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
};

TEST_F(SequenceTest, FirstStepRunsInsideTheStartCall) {
  s->startSequence(s->Steps(0.1f));
  EXPECT_THAT(log, ElementsAre("first"));
}

TEST_F(SequenceTest, WaitsCountGameSecondsThenAFrame) {
  SequenceHandle h = s->startSequence(s->Steps(0.1f));
  frames(4);  // 0.08 s
  EXPECT_THAT(log, ElementsAre("first"));
  frames(1);  // 0.10 s
  EXPECT_THAT(log, ElementsAre("first", "second"));
  EXPECT_TRUE(s->isSequenceRunning(h));
  // The frame wait starts when "second" is written, so "third" needs one more frame; the body then
  // ends and the scheduler counts nothing running.
  frames(1);
  EXPECT_THAT(log, ElementsAre("first", "second", "third"));
  EXPECT_FALSE(s->isSequenceRunning(h));
  EXPECT_EQ(world.scheduler().runningCount(), 0);
}

TEST_F(SequenceTest, WaitsStandStillAtTimeScaleZero) {
  s->startSequence(s->Steps(0.1f));
  world.setTimeScale(0);
  frames(200);
  EXPECT_THAT(log, ElementsAre("first"));
  world.setTimeScale(1);
  // The paused frames used up none of the wait, so the whole 0.1 s is still owed: five frames of
  // 0.02 s.
  frames(5);
  EXPECT_THAT(log, ElementsAre("first", "second"));
}

TEST_F(SequenceTest, ZeroSecondWaitStillYieldsAFrame) {
  s->startSequence(s->Steps(0.0f));
  EXPECT_THAT(log, ElementsAre("first"));
  frames(1);
  EXPECT_THAT(log, ElementsAre("first", "second"));
}

TEST_F(SequenceTest, PhysicsStepWaitsResumeOncePerStepAndNotAtTimeScaleZero) {
  s->startSequence(s->PhysicsSteps());
  world.setTimeScale(0);
  frames(10);
  EXPECT_THAT(log, ElementsAre("p0"));
  world.setTimeScale(1);
  // The wait resumes inside the physics steps, not once a frame, so one frame brings both p1 and
  // p2.
  world.frame(0.04f);  // two steps in one frame
  EXPECT_THAT(log, ElementsAre("p0", "p1", "p2"));
}

TEST_F(SequenceTest, StoppingByHandleEndsTheSequence) {
  SequenceHandle h = s->startSequence(s->Forever());
  frames(2);
  s->stopSequence(h);
  frames(3);
  EXPECT_THAT(log, ElementsAre("tick", "tick"));
  EXPECT_FALSE(s->isSequenceRunning(h));
}

TEST_F(SequenceTest, ASequenceCanStopItself) {
  s->self = s->startSequence(s->StopsItself());
  frames(3);
  EXPECT_THAT(log, ElementsAre("before"));
  EXPECT_FALSE(s->isSequenceRunning(s->self));
  EXPECT_EQ(world.scheduler().runningCount(), 0);
}

TEST_F(SequenceTest, HidingTheOwnerEndsItsSequences) {
  SequenceHandle h = s->startSequence(s->Forever());
  frames(1);
  // The sequence ends inside this call; the handle is dead before another frame runs.
  object->setActive(false);
  EXPECT_FALSE(s->isSequenceRunning(h));
  object->setActive(true);
  frames(3);
  EXPECT_THAT(log, ElementsAre("tick")) << "showing again does not bring the sequence back";
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
  s->startSequence(s->Forever());
  world.destroy(*object);
  frames(3);
  EXPECT_EQ(world.scheduler().runningCount(), 0);
}

TEST_F(SequenceTest, TimedCallsByNameOnceAndRepeating) {
  // Timed calls find their method by this name, so it is registered before invoke uses it.
  s->registerCall("Count", &Sequencer::Count);
  s->invoke("Count", 0.1f);
  frames(4);
  EXPECT_EQ(s->calls, 0);
  frames(1);
  EXPECT_EQ(s->calls, 1);
  // Twenty frames more show that a plain invoke fires once and is then forgotten.
  frames(20);
  EXPECT_EQ(s->calls, 1);
  EXPECT_FALSE(s->isInvoking("Count"));

  s->invokeRepeating("Count", 0.1f, 0.2f);  // at +0.1, +0.3, +0.5 ...
  // 15 x 0.02 = 0.3 s covers the calls at 0.1 and 0.3, which takes the counter from 1 to 3.
  frames(15);                              // +0.3
  EXPECT_EQ(s->calls, 3);
  world.setTimeScale(0);
  frames(50);
  EXPECT_EQ(s->calls, 3) << "timed calls count game time";
  world.setTimeScale(1);
  s->cancelInvoke("Count");
  frames(50);
  EXPECT_EQ(s->calls, 3);
}

TEST_F(SequenceTest, TimedCallsGoOnWhileHiddenAndEndWithTheObject) {
  s->registerCall("Count", &Sequencer::Count);
  s->invokeRepeating("Count", 0.0f, 0.1f);
  object->setActive(false);
  frames(10);  // 0.2 s
  // A lower bound, since calls fall due at 0, 0.1 and 0.2 s and the last lies right on the edge of
  // the tenth frame.
  EXPECT_GE(s->calls, 2);
  world.destroy(*object);
  frames(1);
  EXPECT_FALSE(world.scheduler().isInvoking(nullptr, {}));
}

TEST_F(SequenceTest, UnknownTimedCallIsLoggedNotFatal) {
  // Set up before the invoke, so the message is caught whether it is logged there or in the frame.
  tiptoe::test::ExpectLog expect("scene.invoke");
  s->invoke("Nope", 0.0f);
  frames(1);
  EXPECT_EQ(expect.count(), 1);
}

}  // namespace
