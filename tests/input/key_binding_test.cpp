// Key bindings: keys written into the virtual axes and buttons by the input stage of
// the frame, before any behaviour reads them, and out of the way of on-screen
// controls the rest of the time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "tests/support/alloc_counter.h"

namespace tiptoe::test {
namespace {

using engine::input::Input;
using engine::input::Key;

// Checks how held keys become axis values and button edges. The fixture follows the order of a
// frame: keys change, stage() applies the bindings, the test reads the virtual input, and next()
// ends the frame along with its edges. The later tests build their own Input, to cover unbinding,
// a World that runs the bindings itself, and lookups among many names.
class KeyBindingTest : public ::testing::Test {
 protected:
  Input input;
  // The binding reaches this through the captured pointer, so a test can open or close the gate
  // between frames without binding again.
  bool gateOpen = true;
  void SetUp() override {
    // The first pair of keys pulls the axis to -1 and the second pushes it to 1. Key::None fills
    // the slot of a pair that has just one key.
    input.bindAxis(input.standard(), "Vertical", {Key::S, Key::Down}, {Key::W, Key::Up}, [this] { return gateOpen; });
    input.bindButton(input.standard(), "Jump", {Key::Space, Key::None});
  }
  /// One frame's input stage after the keys changed, then the next frame begins.
  void stage() { input.applyBindings(); }
  void next() { input.newFrame(); }
  float vertical() const { return input.standard().axis("Vertical"); }
};

TEST_F(KeyBindingTest, HeldKeysWriteTheAxisAndLettingGoWritesOneZero) {
  input.setKey(Key::W, true);
  stage();
  EXPECT_EQ(vertical(), 1.0f);
  next();
  // W is still down from the frame before, so the axis gets 1 - 1 = 0.
  input.setKey(Key::S, true);
  stage();
  EXPECT_EQ(vertical(), 0.0f) << "both ways at once cancel";
  next();
  // Three changes land in one stage. Up is the only key left down, and it alone must carry the
  // axis to 1.
  input.setKey(Key::W, false);
  input.setKey(Key::Up, true);
  input.setKey(Key::S, false);
  stage();
  EXPECT_EQ(vertical(), 1.0f) << "either key of the pair";
  next();
  input.setKey(Key::Up, false);
  stage();
  // This zero is written once, on letting go. If the binding kept writing it, the stick's -0.4
  // below would be overwritten in the next stage.
  EXPECT_EQ(vertical(), 0.0f);
  next();
  // With no key held, a stick's value stays.
  input.standard().setAxis("Vertical", -0.4f);
  stage();
  EXPECT_EQ(vertical(), -0.4f);
}

TEST_F(KeyBindingTest, AClosedGateLetsGoAndKeepsTheKeysOut) {
  input.setKey(Key::W, true);
  stage();
  ASSERT_EQ(vertical(), 1.0f);
  next();
  // W stays down from here to the end of the test; only the gate changes.
  gateOpen = false;
  stage();
  EXPECT_EQ(vertical(), 0.0f) << "the axis is let go when its control goes";
  next();
  input.standard().setAxis("Vertical", 0.3f);
  stage();
  EXPECT_EQ(vertical(), 0.3f) << "a held key writes nothing through a closed gate";
  next();
  // No new key press is needed: the key that is still held counts again as soon as the gate opens.
  gateOpen = true;
  stage();
  EXPECT_EQ(vertical(), 1.0f);
}

TEST_F(KeyBindingTest, AButtonKeyPressesAndReleasesWithEdgesOfItsFrame) {
  input.setKey(Key::Space, true);
  stage();
  EXPECT_TRUE(input.standard().buttonDown("Jump"));
  EXPECT_TRUE(input.standard().button("Jump"));
  next();
  // The key is still held in this second stage, which must keep the button down without reporting
  // another press.
  stage();
  EXPECT_FALSE(input.standard().buttonDown("Jump"));
  EXPECT_TRUE(input.standard().button("Jump"));
  next();
  input.setKey(Key::Space, false);
  stage();
  EXPECT_TRUE(input.standard().buttonUp("Jump"));
  EXPECT_FALSE(input.standard().button("Jump"));
}

TEST_F(KeyBindingTest, AKeyTappedWithinOneFrameIsAPressAndARelease) {
  input.setKey(Key::Space, true);
  // Both changes arrive before the stage, so the key ends up as it began. Comparing its state from
  // one frame to the next would miss the tap; the press and the release have to be remembered.
  input.setKey(Key::Space, false);
  stage();
  EXPECT_TRUE(input.standard().buttonDown("Jump"));
  EXPECT_TRUE(input.standard().buttonUp("Jump"));
  EXPECT_FALSE(input.standard().button("Jump"));
}

TEST_F(KeyBindingTest, UnbindingLetsGoOfWhatTheBindingHeld) {
  Input in;
  auto axis = in.bindAxis(in.touchPad(), "Horizontal1", {Key::Left, Key::None}, {Key::Right, Key::None});
  auto button = in.bindButton(in.standard(), "Run", {Key::LeftShift, Key::None});
  in.setKey(Key::Right, true);
  in.setKey(Key::LeftShift, true);
  in.applyBindings();
  ASSERT_EQ(in.touchPad().axis("Horizontal1"), 1.0f);
  ASSERT_EQ(in.standard().axis("Horizontal1"), 0.0f) << "only the source it was bound to";
  ASSERT_TRUE(in.standard().button("Run"));
  // Unbinding lets go at once: the values are read back below with no stage in between.
  in.unbind(axis);
  in.unbind(button);
  EXPECT_EQ(in.touchPad().axis("Horizontal1"), 0.0f);
  EXPECT_FALSE(in.standard().button("Run"));
  // Right is still held, so a binding that survived would write 1 again in this frame.
  in.newFrame();
  in.applyBindings();
  EXPECT_EQ(in.touchPad().axis("Horizontal1"), 0.0f);
}

/// Reads the axis in its frame step, as the player does.
class Reader : public engine::scene::Behaviour {
 public:
  // Outside the axis range of -1 to 1, so a reader whose update never ran cannot pass for one that
  // read a value.
  float seen = -9;
  void update() override { seen = world().service<Input>()->standard().axis("Vertical"); }
};

TEST(InputStage, BindingsActBeforeEveryBehaviourOfTheFrameWhateverTheirOrder) {
  Input input;
  engine::scene::World world;
  world.setService(&input);
  // The service is what Reader looks up; being a system is what gets the bindings applied inside
  // world.frame(), as this test never calls applyBindings() itself.
  world.addSystem(&input);
  input.bindAxis(input.standard(), "Vertical", {Key::S, Key::None}, {Key::W, Key::None});
  Reader* first = nullptr;
  Reader* last = nullptr;
  world.addScene("S", [&](engine::scene::World& w) {
    first = &w.createObject("First").addComponent<Reader>();
    w.createObject("Between");
    last = &w.createObject("Last").addComponent<Reader>();
  });
  ASSERT_TRUE(world.loadSceneNow("S"));
  input.setKey(Key::W, true);
  world.frame(0.02f);
  EXPECT_EQ(first->seen, 1.0f);
  EXPECT_EQ(last->seen, 1.0f);
}

TEST(VirtualInputNames, ManyNamesAreLookedUpWithoutAllocatingOnceKnown) {
  Input input;
  std::vector<std::string> names;
  for (int i = 0; i < 40000; ++i) names.push_back("Axis" + std::to_string(i));
  for (const std::string& name : names) {
    input.standard().setAxis(name, 0);
    input.standard().releaseButton(name);
  }
  // Pressed once and never released, so it must still be down after four frames of other buttons
  // changing.
  input.standard().pressButton("Jump");
  float sum = 0;
  long long before = 0;
  // The first frame with every button changing sizes the list of this frame's edges;
  // the frames after it allocate nothing.
  for (int frame = 0; frame < 4; ++frame) {
    // Counting starts once frame 0 is over, so frames 1 to 3 are the ones measured.
    if (frame == 1) before = tiptoe::alloc::threadCount();
    for (const std::string& name : names) {
      input.standard().setAxis(name, 1.0f);
      sum += input.standard().axis(name);
      input.standard().pressButton(name);
      input.standard().releaseButton(name);
    }
    input.newFrame();
  }
  EXPECT_EQ(tiptoe::alloc::threadCount() - before, 0);
  // 4 * 40000 = 160000. A float holds whole numbers of this size exactly, so the exact comparison
  // is sound.
  EXPECT_EQ(sum, 4.0f * 40000.0f);
  // Each name keeps its own value and state.
  input.standard().setAxis("Axis123", 0.25f);
  EXPECT_EQ(input.standard().axis("Axis123"), 0.25f);
  EXPECT_EQ(input.standard().axis("Axis124"), 1.0f);
  // A name that was never written reads as zero.
  EXPECT_EQ(input.standard().axis("NeverNamed"), 0.0f);
  EXPECT_TRUE(input.standard().button("Jump"));
  EXPECT_FALSE(input.standard().button("Axis5"));
}

}  // namespace
}  // namespace tiptoe::test
