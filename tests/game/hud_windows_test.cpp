// The HUD's windows take the pointer: with one open, a press and drag on the stick,
// a swipe on the look area or a tap on a button behind it does nothing, nor do the
// walking keys, on the HUD as the game builds it. Driven by pointer events.

#include "content/desktop_controls.h"
#include "tests/game/game_fixture.h"

namespace tiptoe::test {
namespace {

using engine::input::Key;
using engine::ui::Rect;

Vec2 centreOf(Rect r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

struct WindowCase {
  const char* name;
  engine::scene::ObjectRef game::UIControlScript::*window;
};

class HudWindows : public GameFixture, public ::testing::WithParamInterface<WindowCase> {
 protected:
  void SetUp() override {
    load({.extra = [this](World& w) { content::buildDesktopControls(w, widgets); }});
    settle();
    frames(5);
  }
  Vec2 stickCentre() const { return centreOf(widgets.moveStick->screenRect()); }
  Vec2 stickTop() const {
    const Rect r = widgets.moveStick->screenRect();
    return {r.x + r.width * 0.5f, r.y + 2};
  }
  Vec2 lookPoint() const {
    const Rect r = world.find("LookArea")->getComponent<engine::ui::TouchLookArea>()->screenRect();
    // Low on the right half: below every window's panel, so the finger's release
    // lands on no window's button.
    return {r.x + r.width * 0.1f, r.y + r.height * 0.9f};
  }
  /// Presses the stick's centre and drags it to the top, holding it there.
  void walkByStick(int finger) {
    input.pointerDown(finger, stickCentre());
    frame();
    input.pointerMove(finger, stickTop());
    frame();
  }
  Vec3 position() const { return playerObject->transform().position(); }
  float yaw() const { return glm::eulerAngles(playerObject->transform().rotation()).y; }
};

TEST_P(HudWindows, APointerOrAKeyBehindAnOpenWindowNeverReachesTheControls) {
  engine::scene::GameObject* window = (hud->*GetParam().window).get();
  ASSERT_NE(window, nullptr);
  // Shown as the game shows it, with the clock left running, so any walk would show.
  window->setActive(true);
  frame();
  const Vec3 at = position();
  const float yaw0 = yaw();

  walkByStick(1);
  seconds(0.3f);
  EXPECT_EQ(input.standard().axis("Vertical"), 0.0f);
  input.pointerUp(1, stickTop());
  frame();

  input.pointerDown(2, lookPoint());
  frame();
  for (int i = 0; i < 10; ++i) {
    input.pointerMove(2, lookPoint() + Vec2(40.0f * float(i + 1), 0));
    frame();
  }
  input.pointerUp(2, lookPoint());
  frame();

  input.pointerDown(3, centreOf(widgets.jump->screenRect()));
  frame();
  input.pointerUp(3, centreOf(widgets.jump->screenRect()));
  frame();

  input.setKey(Key::W, true);
  input.setKey(Key::LeftShift, true);
  seconds(0.3f);
  EXPECT_FALSE(player->m_IsRunning);
  input.setKey(Key::W, false);
  input.setKey(Key::LeftShift, false);
  frame();

  EXPECT_NEAR(glm::length(position() - at), 0.0f, 0.02f) << "no walking, running or jumping";
  EXPECT_NEAR(yaw(), yaw0, 1e-4f) << "no looking";

  // Closed again, the same stick walks: the test would see a walk.
  window->setActive(false);
  frame();
  walkByStick(4);
  seconds(0.3f);
  EXPECT_GT(glm::length(position() - at), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Windows, HudWindows,
                         ::testing::Values(WindowCase{"Options", &game::UIControlScript::optionsWindow},
                                           WindowCase{"Tasks", &game::UIControlScript::tasksWindow},
                                           WindowCase{"Help", &game::UIControlScript::helpWindow},
                                           WindowCase{"GameOver", &game::UIControlScript::gameOverWindow},
                                           WindowCase{"Win", &game::UIControlScript::winWindow}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

class HudWindowOpening : public HudWindows {};

TEST_F(HudWindowOpening, APlayerWalkingByStickStopsWhenTheWinWindowOpens) {
  walkByStick(1);
  seconds(0.2f);
  ASSERT_GT(horizontalSpeed(), 3.0f);
  player->WinGame();
  seconds(4.9f);
  EXPECT_GT(horizontalSpeed(), 3.0f) << "a won level plays on until its window";
  seconds(0.2f);
  ASSERT_TRUE(shown(hud->winWindow));
  frame();
  const Vec3 at = position();
  seconds(1.0f);
  EXPECT_NEAR(glm::length(position() - at), 0.0f, 0.02f) << "the finger on the stick no longer walks";
  EXPECT_EQ(input.standard().axis("Vertical"), 0.0f);
  // Its buttons still take a tap: "Again" reloads the level.
  input.pointerUp(1, stickTop());
  frame();
  const int loadsBefore = tracedCount("\"event\":\"scene_load\"");
  const Vec2 again = centreOf(widgets.restartWin->screenRect());
  input.pointerDown(2, again);
  frame();
  input.pointerUp(2, again);
  frame();
  EXPECT_EQ(tracedCount("\"event\":\"scene_load\""), loadsBefore + 1);
}

TEST_F(HudWindowOpening, TheWalkingKeysStopWhenTheGameOverWindowOpens) {
  input.setKey(Key::W, true);
  seconds(0.2f);
  ASSERT_GT(horizontalSpeed(), 3.0f);
  hud->gameOverWindow->setActive(true);
  frame();
  const Vec3 at = position();
  seconds(0.5f);
  EXPECT_NEAR(glm::length(position() - at), 0.0f, 0.02f);
  input.setKey(Key::W, false);
}

}  // namespace
}  // namespace tiptoe::test
