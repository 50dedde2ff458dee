// In a level built by the game's own builders, a key acts in the same frame as a
// thumb on the on-screen stick or button, whichever order the desktop controls, the
// player and the HUD were made in: the keys are resolved in the frame's input stage,
// before any behaviour runs.

#include <gtest/gtest.h>

#include "content/desktop_controls.h"
#include "content/prefabs/hud.h"
#include "content/prefabs/player.h"
#include "engine/scene/scene.h"
#include "game/player/first_person_controller.h"
#include "game/ui/change_control_script.h"
#include "tests/support/engine_parts.h"

namespace tiptoe::test {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::input::Key;
using engine::scene::World;

// Runs the same key and touch checks on a small level built in four different orders. An Order
// decides whether the desktop controls are built first or last and whether the HUD precedes the
// player; SetUp builds the scene that way, joins HUD and player, and waits until the player stands
// still. Each test then raises an input event, runs a single frame and expects the player to have
// reacted, so a delay of one frame fails.
struct Order {
  const char* name;
  bool desktopFirst;
  bool hudBeforePlayer;
};

class SameFrame : public ::testing::TestWithParam<Order>, protected EngineParts {
 protected:
  static constexpr float kFrame = 0.02f;
  World world;
  game::FirstPersonController* player = nullptr;
  engine::physics::CharacterController* controller = nullptr;
  content::HudWidgets hud;

  void SetUp() override {
    // A static value outlives the world, so one left by another test would carry over into this
    // one.
    game::ChangeControlScript::controlType = 0;
    attach(world, {.navigation = false});
    const Order order = GetParam();
    world.addScene("1", [this, order](World& w) {
      engine::scene::GameObject& floor = w.createObject("Floor");
      // The box is 1 high and centred at -0.5, which puts its top at 0, the height the player is
      // placed at.
      floor.transform().setPosition({0, -0.5f, 0});
      floor.addComponent<engine::physics::BoxCollider>(engine::physics::BoxColliderDesc{.size = {100, 1, 100}});
      // Built first, the desktop controls have no HUD to refer to yet. They start with an empty
      // one and receive the real widgets further down.
      content::DesktopControls* desktop = order.desktopFirst ? &content::buildDesktopControls(w, {}) : nullptr;
      engine::scene::GameObject* p = nullptr;
      if (order.hudBeforePlayer) hud = content::buildHud(w);
      p = &content::buildPlayer(w, {0, 0, 0}, 0);
      if (!order.hudBeforePlayer) hud = content::buildHud(w);
      player = p->getComponent<game::FirstPersonController>();
      controller = p->getComponent<engine::physics::CharacterController>();
      content::bindHud(w, hud, *player);
      if (desktop) desktop->hud = hud;  // before the scene wakes
      else content::buildDesktopControls(w, hud);
    });
    ASSERT_TRUE(world.loadSceneNow("1"));
    // 30 frames of 0.02 s give the player 0.6 s to come to rest, so any speed measured later comes
    // from the test's own input.
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_TRUE(controller->isGrounded());
    ASSERT_LT(speed(), 0.01f);
  }
  void frame() {
    world.frame(kFrame);
    // Comes after the world has run, so that events raised before the call are still new when the
    // frame reads them.
    input.newFrame();
  }
  float speed() const {
    // Height is left out, so falling or jumping does not count as walking.
    Vec3 v = controller->velocity();
    return glm::length(Vec2(v.x, v.z));
  }
  /// The top edge of the movement stick: full speed ahead.
  Vec2 stickTop() const {
    engine::ui::Rect r = hud.moveStick->screenRect();
    // Two units inside the edge, so the touch still lands on the stick; y grows downwards.
    return {r.x + r.width * 0.5f, r.y + 2};
  }
};

TEST_P(SameFrame, AWalkingKeyMovesThePlayerInTheFrameItWentDown) {
  input.setKey(Key::W, true);
  frame();
  EXPECT_EQ(player->m_MoveAxes.y, 1.0f);
  // The velocity is checked besides the axis, to show that the body moved in this frame and not
  // just that the key was read.
  EXPECT_GT(speed(), 4.0f);
  input.setKey(Key::W, false);
  frame();
  EXPECT_EQ(player->m_MoveAxes.y, 0.0f) << "and stops in the frame it came up";
}

TEST_P(SameFrame, TheStickMovesThePlayerInTheFrameTheFingerWentDown) {
  input.pointerDown(1, stickTop());
  frame();
  EXPECT_GT(player->m_MoveAxes.y, 0.9f);
  EXPECT_GT(speed(), 4.0f);
  input.pointerUp(1, stickTop());
  frame();
  EXPECT_EQ(player->m_MoveAxes.y, 0.0f);
}

TEST_P(SameFrame, TheRunKeyRunsInTheFrameItWentDownAsTheRunButtonDoes) {
  input.setKey(Key::LeftShift, true);
  frame();
  EXPECT_TRUE(player->m_IsRunning);
  EXPECT_EQ(player->currentSpeed, 7.0f);
  input.setKey(Key::LeftShift, false);
  frame();
  EXPECT_FALSE(player->m_IsRunning);

  // The key is up and running has ended by now, so the button alone must bring it back.
  ASSERT_TRUE(hud.run);
  const engine::ui::Rect r = hud.run->screenRect();
  input.pointerDown(2, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  frame();
  EXPECT_TRUE(player->m_IsRunning);
  EXPECT_EQ(player->currentSpeed, 7.0f);
}

TEST_P(SameFrame, TheJumpKeyIsSeenByThePlayerInItsFrame) {
  input.setKey(Key::Space, true);
  frame();
  // Either flag will do: the request may still be waiting at the end of the frame or may already
  // have become a jump.
  EXPECT_TRUE(player->m_JumpRequested || player->m_IsJumping);
}

// The four rows cover both values of both flags. Their names become part of the test names, so
// they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Orders, SameFrame,
                         ::testing::Values(Order{"DesktopFirstHudFirst", true, true},
                                           Order{"DesktopFirstPlayerFirst", true, false},
                                           Order{"DesktopLastHudFirst", false, true},
                                           Order{"DesktopLastPlayerFirst", false, false}),
                         [](const ::testing::TestParamInfo<Order>& info) { return info.param.name; });

}  // namespace
}  // namespace tiptoe::test
