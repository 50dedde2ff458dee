// Parameters: plain and damped floats, bools, ints, triggers by name and by id, and
// what happens with names the controller does not know.

#include <gtest/gtest.h>

#include "tests/anim/anim_rigs.h"
#include "tests/support/log_capture.h"

namespace {

using namespace tiptoe::test;

// Holds one parameter of each type, with defaults written as plain numbers whatever the type.
// Direction names no type and is used as a float below. The single state has no transitions, so
// nothing here can use up the trigger.
ControllerPtr parameterController() {
  return AnimatorController::create({
      .parameters = {{.name = "Speed", .type = ParameterType::Float, .defaultValue = 0.5f},
                     {.name = "Direction"},
                     {.name = "Dizzy", .type = ParameterType::Bool, .defaultValue = 1},
                     {.name = "Count", .type = ParameterType::Int, .defaultValue = 3},
                     {.name = "shoot", .type = ParameterType::Trigger}},
      .layers = {{.name = "Base", .states = {{.name = "Idle"}}}},
  });
}

class ParameterTest : public testing::Test {
 protected:
  void SetUp() override {
    // The object needs no children because the controller has no clips. The fixture runs no frame
    // either: the tests set and read values directly, so a set has to be visible to the very next
    // get.
    rig.build([&](World& w) { animator = &w.createObject("A").addComponent<Animator>(parameterController()); });
  }
  AnimWorld rig;
  Animator* animator = nullptr;
};

TEST_F(ParameterTest, DefaultsAndPlainSetsAreImmediate) {
  EXPECT_EQ(animator->getFloat("Speed"), 0.5f);
  EXPECT_TRUE(animator->getBool("Dizzy"));
  EXPECT_EQ(animator->getInteger("Count"), 3);
  // A trigger is read through getBool and starts out unset.
  EXPECT_FALSE(animator->getBool("shoot"));

  animator->setFloat("Speed", 4.0f);
  animator->setBool("Dizzy", false);
  animator->setInteger("Count", -7);
  EXPECT_EQ(animator->getFloat("Speed"), 4.0f);
  EXPECT_FALSE(animator->getBool("Dizzy"));
  EXPECT_EQ(animator->getInteger("Count"), -7);

  // Ids are the hashes of the names, computed once by game code.
  constexpr int speedId = Animator::parameterId("Speed");
  // An int argument picks the overload that takes an id. Reading back by id and by name must reach
  // the same stored value.
  animator->setFloat(speedId, 2.5f);
  EXPECT_EQ(animator->getFloat(speedId), 2.5f);
  EXPECT_EQ(animator->getFloat("Speed"), 2.5f);
}

TEST_F(ParameterTest, DampedSetWithZeroDampTimeIsImmediate) {
  // Without the special case for 0 this call would be one damped step from 0.5 towards 3; instead
  // it lands on 3 at once.
  animator->setFloat("Speed", 3.0f, 0.0f, 0.02f);
  EXPECT_EQ(animator->getFloat("Speed"), 3.0f);
}

TEST_F(ParameterTest, DampedSetWithZeroFrameTimeChangesNothing) {
  // No time has passed, so the value keeps its default of 0.5 although the target is 3. This is
  // what a caller passing the frame time gets while the game is paused.
  animator->setFloat("Speed", 3.0f, 0.1f, 0.0f);
  EXPECT_EQ(animator->getFloat("Speed"), 0.5f);
}

TEST_F(ParameterTest, AHugeDampTimeHoldsTheValue) {
  animator->setFloat("Direction", 20.0f);
  // A hundred steps of 0.02 s make 2 s, next to nothing beside a damp time of a million seconds.
  // The target is 110 away, so even a small leak per step would add up past the tolerance.
  for (int i = 0; i < 100; ++i) animator->setFloat("Direction", -90.0f, 1000000.0f, 0.02f);
  EXPECT_NEAR(animator->getFloat("Direction"), 20.0f, 0.01f);
}

TEST_F(ParameterTest, UnknownNamesAreLoggedOnceAndReadAsZero) {
  ExpectLog guard("anim.unknownParameter");
  animator->setFloat("Sped", 1.0f);
  animator->setFloat("Sped", 2.0f);
  // A read of an unknown name gives 0, not the last value someone tried to set, and adds no
  // further line for a name already reported.
  EXPECT_EQ(animator->getFloat("Sped"), 0.0f);
  EXPECT_EQ(guard.count(), 1) << "one line per name, not one per frame";
  animator->setBool("Open", true);
  // An id is a bare hash, so this goes through the path where the caller supplies no name. It
  // still counts as a third unknown parameter, after Sped and Open.
  animator->setTrigger(Animator::parameterId("fire"));
  EXPECT_EQ(guard.count(), 3);
  EXPECT_NE(guard.lines()[1].message.find("Open"), std::string::npos);
}

TEST_F(ParameterTest, UsingAParameterAsAnotherTypeIsLogged) {
  ExpectLog guard("anim.parameterType");
  animator->setBool("Speed", true);
  // Dizzy defaults to true, so the 0 shows that a read of the wrong type is refused and not
  // converted to 1.
  EXPECT_EQ(animator->getInteger("Dizzy"), 0);
  EXPECT_EQ(animator->getFloat("Speed"), 0.5f) << "left as it was";
  EXPECT_EQ(guard.count(), 2);
}

// --- damped floats --------------------------------------------------------------

struct DampCase {
  // Both fields are in seconds. The table includes a frame as long as the damp time, the coarsest
  // step tested.
  float dampTime;
  float frameTime;
};

// ParameterTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DampedFloat : public ParameterTest, public testing::WithParamInterface<DampCase> {};

TEST_P(DampedFloat, ConvergesWithoutOvershootInAboutTheDampTime) {
  const DampCase c = GetParam();
  animator->setFloat("Speed", 0.0f);
  float previous = 0;
  // -1 means not sampled yet. The loop fills it once and the values it stores are never negative,
  // so the two cannot be confused.
  float atDampTime = -1;
  // Eight damp times' worth of frames: 0.1 s at 0.02 s gives 40. Rounding matters, because a float
  // quotient just below 40 would be cut to 39.
  int frames = int(std::lround(8 * c.dampTime / c.frameTime));
  for (int i = 1; i <= frames; ++i) {
    animator->setFloat("Speed", 2.0f, c.dampTime, c.frameTime);
    float v = animator->getFloat("Speed");
    ASSERT_GE(v, previous) << "frame " << i;
    ASSERT_LE(v, 2.0f) << "frame " << i;
    previous = v;
    // Takes the first frame that reaches the damp time. For 0.25 s at 0.02 s that is frame 13, at
    // 0.26 s; the small slack keeps float error from pushing an exact hit to the next frame.
    if (atDampTime < 0 && float(i) * c.frameTime >= c.dampTime - 1e-4f) atDampTime = v;
  }
  // A critically damped spring covers 1 - 3/e^2 (about 59%) of the way in one damp time.
  EXPECT_NEAR(atDampTime / 2.0f, 0.59f, 0.12f);
  EXPECT_NEAR(previous, 2.0f, 0.01f);

  // And it comes back the same way.
  for (int i = 0; i < frames; ++i) animator->setFloat("Speed", -1.0f, c.dampTime, c.frameTime);
  EXPECT_NEAR(animator->getFloat("Speed"), -1.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Table, DampedFloat,
                         testing::Values(DampCase{0.1f, 0.02f}, DampCase{0.25f, 0.02f}, DampCase{0.2f, 0.01f},
                                         DampCase{1.0f, 0.02f}, DampCase{0.25f, 0.05f}, DampCase{0.1f, 0.1f}),
                         [](const testing::TestParamInfo<DampCase>& info) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ, so the seconds become whole milliseconds: 0.25 and 0.02 give
                           // damp250ms_frame20ms.
                           return "damp" + std::to_string(int(info.param.dampTime * 1000)) + "ms_frame" +
                                  std::to_string(int(info.param.frameTime * 1000)) + "ms";
                         });

TEST_F(ParameterTest, DampingHardlyDependsOnTheFrameTime) {
  auto valueAfter = [&](float frameTime) {
    animator->setFloat("Speed", 0.0f);
    // Covers the same 0.3 s however it is cut: 60 steps of 0.005 s, 15 of 0.02 s or 3 of 0.1 s.
    // The plain set before it puts the value back to 0 between runs.
    for (int i = 0; i < int(std::lround(0.3f / frameTime)); ++i) animator->setFloat("Speed", 1.0f, 0.25f, frameTime);
    return animator->getFloat("Speed");
  };
  float fine = valueAfter(0.005f);
  EXPECT_NEAR(valueAfter(0.02f), fine, 0.01f);
  EXPECT_NEAR(valueAfter(0.1f), fine, 0.05f);
}

// --- controller content errors -------------------------------------------------------

TEST(ControllerErrors, BadTransitionsAreLoggedAndLeftOut) {
  // Set up before the controller is created, because the errors are logged during creation. The
  // text is the part that the expected ids share, so one guard sees them all in order.
  ExpectLog guard("anim.");
  auto controller = AnimatorController::create({
      .parameters = {{.name = "Open", .type = ParameterType::Bool}, {.name = "Open", .type = ParameterType::Float}},
      .layers = {{.name = "Base",
                  .defaultState = "Nowhere",
                  .states = {{.name = "Shut"}, {.name = "Open"}},
                  .transitions = {{.from = "Shut", .to = "Ajar", .conditions = {{"Open", ConditionMode::If}}},
                                  {.from = "Gone", .to = "Open"},
                                  {.from = "Shut", .to = "Open", .conditions = {{"Opn", ConditionMode::If}}},
                                  {.from = "Shut", .to = "Open", .conditions = {{"Open", ConditionMode::Greater}}},
                                  {.from = "Shut", .to = "Open", .conditions = {{"Open", ConditionMode::If}}}}}},
  });
  std::vector<std::string> ids;
  for (const LogLine& l : guard.lines()) ids.push_back(l.id);
  // In order: the second Open, the default state Nowhere, the targets and sources Ajar and Gone,
  // the misspelt Opn, and Greater on a bool. That last one also shows the first Open, a bool, was
  // kept.
  EXPECT_EQ(ids, (std::vector<std::string>{"anim.duplicateParameter", "anim.missingState", "anim.missingState",
                                           "anim.missingState", "anim.unknownParameter", "anim.badCondition"}));
  // An assertion, not an expectation, since the next line would index an empty list.
  ASSERT_EQ(controller->layers().size(), 1u);
  const auto& layer = controller->layers()[0];
  EXPECT_EQ(layer.defaultState, 0) << "falls back to the first state";
  EXPECT_EQ(layer.states[0].transitions.size(), 1u) << "only the good transition is kept";

  // The animator still works with what is left.
  AnimWorld rig;
  Animator* animator = nullptr;
  rig.build([&](World& w) { animator = &w.createObject("A").addComponent<Animator>(controller); });
  animator->setBool("Open", true);
  rig.run(0.5f);
  EXPECT_TRUE(animator->currentStateIs(0, "Open"));
}

TEST(ControllerErrors, UnknownLayersAndStatesAreLogged) {
  AnimWorld rig;
  Animator* animator = nullptr;
  rig.build([&](World& w) { animator = &w.createObject("A").addComponent<Animator>(parameterController()); });
  {
    ExpectLog guard("anim.unknownLayer");
    animator->setLayerWeight(1, 1.0f);
    EXPECT_EQ(animator->getLayerWeight(1), 0.0f);
    EXPECT_FALSE(animator->isInTransition(4));
    // A failed search by name answers -1. The four calls in this block leave three lines between
    // them.
    EXPECT_EQ(animator->layerIndex("Arms"), -1);
    EXPECT_EQ(guard.count(), 3);
  }
  ExpectLog guard("anim.missingState");
  // Asking for a state that does not exist leaves the current one playing.
  animator->play("Fly");
  EXPECT_TRUE(animator->currentStateIs(0, "Idle"));
  EXPECT_EQ(guard.count(), 1);
}

TEST(ControllerErrors, AnAnimatorWithoutTheSystemSaysSoAndDoesNothing) {
  World world;
  Animator* animator = nullptr;
  world.addScene("S", [&](World& w) { animator = buildDoor(w, doorController()).getComponent<Animator>(); });
  world.loadSceneNow("S");  // a warning, not an error
  animator->setBool("OpenDoor", true);
  // A plain World has no animator system, so nothing advances the state machine and the door stays
  // shut although its bool is set.
  for (int i = 0; i < 10; ++i) world.frame(0.02f);
  EXPECT_TRUE(animator->currentStateIs(0, "Closed"));
}

}  // namespace
