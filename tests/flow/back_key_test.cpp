// The back key ("escape"): a press in a showcase-style scene with SceneExit goes to
// the extras menu; holding it where a MenuButton stands (the main menu, the extras
// menu) quits.

#include <gtest/gtest.h>

#include "content/menu_scenes.h"
#include "game/flow/main_menu_load.h"
#include "game/flow/menu_button.h"
#include "game/flow/scene_exit.h"
#include "tests/flow/menu_fixture.h"

namespace tiptoe::test {
namespace {

using engine::input::Key;

// Adds to MenuFixture a scene whose one object carries SceneExit, and a key press that is let go
// after one frame.
class BackKey : public MenuFixture {
 protected:
  void addShowcase() {
    world.addScene("Showcase", [](engine::scene::World& w) { w.createObject("Exit").addComponent<game::SceneExit>(); });
  }
  // Runs one frame with the key held and one with it released, so the scene's scripts can see both
  // edges.
  void shortPress() {
    input.setKey(Key::Escape, true);
    frame();
    input.setKey(Key::Escape, false);
    frame();
  }
};

TEST_F(BackKey, AShortPressInAShowcaseLoadsTheExtrasMenu) {
  addShowcase();
  load("Showcase");
  frames(3);
  EXPECT_EQ(world.activeSceneName(), "Showcase");
  shortPress();
  EXPECT_EQ(world.activeSceneName(), content::kExtrasScene);
  EXPECT_FALSE(world.quitRequested());
}

TEST_F(BackKey, HoldingItInTheMenuQuits) {
  load("MainMenu");
  frame();
  // A frame without the key comes first, to show that the quit below is caused by the key and not
  // by the menu opening.
  EXPECT_FALSE(world.quitRequested());
  input.setKey(Key::Escape, true);
  frame();
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(BackKey, OtherKeysDoNothing) {
  addShowcase();
  load("Showcase");
  input.setKey(Key::P, true);
  frames(2);
  EXPECT_EQ(world.activeSceneName(), "Showcase");
  load("MainMenu");
  frames(2);
  EXPECT_FALSE(world.quitRequested());
}

TEST_F(BackKey, TheExtrasMenuLeadsBackToTheMainMenu) {
  load(content::kExtrasScene);
  frame();
  tap("BackButton");
  EXPECT_EQ(world.activeSceneName(), "MainMenu");
}

TEST_F(BackKey, TheMainMenuLeadsToTheExtras) {
  load("MainMenu");
  frame();
  tap("ExtrasButton");
  EXPECT_EQ(world.activeSceneName(), content::kExtrasScene);
}

TEST_F(BackKey, TheBootSceneOpensTheMenuAfterItsDelay) {
  load("Boot");
  // Adding 0.5 rounds to the nearest frame, since the float division can land just under a whole
  // number and be cut down. The checks stand two frames before the delay and one after it, which
  // leaves room for the frame on which the timer starts.
  const int delayFrames = int(game::MainMenuLoad::kMenuDelay / kFrame + 0.5f);
  frames(delayFrames - 2);
  EXPECT_EQ(world.activeSceneName(), "Boot");
  frames(3);
  EXPECT_EQ(world.activeSceneName(), "MainMenu");
}

}  // namespace
}  // namespace tiptoe::test

namespace tiptoe::test {
namespace {

// The splash goes by the frame count of the whole run, not by frames since it was entered. The 200
// frames spent in Demo already exceed its wait, so a single frame is enough to reach the menu.
TEST_F(BackKey, ASplashEnteredAfterItsFramesOpensTheMenuAtOnce) {
  load("Demo");
  frames(200);
  load("Splash");
  frame();
  EXPECT_EQ(world.activeSceneName(), "MainMenu");
}

}  // namespace
}  // namespace tiptoe::test
