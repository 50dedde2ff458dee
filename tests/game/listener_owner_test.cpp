// The game's listeners belong to the behaviours they call: a player gone before its
// buttons (the HUD outlives it) leaves buttons that click into nothing, never into
// freed memory (which the sanitizer build reports).

#include "tests/game/game_fixture.h"

namespace tiptoe::test {
namespace {

class ListenerOwners : public GameFixture {
 protected:
  void SetUp() override {
    load({.extra = [](World& w) {
      GameObject& crate = box(w, "Crate", {0, 1.65f, -2.0f}, {0.5f, 0.5f, 0.5f}, "Pick");
      crate.addComponent<engine::physics::Rigidbody>(engine::physics::RigidbodyDesc{.useGravity = false});
    }});
    settle();
    frame();
  }
};

TEST_F(ListenerOwners, ButtonsOutlivingThePlayerDropItsListeners) {
  ASSERT_TRUE(shown(hud->pickButton)) << "the aim added the pick listener";
  ASSERT_EQ(hud->pickButton->onClick.listenerCount(), 1);
  engine::ui::Button* pick = hud->pickButton.get();
  engine::ui::Button* run = widgets.run.get();
  engine::ui::Button* eat = widgets.eat.get();
  ASSERT_TRUE(run && eat);

  world.destroy(*playerObject);
  frame();
  ASSERT_EQ(world.findWithTag("Player"), nullptr);
  player = nullptr;

  EXPECT_TRUE(pick->click()) << "the button is still there to click";
  EXPECT_EQ(pick->onClick.listenerCount(), 0);
  EXPECT_TRUE(run->press());
  EXPECT_TRUE(run->release());
  EXPECT_EQ(run->onPress.listenerCount(), 0);
  eat->gameObject().setActive(true);
  EXPECT_TRUE(eat->click());
  EXPECT_EQ(eat->onClick.listenerCount(), 0);
  frames(2);
}

TEST_F(ListenerOwners, TheHudsOwnButtonsStillWorkAfterThePlayerWent) {
  world.destroy(*playerObject);
  frame();
  ASSERT_TRUE(widgets.help->click());
  EXPECT_TRUE(shown(hud->helpWindow)) << "the HUD's listeners belong to the HUD, which is still there";
  ASSERT_TRUE(widgets.helpClose->click());
  EXPECT_FALSE(shown(hud->helpWindow));
}

}  // namespace
}  // namespace tiptoe::test
