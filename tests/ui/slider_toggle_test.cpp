// Sliders (range, clamping, whole numbers, dragging, fill) and toggles (flip, check
// mark, groups).

#include <gmock/gmock.h>

#include "tests/support/log_capture.h"
#include "tests/ui/ui_fixture.h"

namespace tiptoe::test {
namespace {

using engine::ui::Slider;
using engine::ui::SliderDesc;
using engine::ui::Toggle;
using engine::ui::ToggleGroup;
using testing::ElementsAre;
using testing::IsEmpty;

// One range and one value put into it. The same expected result holds whether the value arrives
// through setValue or through the description.
struct ClampCase {
  float min, max;
  bool whole;
  float set;
  float expected;
};

// Needs no world or canvas: the sliders are built on the stack and only their value logic is
// tested.
class SliderClamp : public testing::TestWithParam<ClampCase> {};

TEST_P(SliderClamp, ValueIsClampedIntoTheRange) {
  const ClampCase c = GetParam();
  // Starts at the minimum, a value inside the range, so the result comes from setValue alone.
  Slider s(SliderDesc{.minValue = c.min, .maxValue = c.max, .value = c.min, .wholeNumbers = c.whole});
  s.setValue(c.set);
  EXPECT_FLOAT_EQ(s.value(), c.expected);
  // The same rule holds for the starting value of the description.
  Slider fromDesc(SliderDesc{.minValue = c.min, .maxValue = c.max, .value = c.set, .wholeNumbers = c.whole});
  EXPECT_FLOAT_EQ(fromDesc.value(), c.expected);
}

// In whole-number mode the result must be both whole and in range. With 0.5 to 3.5, 3.6 rounds to
// 4, which is too high, and clamping that to 3.5 would not be whole, so 3 is expected. Likewise 0
// lies below 0.5 and becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SliderClamp,
    testing::Values(ClampCase{0, 1, false, 0.5f, 0.5f},      // inside
                    ClampCase{0, 1, false, -1, 0},           // below
                    ClampCase{0, 1, false, 3, 1},            // above
                    ClampCase{0, 2.3f, false, 2.37f, 2.3f},  // the throw gauge overshoots
                    ClampCase{0, 2.3f, false, -0.07f, 0}, ClampCase{1, 40, false, 0.2f, 1},   // sensitivity floor
                    ClampCase{0, 40, true, 12.6f, 13},                                        // whole numbers round
                    ClampCase{0, 40, true, 12.4f, 12}, ClampCase{0.5f, 3.5f, true, 3.6f, 3},  // rounding stays inside
                    ClampCase{0.5f, 3.5f, true, 0, 1}, ClampCase{2, 2, false, 5, 2}));        // empty range

// Listeners hear the value after clamping, and only if it differs from the one before. Setting 4
// is therefore heard as 1.
TEST(Slider, NotifiesOnlyWhenTheValueChanges) {
  Slider s(SliderDesc{.minValue = 0, .maxValue = 1, .value = 0.25f});
  std::vector<float> seen;
  s.onValueChanged.addListener([&](float v) { seen.push_back(v); });
  s.setValue(0.25f);
  s.setValue(0.75f);
  s.setValue(4);
  s.setValue(2);  // still clamped to 1: no change
  // Moves the value from 1 to 0.5 unheard, which is why 0.5 is absent from the list below. The
  // narrower range then pulls it down to 0.25, and that is heard.
  s.setValueWithoutNotify(0.5f);
  s.setRange(0, 0.25f);  // re-clamps and tells
  EXPECT_THAT(seen, ElementsAre(0.75f, 1.0f, 0.25f));
  EXPECT_FLOAT_EQ(s.value(), 0.25f);
  // The value now sits at the top of the range 0 to 0.25, which is 1 when normalized.
  EXPECT_FLOAT_EQ(s.normalizedValue(), 1.0f);
}

TEST(Slider, CallerBugsAreCheckedAndSurvived) {
  // Declared before the first slider so that it is in place when the constructor logs. The count
  // of 2 at the end is one for the reversed range and one for the NaN.
  ExpectLog guard("check.failed");
  // The limits are swapped into 1 to 5, and the starting value 9 is then clamped to 5.
  Slider reversed(SliderDesc{.minValue = 5, .maxValue = 1, .value = 9});
  EXPECT_FLOAT_EQ(reversed.minValue(), 1);
  EXPECT_FLOAT_EQ(reversed.maxValue(), 5);
  EXPECT_FLOAT_EQ(reversed.value(), 5);
  // NaN compares false with everything, so an ordinary clamp cannot be relied on to stop it. The
  // slider keeps its last value instead.
  reversed.setValue(std::nanf(""));
  EXPECT_FLOAT_EQ(reversed.value(), 5);
  EXPECT_EQ(guard.count(), 2);
}

// The track runs from x = 100 to 500 for the range 0 to 10, so 40 pixels make one unit.
class SliderDrag : public UiFixture {
 protected:
  Slider* slider = nullptr;
  engine::ui::UiRect* fill = nullptr;
  engine::ui::Image* fillImage = nullptr;
  void SetUp() override {
    build([this](World& w, GameObject& c) {
      GameObject& o = placed(w, "VolumeSlider", c, {100, 500, 400, 40});
      slider = &o.addComponent<Slider>(SliderDesc{.minValue = 0, .maxValue = 10, .value = 0});
      GameObject& f = w.createObject("Fill", &o.transform());
      fill = &f.addComponent<engine::ui::UiRect>(
          engine::ui::UiRectDesc{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
      fillImage = &f.addComponent<engine::ui::Image>();
      // The slider drives both the fill's rectangle and its image, and FillFollowsTheValue checks
      // each.
      slider->setFillRect(fill);
      slider->setFillImage(fillImage);
    });
  }
};

TEST_F(SliderDrag, PointerSetsAndDragsTheValue) {
  std::vector<float> seen;
  slider->onValueChanged.addListener([&](float v) { seen.push_back(v); });
  // (200 - 100) / 400 of the range 0 to 10 gives 2.5.
  down(1, {200, 520});  // a quarter of the way along
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  move(1, {400, 530});  // off the track vertically still drags
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  move(1, {900, 520});  // past the end
  EXPECT_FLOAT_EQ(slider->value(), 10);
  // The release position counts as well: the value goes from 10 to 0 without a move in between.
  up(1, {50, 520});  // before the start
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_THAT(seen, ElementsAre(2.5f, 7.5f, 10.0f, 0.0f));
  move(1, {300, 520});  // the finger is gone: nothing
  EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(SliderDrag, FillFollowsTheValue) {
  slider->setValue(2.5f);
  // screenRect gives what the last frame laid out, so a frame has to pass before it is read.
  frame();
  EXPECT_FLOAT_EQ(fillImage->fillAmount(), 0.25f);
  const Rect r = fill->screenRect();
  EXPECT_FLOAT_EQ(r.x, 100);
  EXPECT_FLOAT_EQ(r.width, 100);  // a quarter of the 400-pixel track
  EXPECT_FLOAT_EQ(r.height, 40);
}

TEST_F(SliderDrag, WholeNumbersAndInertSliders) {
  slider->setWholeNumbers(true);
  down(1, {213, 520});  // 2.825 rounds to 3
  EXPECT_FLOAT_EQ(slider->value(), 3);
  up(1, {213, 520});
  slider->setInteractable(false);
  // If it were heard, this tap would set 8.75, rounded to 9.
  tap(1, {450, 520});
  EXPECT_FLOAT_EQ(slider->value(), 3);
}

// Three toggles in a row, each 100 pixels wide and 200 apart, with only the first one on. The
// group exists from the start, but the toggles join it only in the test that needs it, so
// elsewhere they flip independently.
class ToggleTest : public UiFixture {
 protected:
  Toggle* toggles[3] = {};
  GameObject* marks[3] = {};
  ToggleGroup* group = nullptr;
  void SetUp() override {
    build([this](World& w, GameObject& c) {
      group = &c.addComponent<ToggleGroup>();
      for (int i = 0; i < 3; ++i) {
        GameObject& o = placed(w, "Toggle" + std::to_string(i), c, {100.0f + 200 * i, 100, 100, 100});
        toggles[i] = &o.addComponent<Toggle>(engine::ui::ToggleDesc{.isOn = i == 0});
        marks[i] = &w.createObject("Mark", &o.transform());
        marks[i]->addComponent<engine::ui::Image>();
        toggles[i]->setGraphic(marks[i]);
      }
    });
  }
  Vec2 centre(int i) const { return {150.0f + 200 * i, 150}; }
};

TEST_F(ToggleTest, ClickFlipsAndShowsTheMark) {
  std::vector<bool> seen;
  toggles[1]->onValueChanged.addListener([&](bool on) { seen.push_back(on); });
  EXPECT_FALSE(marks[1]->activeSelf());
  tap(1, centre(1));
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_TRUE(marks[1]->activeSelf());
  tap(1, centre(1));
  EXPECT_FALSE(toggles[1]->isOn());
  EXPECT_FALSE(marks[1]->activeSelf());
  toggles[1]->setInteractable(false);
  tap(1, centre(1));
  EXPECT_THAT(seen, ElementsAre(true, false));
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
  for (Toggle* t : toggles) t->setGroup(group);
  EXPECT_EQ(group->memberCount(), 3);
  std::vector<std::string> seen;
  // The listeners are added after the toggles have joined, so only changes made by the taps are
  // recorded. The index is captured by value because the loop variable is gone by the time a
  // listener runs.
  for (int i = 0; i < 3; ++i)
    toggles[i]->onValueChanged.addListener(
        [&, i](bool on) { seen.push_back(std::to_string(i) + (on ? "on" : "off")); });
  tap(1, centre(2));
  // The toggle that goes off is heard before the one that comes on.
  EXPECT_THAT(seen, ElementsAre("0off", "2on"));
  EXPECT_EQ(group->activeToggle(), toggles[2]);
  EXPECT_FALSE(marks[0]->activeSelf());

  seen.clear();
  tap(1, centre(2));  // the one that is on stays on
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_THAT(seen, IsEmpty());

  // With switching off allowed, the same tap that was ignored above turns the toggle off and
  // leaves the group with none on.
  group->setAllowSwitchOff(true);
  tap(1, centre(2));
  EXPECT_EQ(group->activeToggle(), nullptr);
}

}  // namespace
}  // namespace tiptoe::test
