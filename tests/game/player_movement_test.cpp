// The player's movement: walking and running speeds, stamina, jumping, pushing.

#include "tests/game/game_fixture.h"

namespace tiptoe::test {
namespace {

using game::FirstPersonController;

class PlayerMovement : public GameFixture {};

TEST_F(PlayerMovement, RunButtonRunsStraightAheadUntilTheStaminaIsGoneThenWalks) {
  load();
  settle();
  // No axis is set in this test: the held button alone moves the player forward, at walking speed
  // too once the stamina is gone.
  player->RunButtonDown();  // stick centred
  seconds(1.0f);
  EXPECT_FLOAT_EQ(player->currentSpeed, FirstPersonController::kRunSpeed);
  EXPECT_NEAR(horizontalSpeed(), 7.0f, 0.05f);
  EXPECT_LT(controller->velocity().z, -6.9f) << "straight ahead is the body's forward, -Z";
  EXPECT_NEAR(controller->velocity().x, 0.0f, 1e-3f);
  EXPECT_TRUE(shown(hud->staminaBar));

  // A full bar lasts 100 / (25 - 9) = 6.25 s.
  seconds(5.0f);
  // After 6 s at a net loss of 16 per second, 100 - 96 = 4 is left, so the player still runs. The
  // next half second passes the 6.25 s at which the bar is empty.
  EXPECT_FLOAT_EQ(player->currentSpeed, FirstPersonController::kRunSpeed);
  seconds(0.5f);
  EXPECT_FLOAT_EQ(player->currentSpeed, FirstPersonController::kWalkSpeed);
  EXPECT_NEAR(horizontalSpeed(), 4.2f, 0.05f);
  EXPECT_LT(player->stamina, 0.0f) << "a held button keeps the empty bar below 0 between frames";
  // The refill must not start short bursts of running while the button stays down, so the speed is
  // checked again two seconds later.
  seconds(2.0f);
  EXPECT_FLOAT_EQ(player->currentSpeed, FirstPersonController::kWalkSpeed);

  player->RunButtonUp();
  seconds(5.0f);
  EXPECT_NEAR(player->stamina, 45.0f, 0.5f) << "refills at 9 per second from 0";
  EXPECT_TRUE(shown(hud->staminaBar));
  EXPECT_NEAR(horizontalSpeed(), 0.0f, 1e-3f) << "no input, no run: standing";
  // 11.5 s of refill at 9 per second would give 103.5, so the value must stop at exactly 100. Only
  // then does the bar hide, and the slider shows the fraction 1.
  seconds(6.5f);
  EXPECT_FLOAT_EQ(player->stamina, 100.0f);
  EXPECT_FALSE(shown(hud->staminaBar));
  EXPECT_FLOAT_EQ(hud->staminaSlider->value(), 1.0f);
}

TEST_F(PlayerMovement, AnyNonZeroStickGivesFullWalkingSpeed) {
  load();
  settle();
  input.standard().setAxis("Horizontal", 0.1f);
  seconds(0.2f);
  EXPECT_NEAR(horizontalSpeed(), 4.2f, 0.05f);
  EXPECT_GT(controller->velocity().x, 4.1f) << "strafing right";

  input.standard().setAxis("Horizontal", 1.0f);
  // Both axes at 1 make a vector of length 1.41, which would walk at about 5.9 if it were not
  // normalised. One frame is enough for the new direction to take full speed.
  input.standard().setAxis("Vertical", 1.0f);
  frame();
  EXPECT_NEAR(glm::length(player->m_MoveAxes), 1.0f, 1e-5f) << "a diagonal is normalised";
  EXPECT_NEAR(horizontalSpeed(), 4.2f, 0.05f);
}

TEST_F(PlayerMovement, JumpPressedInTheAirFiresOnLanding) {
  load({.playerStart = {0, 3.0f, 0}});
  frames(5);
  ASSERT_FALSE(controller->isGrounded());
  // Pressed and released while still falling: the request has to outlive the release and wait for
  // the ground without starting a jump in the air.
  input.standard().pressButton("Jump");
  frame();
  input.standard().releaseButton("Jump");
  frame();
  EXPECT_TRUE(player->m_JumpRequested);
  EXPECT_FALSE(player->m_IsJumping);

  float landedAt = 0;
  // Limits the wait below to 200 frames, so a player that does not land fails the next assertion
  // instead of hanging the test.
  int guard = 0;
  while (!controller->isGrounded() && guard++ < 200) frame();
  ASSERT_TRUE(controller->isGrounded());
  landedAt = playerObject->transform().position().y;
  float highest = landedAt;
  for (int i = 0; i < 30; ++i) {
    frame();
    highest = std::max(highest, playerObject->transform().position().y);
  }
  EXPECT_FALSE(player->m_JumpRequested);
  EXPECT_GT(highest - landedAt, 0.4f) << "a jump of 5 up against twice gravity rises about 0.6";
}

TEST_F(PlayerMovement, AfterGameOverNoHorizontalMoveButGravityAndLookGoOn) {
  load({.playerStart = {0, 2.0f, 0}});
  frame();
  input.standard().setAxis("Vertical", 1.0f);
  player->GameOver();
  const float startY = playerObject->transform().position().y;
  // The stick is still pushed forward, so a horizontal speed of 0 shows that the input is ignored.
  // The player started above the floor and so has room to fall.
  seconds(0.5f);
  EXPECT_FLOAT_EQ(player->currentSpeed, 0.0f);
  EXPECT_NEAR(horizontalSpeed(), 0.0f, 1e-3f);
  EXPECT_LT(playerObject->transform().position().y, startY - 0.5f) << "still falls";
}

TEST_F(PlayerMovement, WalkingIntoALooseBodyPushesIt) {
  engine::physics::Rigidbody* crate = nullptr;
  // Capturing by reference works because load() runs the hook before it returns; crate is set from
  // then on.
  load({.extra = [&](World& w) {
    GameObject& c = box(w, "Crate", {0, 0.25f, -2.0f}, {0.5f, 0.5f, 0.5f});
    crate = &c.addComponent<engine::physics::Rigidbody>(engine::physics::RigidbodyDesc{.mass = 1});
  }});
  settle();
  input.standard().setAxis("Vertical", 1.0f);
  // At 4.2 per second the crate's near face, 1.75 away, is reached in under half a second, which
  // leaves the rest of the second for pushing.
  seconds(1.0f);
  // A tenth of the walking velocity as an impulse, then a creep: a nudge, not a shove.
  EXPECT_LT(crate->transform().position().z, -2.02f) << "pushed ahead of the player";
  EXPECT_NEAR(crate->transform().position().x, 0.0f, 1e-3f);
}

TEST_F(PlayerMovement, StandingOnALooseBodyDoesNotPushIt) {
  engine::physics::Rigidbody* crate = nullptr;
  load({.playerStart = {0, 1.6f, 0}, .extra = [&](World& w) {
    GameObject& c = box(w, "Crate", {0, 0.25f, 0}, {1.0f, 0.5f, 1.0f});
    crate = &c.addComponent<engine::physics::Rigidbody>(engine::physics::RigidbodyDesc{.mass = 1});
  }});
  settle();
  // Read after settling, so the landing on the crate is not counted as a push.
  const Vec3 start = crate->transform().position();
  seconds(1.0f);
  // The crate is 0.5 high, which lifts the player by that much above the height it has on the
  // floor. This rules out a pass because the player slid off.
  EXPECT_GT(playerObject->transform().position().y, 1.3f) << "on the crate";
  EXPECT_NEAR(glm::length(crate->transform().position() - start), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace tiptoe::test
