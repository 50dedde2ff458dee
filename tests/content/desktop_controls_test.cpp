/*
 * Feeds raw key states into the loaded test house and checks what they drive: the movement axes,
 * running and jumping, the options window and the world's time scale. Each test sets a key, lets a
 * frame pass so the controls can react, and then reads the result from the input, the player or
 * the scene. Some actions follow the press and others the release, so the order of the two
 * matters.
 */
#include <gtest/gtest.h>

#include "content/desktop_controls.h"
#include "game/player/first_person_controller.h"
#include "tests/content/house_fixture.h"

namespace {

using engine::input::Key;
using tiptoe::test::HouseFixture;

class DesktopKeys : public HouseFixture {
 protected:
  void SetUp() override {
    load();
    frame();
    player = world.findWithTag("Player")->getComponent<game::FirstPersonController>();
    ASSERT_NE(player, nullptr);
  }
  // Sets one state and runs one frame. The key stays down over later frames until a second call
  // releases it, so a full press takes two calls.
  void tap(Key k, bool held) {
    input.setKey(k, held);
    frame();
  }
  game::FirstPersonController* player = nullptr;
};

TEST_F(DesktopKeys, MovementKeysFeedTheAxesAndLetTheStickHaveThemBack) {
  tap(Key::W, true);
  EXPECT_EQ(input.standard().axis("Vertical"), 1.0f);
  tap(Key::A, true);
  EXPECT_EQ(input.standard().axis("Horizontal"), -1.0f);
  tap(Key::W, false);
  tap(Key::A, false);
  EXPECT_EQ(input.standard().axis("Vertical"), 0.0f);
  EXPECT_EQ(input.standard().axis("Horizontal"), 0.0f);
  // With no key held, what the on-screen stick writes stays.
  input.standard().setAxis("Vertical", 0.5f);
  // Gives the key mapping a frame in which it could overwrite the 0.5 with 0.
  frame();
  EXPECT_EQ(input.standard().axis("Vertical"), 0.5f);
}

TEST_F(DesktopKeys, ShiftHoldsTheRunButtonAndPOrPauseOpenAndCloseTheOptions) {
  tap(Key::LeftShift, true);
  EXPECT_TRUE(player->m_IsRunning);
  tap(Key::LeftShift, false);
  EXPECT_FALSE(player->m_IsRunning);

  // A key is a thumb on the button: down presses it, up clicks it.
  engine::scene::GameObject& options = world.find("Canvas")->transform().find("OptionsWindow")->gameObject();
  EXPECT_FALSE(options.activeSelf());
  tap(Key::P, true);
  EXPECT_FALSE(options.activeSelf());
  tap(Key::P, false);
  EXPECT_TRUE(options.activeSelf());
  EXPECT_EQ(world.timeScale(), 0.0f);
  // The time scale is 0 at this point, so this also shows that keys still work while the world
  // stands still.
  tap(Key::Pause, true);
  tap(Key::Pause, false);
  EXPECT_FALSE(options.activeSelf());
  EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(DesktopKeys, EscapeIsTheBackKeyAndLeavesTheOptionsAlone) {
  engine::scene::GameObject& options = world.find("Canvas")->transform().find("OptionsWindow")->gameObject();
  tap(Key::Escape, true);
  tap(Key::Escape, false);
  EXPECT_FALSE(options.activeSelf());
  EXPECT_EQ(world.timeScale(), 1.0f);
  tap(Key::P, true);
  tap(Key::P, false);
  ASSERT_TRUE(options.activeSelf());
  tap(Key::Escape, true);
  tap(Key::Escape, false);
  EXPECT_TRUE(options.activeSelf()) << "nor closes them";
}

TEST_F(DesktopKeys, SpaceJumpsThroughTheVirtualButton) {
  seconds(0.5f);  // on the floor
  const float y0 = player->transform().position().y;
  input.setKey(Key::Space, true);
  // Runs the world without the fixture's frame(), so the flags are read before input.newFrame()
  // ends the input frame.
  world.frame(kFrame);
  EXPECT_TRUE(player->m_JumpRequested || player->m_IsJumping);
  input.newFrame();
  input.setKey(Key::Space, false);
  seconds(0.15f);
  EXPECT_GT(player->transform().position().y, y0 + 0.1f);
}

}  // namespace
