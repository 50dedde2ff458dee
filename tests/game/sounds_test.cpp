// Music switching and the player's footsteps.

#include "tests/game/game_fixture.h"

namespace tiptoe::test {
namespace {

// Drives the loaded game frame by frame and reads back the clip, play state and position of the
// music source and of the effects source that carries footsteps and landings. The tests call
// load() first, change the player or the input, and let frames run before they look at the
// sources; one calls the sound control directly instead.
class Sounds : public GameFixture {};

TEST_F(Sounds, ChaseSwitchesTheMusicAndBackEachFromItsStart) {
  load();
  frame();
  auto& source = *music->audioSource.get();
  EXPECT_EQ(source.clip(), music->musicClip);
  EXPECT_TRUE(source.isPlaying());
  frames(2);
  EXPECT_GT(source.time(), 0.0) << "the same clip plays on undisturbed";

  player->isChased = true;
  frame();
  EXPECT_EQ(source.clip(), music->catchClip);
  EXPECT_TRUE(source.isPlaying());
  const double chasePosition = source.time();  // playback position in the clip
  EXPECT_LT(chasePosition, 0.03) << "the chase music starts from its beginning";

  player->isChased = false;
  frame();
  EXPECT_EQ(source.clip(), music->musicClip);
  const double musicPosition = source.time();
  EXPECT_LT(musicPosition, 0.03) << "and so does the level music again";

  // The clip (0.1 s) ends and starts over.
  seconds(0.3f);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(Sounds, SoundsControlPlaysTheAskedClipAndRestartsItWhenOver) {
  load();
  frame();
  game::SoundsControl& s = *music;
  s.PlayCatchSound();
  EXPECT_EQ(s.audioSource->clip(), s.catchClip);
  EXPECT_TRUE(s.audioSource->isPlaying());
  // Stopping by hand stands in for the clip running out. The second call asks for the clip that is
  // already set, so it has to restart on the play state and not on a change of clip.
  s.audioSource->stop();
  s.PlayCatchSound();
  EXPECT_TRUE(s.audioSource->isPlaying()) << "restarted";
}

TEST_F(Sounds, TwoFootstepClipsAlternate) {
  load({.editPlayer = [](game::FirstPersonController& p) { p.m_FootstepSounds.resize(2); }});
  settle();
  // Both clips are taken before walking, because each step reorders m_FootstepSounds.
  const auto first = player->m_FootstepSounds[0];
  const auto second = player->m_FootstepSounds[1];
  input.standard().setAxis("Vertical", 1.0f);
  std::vector<engine::audio::AudioClip> played;
  float lastNext = player->m_NextStepAt;
  for (int i = 0; i < 400 && played.size() < 4; ++i) {
    frame();
    // A step shows as a change of m_NextStepAt. The cap of 400 frames ends the loop if the player
    // never walks.
    if (player->m_NextStepAt != lastNext) {
      lastNext = player->m_NextStepAt;
      played.push_back(effects->clip());
    }
  }
  ASSERT_EQ(played.size(), 4u);
  EXPECT_EQ(played[0], second) << "clip 1 plays, then swaps to index 0";
  EXPECT_EQ(played[1], first);
  EXPECT_EQ(played[2], second);
  EXPECT_EQ(played[3], first);
}

TEST_F(Sounds, LandingPushesTheNextFootstepHalfAUnitLater) {
  load({.playerStart = {0, 2.0f, 0}});
  int guard = 0;
  while (!controller->isGrounded() && guard++ < 200) frame();
  frame();
  // Landing counts from the progress at that moment: at a progress of 1.2 the next step is due at
  // 1.7.
  EXPECT_FLOAT_EQ(player->m_NextStepAt, player->m_StepProgress + 0.5f);
  EXPECT_EQ(effects->clip(), player->m_LandSound);
}

}  // namespace
}  // namespace tiptoe::test
