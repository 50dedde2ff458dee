// The aim checks, carrying, the throw gauge and the throw.

#include "game/ui/settings_keys.h"
#include "tests/game/game_fixture.h"

namespace tiptoe::test {
namespace {

using engine::physics::Rigidbody;

/// A loose "Pick" crate floating in front of the camera (gravity off so it stays put),
/// a wall 2 units to the right, nothing behind.
class Interaction : public GameFixture {
 protected:
  GameObject* crate = nullptr;
  Rigidbody* crateBody = nullptr;

  void loadRoom() {
    prefs.setFloat(game::SettingsKeys::kSensitivity, 30.0f);  // 30 degrees a frame at full stick
    prefs.setInt(game::SettingsKeys::kControlType, 1);
    load({.extra = [this](World& w) {
      crate = &box(w, "Crate", {0, 1.65f, -2.0f}, {0.5f, 0.5f, 0.5f}, "Pick");
      crateBody = &crate->addComponent<Rigidbody>(engine::physics::RigidbodyDesc{.useGravity = false});
      box(w, "Wall", {2.2f, 1.5f, 0}, {0.2f, 3, 3});
    }});
    settle();
  }
  /// Turns the body right by 90 degrees in one frame (3 × 30).
  void turnRight() {
    input.standard().setAxis("Horizontal1", 3.0f);
    frame();
    input.standard().setAxis("Horizontal1", 0.0f);
    frame();
  }
  void pickUp() {
    frame();
    ASSERT_TRUE(shown(hud->pickButton));
    ASSERT_TRUE(hud->pickButton->click());
    ASSERT_TRUE(player->m_IsCarrying);
  }
};

TEST_F(Interaction, PickButtonFollowsTheAimAndStaysUpWhenTurningToAWall) {
  loadRoom();
  EXPECT_TRUE(shown(hud->pickButton));
  EXPECT_EQ(player->m_AimedObject.get(), crate);
  EXPECT_EQ(hud->pickButton->onClick.listenerCount(), 1) << "the listener is added once";

  turnRight();  // the wall is 2 units away: within reach, but no pick-up object
  EXPECT_TRUE(shown(hud->pickButton));
  EXPECT_EQ(player->m_AimedObject.get(), crate);

  turnRight();  // open space
  EXPECT_FALSE(shown(hud->pickButton));
  EXPECT_EQ(player->m_AimedObject.get(), crate) << "the last pick-up object stays selected";
}

TEST_F(Interaction, PressingThePickButtonAtTheWallLiftsTheSelectedObject) {
  loadRoom();
  turnRight();
  ASSERT_TRUE(hud->pickButton->click());
  EXPECT_TRUE(player->m_IsCarrying);
  EXPECT_EQ(crate->transform().parent(), &camera->transform());
  EXPECT_NEAR(glm::length(crate->transform().position() - holdPoint->transform().position()), 0.0f, 1e-4f);
  EXPECT_FALSE(crateBody->useGravity());
  EXPECT_FLOAT_EQ(crateBody->drag(), 10.0f);
  EXPECT_FALSE(shown(hud->pickButton));
  EXPECT_EQ(hud->pickButton->onClick.listenerCount(), 0);
  EXPECT_TRUE(shown(hud->dropButton));
  EXPECT_FALSE(shown(hud->throwGauge));

  turnRight();
  EXPECT_NEAR(glm::length(crate->transform().position() - holdPoint->transform().position()), 0.0f, 0.05f)
      << "the carried object follows the hold point";
}

TEST_F(Interaction, CarriedObjectKnockedFarAwayJumpsBack) {
  loadRoom();
  pickUp();
  crate->transform().setPosition(holdPoint->transform().position() + Vec3(0, 0, 5));
  frame();
  EXPECT_NEAR(glm::length(crate->transform().position() - holdPoint->transform().position()), 0.0f, 1e-3f);
}

TEST_F(Interaction, SecondPressWhileTheGaugeRunsStartsNoSecondGauge) {
  loadRoom();
  pickUp();
  player->DropButtonDown();
  frames(10);
  player->DropButtonDown();
  frame();
  EXPECT_NEAR(hud->throwGauge->value(), 11 * 0.07f, 1e-4f);
}

struct ThrowCase {
  int framesHeld;
  float gauge;    ///< the gauge when released
  float forward;  ///< launch speed along the view
  float up;
};

class Throwing : public Interaction, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(Throwing, GaugeSwingsAndSetsTheLaunch) {
  const ThrowCase c = GetParam();
  loadRoom();
  pickUp();
  player->DropButtonDown();
  EXPECT_TRUE(shown(hud->throwGauge));
  EXPECT_TRUE(player->isChargingThrow);
  frames(c.framesHeld);
  EXPECT_NEAR(hud->throwGauge->value(), c.gauge, 1e-4f);
  player->DropButtonUp();
  EXPECT_FALSE(player->isChargingThrow);
  EXPECT_FLOAT_EQ(player->throwPower, hud->throwGauge->value());
  EXPECT_FALSE(player->m_IsCarrying);
  EXPECT_EQ(crate->transform().parent(), nullptr);
  EXPECT_FALSE(shown(hud->dropButton));
  EXPECT_FALSE(shown(hud->throwGauge));
  EXPECT_TRUE(crateBody->useGravity());
  EXPECT_FLOAT_EQ(crateBody->mass(), 1.0f);
  const Vec3 v = crateBody->velocity();
  EXPECT_NEAR(-v.z, c.forward, 0.05f);
  EXPECT_NEAR(v.y, c.up, 0.05f);
  EXPECT_NEAR(v.x, 0.0f, 0.05f);
  frames(5);
  EXPECT_NEAR(hud->throwGauge->value(), c.gauge, 1e-4f) << "the gauge stopped at release";
}

INSTANTIATE_TEST_SUITE_P(Gauge, Throwing,
                         ::testing::Values(ThrowCase{33, 2.3f, 23.0f, 11.5f},  // full: 33 frames up
                                           ThrowCase{10, 0.7f, 7.0f, 3.5f},
                                           ThrowCase{40, 2.3f - 7 * 0.07f, 18.1f, 9.05f},  // on the way down
                                           ThrowCase{66, 0.0f, 0.0f, 0.0f},  // back to 0: just drops
                                           ThrowCase{67, 0.07f, 0.7f, 0.35f}));  // a fresh swing

}  // namespace
}  // namespace tiptoe::test
