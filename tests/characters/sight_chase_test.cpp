// The enemy's sight, chase and catch in a room: the view angle, the reach of its
// rays, a hidden player, the length of a chase, and the catch that ends the level.

#include "tests/characters/enemy_fixture.h"

namespace tiptoe::test {
namespace {

const char* const kChaseStarted = "\"event\":\"chase\",\"started\":true";
const char* const kChaseEnded = "\"event\":\"chase\",\"started\":false";
const char* const kCatch = "\"event\":\"catch\"";
const char* const kGameOver = "\"event\":\"game_over\"";

TEST(ViewAngle, IsTheAngleBetweenTheTwoDirectionsAndZeroForAZeroVector) {
  using game::BabyControl;
  EXPECT_FLOAT_EQ(BabyControl::ViewAngle({0, 0, -3}, {0, 0, -1}), 0.0f);
  EXPECT_NEAR(BabyControl::ViewAngle({2, 0, 0}, {0, 0, -1}), 90.0f, 1e-4f);
  EXPECT_NEAR(BabyControl::ViewAngle({0, 0, 5}, {0, 0, -1}), 180.0f, 1e-4f);
  EXPECT_NEAR(BabyControl::ViewAngle({1, 1, 0}, {1, 0, 0}), 45.0f, 1e-4f);
  EXPECT_EQ(BabyControl::ViewAngle({0, 0, 0}, {0, 0, -1}), 0.0f);
  EXPECT_EQ(BabyControl::ViewAngle({0, 0, -1}, {0, 0, 0}), 0.0f);
}

class Sight : public EnemyFixture {
 protected:
  void SetUp() override {
    load();
    frames(5);  // the player stands, the enemy looks the other way
    ASSERT_FALSE(baby->isChasing);
  }
};

struct AngleCase {
  float degrees;
  bool seen;
};

class SightAngle : public Sight, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(SightAngle, APlayerInPlainViewIsSeenBelow161Degrees) {
  placePlayer(GetParam().degrees, 8);
  ASSERT_NEAR(viewAngle(), GetParam().degrees, 0.3f);
  frame();
  EXPECT_EQ(baby->isChasing, GetParam().seen);
  EXPECT_EQ(player->isChased, GetParam().seen);
  EXPECT_EQ(traced(kChaseStarted), GetParam().seen);
  // Seen, the enemy runs at the player; not seen, it walks on at the roaming speed.
  EXPECT_EQ(agent().speed(), GetParam().seen ? 5.0f : 2.0f);
  EXPECT_EQ(baby->isFollowing, GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(Angles, SightAngle,
                         ::testing::Values(AngleCase{30, true}, AngleCase{90, true}, AngleCase{160, true},
                                           AngleCase{161, false}, AngleCase{170, false}));

TEST_F(Sight, WithinSightRangeThePlayerIsSeenBeyondItNeverAndTheFrameChangesNothing) {
  // Values the sight step would overwrite on any frame its rays reach something.
  agent().setSpeed(7);
  baby->isFollowing = true;
  placePlayer(0, 31);
  seconds(2);
  EXPECT_FALSE(baby->isChasing);
  EXPECT_FALSE(player->isChased);
  EXPECT_EQ(agent().speed(), 7.0f);
  EXPECT_TRUE(baby->isFollowing);
  EXPECT_FALSE(traced(kChaseStarted));

  placePlayer(0, 29);
  frame();
  EXPECT_TRUE(baby->isChasing);
}

TEST_F(Sight, AWallBetweenHidesThePlayerAndSendsTheEnemyBackToRoaming) {
  content::buildStaticBox(world, {.name = "Wall", .center = {0, 1.3f, -3}, .size = {6, 2.6f, 0.2f}, .walkable = false},
                          palette);
  agent().setSpeed(7);
  baby->isFollowing = true;
  placePlayer(0, 8);
  frames(3);
  EXPECT_FALSE(baby->isChasing);
  EXPECT_EQ(agent().speed(), 2.0f);
  EXPECT_FALSE(baby->isFollowing);
}

TEST_F(Sight, TheSecondRayDecidesWhatIsSeenWhenItIgnoresOtherLayers) {
  // The wall stands on a layer of its own: a second ray that ignores that layer sees
  // the player behind it, and the first ray (meeting the wall) only says "something".
  constexpr int kWallLayer = 12;
  content::buildStaticBox(world, {.name = "Wall", .center = {0, 1.3f, -3}, .size = {6, 2.6f, 0.2f}, .walkable = false},
                          palette)
      .setLayer(kWallLayer);
  baby->secondRayIgnoreMask = 1u << kWallLayer;
  placePlayer(0, 8);
  frames(3);
  EXPECT_TRUE(baby->isChasing);

  // Ignored by the first ray instead, the wall still hides the player from the second.
  baby->isChasing = false;
  baby->firstRayIgnoreMask = 1u << kWallLayer;
  baby->secondRayIgnoreMask = 0;
  frames(3);
  EXPECT_FALSE(baby->isChasing);
}

TEST_F(Sight, DuringAChaseAFrameWhoseRaysHitNothingKeepsDestinationSpeedAndFlags) {
  placePlayer(0, 10);
  frame();
  ASSERT_TRUE(baby->isChasing);
  frame();
  const Vec3 destination = agent().destination();
  // Far beyond the rays' reach, with nothing else on their way.
  playerObject->transform().setPosition(playerPosition() + Vec3(0, 0, -30));
  seconds(1);
  EXPECT_TRUE(baby->isChasing);
  EXPECT_TRUE(baby->isFollowing);
  EXPECT_EQ(agent().speed(), 5.0f);
  EXPECT_NEAR(glm::distance(agent().destination(), destination), 0.0f, 1e-4f);
}

TEST_F(Sight, AHiddenPlayerInPlainViewWithinReachIsNeitherSeenNorCaught) {
  player->isHidden = true;
  placePlayer(0, 2);
  seconds(3);
  EXPECT_FALSE(baby->isChasing);
  EXPECT_FALSE(player->isChased);
  EXPECT_FALSE(player->gameOver);
  EXPECT_FALSE(shown(baby->catchObject));
  EXPECT_FALSE(traced(kChaseStarted));
  EXPECT_FALSE(traced(kCatch));
}

TEST_F(Sight, AChaseRunningWhenThePlayerHidesRunsOnToItsEndFollowingButNeverCatching) {
  placePlayer(0, 8);
  frame();
  ASSERT_TRUE(baby->isChasing);
  const double sighted = world.time();
  frames(20);
  player->isHidden = true;
  double ended = -1;
  float closest = 100;
  while (world.time() < sighted + 20) {
    frame();
    if (baby->isChasing) {
      closest = std::min(closest, glm::distance(enemyPosition(), playerPosition()));
      EXPECT_TRUE(baby->isFollowing);
    } else if (ended < 0) {
      ended = world.time();
    }
  }
  // It ran all the way to the hiding player, and gave up 13.5 s after the sighting.
  EXPECT_LT(closest, 3.05f);
  EXPECT_NEAR(ended - sighted, 13.5, 0.03);
  EXPECT_FALSE(player->gameOver);
  EXPECT_FALSE(traced(kCatch));
  EXPECT_FALSE(player->isChased);
  // Then it no longer sees the hidden player: back to roaming.
  EXPECT_FALSE(baby->isFollowing);
  EXPECT_EQ(agent().speed(), 2.0f);
  EXPECT_EQ(tracedCount(kChaseStarted), 1);
}

TEST_F(Sight, APlayerInViewFor20SecondsGivesTwoChasesWithOneUnchasedFrameBetween) {
  // A won level: the enemy chases but can no longer catch.
  player->levelWon = true;
  placePlayer(0, 6);
  int unchasedFramesBetween = 0;
  bool firstEnded = false;
  double firstStart = -1, secondStart = -1;
  for (int i = 0; i < 1000; ++i) {
    frame();
    if (player->isChased && firstStart < 0) firstStart = world.time();
    if (firstStart >= 0 && !player->isChased && secondStart < 0) {
      firstEnded = true;
      ++unchasedFramesBetween;
    }
    if (firstEnded && player->isChased && secondStart < 0) secondStart = world.time();
  }
  EXPECT_EQ(tracedCount(kChaseStarted), 2);
  EXPECT_EQ(tracedCount(kChaseEnded), 1);
  EXPECT_EQ(unchasedFramesBetween, 1);
  EXPECT_NEAR(secondStart - firstStart, 13.5 + kFrame, 0.03);
  // No catch after a win, however close it came.
  EXPECT_LT(glm::distance(enemyPosition(), playerPosition()), 3.3f);
  EXPECT_EQ(agent().stoppingDistance(), 3.2f);
  EXPECT_FALSE(player->gameOver);
  EXPECT_FALSE(shown(baby->catchObject));
  EXPECT_FALSE(traced(kCatch));
}

TEST_F(Sight, TheCatchShowsTheFaceBeforeTheEyesCallsGameOverOnceAndTheWindowOpens35SecondsLater) {
  ASSERT_FALSE(shown(baby->catchObject));
  placePlayer(0, 2);
  frame();
  ASSERT_TRUE(player->gameOver);
  const double caught = world.time();
  EXPECT_TRUE(shown(baby->catchObject));
  EXPECT_EQ(agent().stoppingDistance(), 3.2f);
  // The face hangs straight ahead of the player's eyes, close enough to fill the view.
  GameObject* camera = world.findWithTag("MainCamera");
  const Vec3 toFace = baby->catchObject->transform().position() - camera->transform().position();
  EXPECT_NEAR(glm::length(toFace), 0.55f, 0.01f);
  EXPECT_GT(glm::dot(glm::normalize(toFace), camera->transform().forward()), 0.99f);

  while (world.time() < caught + 3.4) frame();
  EXPECT_FALSE(shown(hud->gameOverWindow));
  while (world.time() < caught + 3.5 + kFrame) frame();
  EXPECT_TRUE(shown(hud->gameOverWindow));
  seconds(3);
  EXPECT_EQ(tracedCount(kCatch), 1);
  EXPECT_EQ(tracedCount(kGameOver), 1);
  // Caught, and still chasing until the chase runs out.
  EXPECT_TRUE(baby->isChasing);
}

TEST_F(Sight, AStunnedEnemyDoesNotCatchUntilTheStunEnds) {
  placePlayer(0, 8);
  frame();
  ASSERT_TRUE(baby->isChasing);
  GameObject& stone = content::buildPickObject(world, palette, {.kind = "pick", .name = "Stone", .position = {6, 2, 6}});
  frame();
  stone.getComponent<engine::physics::Rigidbody>()->setVelocity({6, 0, 0});
  baby->onTriggerEnter(stone);
  ASSERT_TRUE(baby->isDizzy);
  placePlayer(0, 2);
  while (baby->isDizzy) {
    frame();
    EXPECT_FALSE(player->gameOver);
  }
  frame();
  EXPECT_TRUE(player->gameOver);
  EXPECT_EQ(tracedCount(kCatch), 1);
}

}  // namespace
}  // namespace tiptoe::test
