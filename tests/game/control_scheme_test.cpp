// The control-scheme switch of a level.

#include "game/ui/settings_keys.h"
#include "tests/game/game_fixture.h"

namespace tiptoe::test {
namespace {

namespace keys = game::SettingsKeys;
using game::ChangeControlScript;

// Looks at the button's second child, whose own active flag is the mark; activeSelf ignores
// inactive parents, so the answer does not depend on the window around the button being open.
bool marked(const engine::scene::ComponentRef<engine::ui::Button>& b) {
  return b->transform().child(1)->gameObject().activeSelf();
}

// One start-up case. With stored false nothing is written to the preferences, and contrType then
// holds the scheme expected by default.
struct SchemeStart {
  bool stored;
  int contrType;
  int controlTypeBefore;
  int controlTypeAfter;
  bool swipeShown;
  bool joystickShown;
};

class SchemeAtStart : public GameFixture, public ::testing::WithParamInterface<SchemeStart> {};

TEST_P(SchemeAtStart, OnlyTheChosenGroupShowsAfterTwoPointTwoSeconds) {
  const SchemeStart c = GetParam();
  if (c.stored) prefs.setInt(keys::kControlType, c.contrType);
  // The static outlives a level, so each case seeds it. The first row goes from 1 to 0 although
  // nothing is stored, while the last keeps 1 because a stored 3 is no scheme.
  ChangeControlScript::controlType = c.controlTypeBefore;
  load();
  frame();
  EXPECT_EQ(ChangeControlScript::controlType, c.controlTypeAfter);
  const bool known = c.contrType == 0 || c.contrType == 1;
  EXPECT_EQ(marked(change->swipeButton), known && c.contrType == 0);
  EXPECT_EQ(marked(change->joystickButton), known && c.contrType == 1);
  EXPECT_FALSE(marked(change->swipeButton) && marked(change->joystickButton));
  EXPECT_EQ(change->swipeButton->interactable(), !(known && c.contrType == 0));
  EXPECT_EQ(change->joystickButton->interactable(), !(known && c.contrType == 1));

  // The frame above and these 50 make 1.02 s, just short of 1.1. The next 0.2 s reaches 1.22 with
  // both groups hidden, and one more second reaches 2.22, past the 2.2 s at which the chosen group
  // appears.
  seconds(1.0f);
  EXPECT_TRUE(shown(change->swipeControls)) << "as the scene has them for 1.1 s";
  EXPECT_FALSE(shown(change->joystickControls)) << "the HUD builds the stick's group hidden";
  seconds(0.2f);
  EXPECT_FALSE(shown(change->swipeControls));
  EXPECT_FALSE(shown(change->joystickControls));
  seconds(1.0f);
  EXPECT_EQ(shown(change->swipeControls), c.swipeShown);
  EXPECT_EQ(shown(change->joystickControls), c.joystickShown);
}

INSTANTIATE_TEST_SUITE_P(Stored, SchemeAtStart,
                         ::testing::Values(SchemeStart{false, 0, 1, 0, true, false},  // absent: swipe
                                           SchemeStart{true, 1, 0, 1, false, true},
                                           SchemeStart{true, 3, 1, 1, false, false}));  // neither

class SchemeChoice : public GameFixture {};

TEST_F(SchemeChoice, ChoosingInTheOptionsWindowWaitsForTheClockAndTheLatestChoiceWins) {
  load();
  seconds(3.0f);
  ASSERT_TRUE(shown(change->swipeControls));
  hud->OpenOptionsWindow();
  ASSERT_TRUE(change->swipeButton->click() == false) << "the chosen scheme's button is not interactable";
  ASSERT_TRUE(change->joystickButton->click());
  EXPECT_EQ(prefs.getInt(keys::kControlType), 1);
  EXPECT_EQ(ChangeControlScript::controlType, 1) << "at once";
  EXPECT_TRUE(marked(change->joystickButton));
  // Going back and forth while the clock stands still leaves several choices behind one another;
  // only the last, the joystick, may show in the end.
  ASSERT_TRUE(change->swipeButton->click());
  ASSERT_TRUE(change->joystickButton->click());
  seconds(5.0f);
  EXPECT_TRUE(shown(change->swipeControls)) << "the clock stands still while the window is open";
  hud->CloseOptionsWindow();
  seconds(1.2f);
  EXPECT_FALSE(shown(change->swipeControls));
  EXPECT_FALSE(shown(change->joystickControls));
  // 2.3 s of running clock since the window closed, again past 2.2.
  seconds(1.1f);
  EXPECT_FALSE(shown(change->swipeControls));
  EXPECT_TRUE(shown(change->joystickControls));
}

}  // namespace
}  // namespace tiptoe::test
