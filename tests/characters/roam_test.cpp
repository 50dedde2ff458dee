// Roaming, the voice and the door zones: the enemy walks to its points and pauses at
// each, makes its sound while it moves, and opens the doors it walks through.

#include "content/prefabs/door.h"
#include "game/world/door_open_script.h"
#include "tests/characters/enemy_fixture.h"

namespace tiptoe::test {
namespace {

const char* const kRoam = "\"event\":\"roam\"";

/// A short clip with its own samples, so it never compares equal to another.
engine::audio::AudioClip otherClip() {
  std::vector<float> samples(4410, 0.1f);
  return engine::audio::AudioClip::fromSamples(samples, 1, engine::audio::kSampleRate, "other");
}

class Roam : public EnemyFixture {
 protected:
  /// The room with the player hidden, so the enemy roams on undisturbed: its rays
  /// still reach the player, which keeps it at the roaming speed.
  void loadHidden(const RoomSetup& setup) {
    load(setup);
    player->isHidden = true;
  }
  /// Frames until `done` holds, at most `limit` seconds. @return whether it held.
  template <class F>
  bool runUntil(F done, float limit = 20) {
    for (int i = 0; i < int(limit / kFrame) && !done(); ++i) frame();
    return done();
  }
};

TEST_F(Roam, WithOnePointTheEnemyWalksThereAndPausesAgainAndAgainWithANewPauseTheNextFrame) {
  loadHidden({.roamPoints = {{4, 0, -3}}});
  const Vec3 point{4, 0, -3};
  double arrived = -1;
  for (int i = 0; i < 500 && arrived < 0; ++i) {
    frame();
    if (baby->isWaiting) arrived = world.time();
  }
  ASSERT_GT(arrived, 0);
  EXPECT_LT(glm::distance(enemyPosition(), point), 0.51f);
  EXPECT_EQ(animator().getFloat("WalkSpeed"), 0.0f);

  // Each pause ends with a draw (always point 0) and the next starts in the next frame:
  // the enemy is already there.
  std::vector<double> draws;
  bool waitingBefore = true;
  int framesNotWaiting = 0;
  while (world.time() < arrived + 20) {
    frame();
    if (!baby->isWaiting) ++framesNotWaiting;
    if (waitingBefore && !baby->isWaiting) draws.push_back(world.time());
    waitingBefore = baby->isWaiting;
    EXPECT_LT(glm::distance(enemyPosition(), point), 0.51f);
  }
  ASSERT_GE(draws.size(), 3u);
  EXPECT_EQ(framesNotWaiting, int(draws.size()));
  EXPECT_EQ(tracedCount(kRoam), int(draws.size()));
  EXPECT_EQ(tracedCount("\"event\":\"roam\",\"index\":0"), int(draws.size()));
  EXPECT_EQ(baby->roamIndex, 0);
  for (size_t i = 1; i < draws.size(); ++i) {
    EXPECT_GE(draws[i] - draws[i - 1], 1.1 + kFrame - 1e-3);
    EXPECT_LE(draws[i] - draws[i - 1], 5.2 + 2 * kFrame + 1e-3);
  }
}

TEST_F(Roam, BetweenTwoPointsTheEnemyGoesWhereTheDrawSends) {
  loadHidden({.roamPoints = {{4, 0, -3}, {-4, 0, -6}}});
  int visitsTo1 = 0;
  bool atOne = false;
  for (int i = 0; i < 3000; ++i) {
    frame();
    const bool near1 = glm::distance(enemyPosition(), Vec3(-4, 0, -6)) < 0.51f;
    if (near1 && !atOne) ++visitsTo1;
    atOne = near1;
  }
  EXPECT_TRUE(traced("\"event\":\"roam\",\"index\":1"));
  EXPECT_GE(visitsTo1, 1);
}

TEST_F(Roam, WithoutRoamPointsTheEnemyStaysWhereItIs) {
  loadHidden({});
  const Vec3 start = enemyPosition();
  seconds(5);
  EXPECT_LT(glm::distance(enemyPosition(), start), 0.05f);
  EXPECT_FALSE(traced(kRoam));
}

TEST_F(Roam, TheVoiceStartsWhileTheEnemyWalksAndRepeatsWithoutAGap) {
  loadHidden({.roamPoints = {{0, 0, -20}}});
  engine::audio::AudioSource& voice = *baby->moveSoundSource.get();
  voice.setClip(otherClip());
  // Before the first pause the source plays at the volume it was made with.
  const float madeWith = voice.volume();
  frame();
  EXPECT_NE(voice.clip(), baby->moveClip);
  int gapFrames = 0, longestGap = 0, moving = 0;
  bool movedBefore = false;
  for (int i = 0; i < 400; ++i) {  // 8 s of walking: the clip (2.4 s) comes round three times
    frame();
    // The sound step sees the speed the agent reached in the frame before.
    const bool movedThen = movedBefore;
    movedBefore = glm::length(agent().velocity()) > 0.21f;
    if (!movedThen) continue;
    ++moving;
    EXPECT_EQ(voice.clip(), baby->moveClip);
    gapFrames = voice.isPlaying() ? 0 : gapFrames + 1;
    longestGap = std::max(longestGap, gapFrames);
  }
  EXPECT_GT(moving, 300);
  EXPECT_LE(longestGap, 1);
  EXPECT_EQ(voice.volume(), madeWith);
}

TEST_F(Roam, TheVoiceIsHeardFromWhereTheEnemyIsFainterFartherAndOnItsSide) {
  // The player looks along +Z; the enemy starts 4 m to the player's left and walks away.
  loadHidden({.playerFeet = {0, 0, 8}, .playerYaw = 180, .enemyFeet = {4, 0, 8}, .roamPoints = {{4, 0, -12}}});
  engine::audio::AudioSource& voice = *baby->moveSoundSource.get();
  seconds(1);
  ASSERT_TRUE(voice.isPlaying());
  EXPECT_LT(voice.pan(), -0.3f);
  const float nearGain = voice.distanceGain();
  EXPECT_GT(nearGain, 0.2f);
  EXPECT_LT(nearGain, 1.0f);
  // The mix of the last frame: the enemy's voice (the only sound) is louder on the left.
  double left = 0, right = 0;
  const std::span<const float> out = audio.lastOutput();
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    left += double(out[i]) * out[i];
    right += double(out[i + 1]) * out[i + 1];
  }
  EXPECT_GT(left, 0.0);
  EXPECT_GT(left, 2.0 * right);
  seconds(6);
  EXPECT_LT(voice.distanceGain(), nearGain * 0.6f);
}

TEST_F(Roam, AtRestTheEnemyMakesNoNewSoundAndEachPauseTakesTheEffectsVolume) {
  loadHidden({.roamPoints = {{2, 0, -1}}});
  engine::audio::AudioSource& voice = *baby->moveSoundSource.get();
  ASSERT_TRUE(runUntil([&] { return baby->isWaiting; }));
  EXPECT_NEAR(voice.volume(), 0.6f, 1e-6f);
  // Standing at its point, it lets the clip that plays run out and starts none.
  seconds(3);
  int playingFrames = 0;
  for (int i = 0; i < 100; ++i) {
    frame();
    if (voice.isPlaying()) ++playingFrames;
  }
  EXPECT_EQ(playingFrames, 0);

  prefs.setFloat(game::SettingsKeys::kVolume, 0.25f);
  ASSERT_TRUE(runUntil([&] { return !baby->isWaiting; }));
  frame();
  ASSERT_TRUE(baby->isWaiting);
  EXPECT_NEAR(voice.volume(), 0.25f, 1e-6f);
}

TEST_F(Roam, TheEnemysDoorZoneOpensALockedDoorAndShutsItBehindIt) {
  game::DoorOpenScript* door = nullptr;
  loadHidden({.roamPoints = {{0, 0, -8}},
        .extra = [&](World& w, content::Palette& p) {
          // A wall across the room with a locked door in the middle of it.
          content::buildStaticBox(w, {.name = "WallW", .center = {-5.5f, 1.3f, -4}, .size = {10, 2.6f, 0.15f}, .walkable = false}, p);
          content::buildStaticBox(w, {.name = "WallE", .center = {5.5f, 1.3f, -4}, .size = {10, 2.6f, 0.15f}, .walkable = false}, p);
          GameObject& zone = content::buildDoor(w, p, {.name = "Locked", .hinge = {-0.5f, 0, -4}, .width = 1.0f, .locked = true});
          door = zone.getComponentInChildren<game::DoorOpenScript>();
        }});
  ASSERT_NE(door, nullptr);
  ASSERT_FALSE(door->canOpen);
  ASSERT_FALSE(door->isOpen);
  bool opened = false;
  for (int i = 0; i < 500 && !opened; ++i) {
    frame();
    opened = door->isOpen;
  }
  EXPECT_TRUE(opened);
  EXPECT_FALSE(door->canOpen);  // the player still needs the key
  for (int i = 0; i < 500 && door->isOpen; ++i) frame();
  EXPECT_FALSE(door->isOpen);
  // Through the doorway and on to its point.
  EXPECT_LT(enemyPosition().z, -4.0f);
  EXPECT_TRUE(runUntil([&] { return baby->isWaiting; }));
  EXPECT_LT(glm::distance(enemyPosition(), Vec3(0, 0, -8)), 0.51f);
}

}  // namespace
}  // namespace tiptoe::test
