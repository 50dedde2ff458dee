/*
 * Plays clips through an AudioSource in a silent world and checks both what the source reports and
 * what the mixer put out. Each world.frame mixes one block, 882 samples at the usual 0.02 s, so
 * clip lengths translate into exact frame counts. Constant clips show which sounds are in the mix
 * by their sum, and ramp clips show the position, since sample i is i steps high. Calls on a
 * source change its state at once, but the output of a block can be read only after the frame that
 * mixes it. AudioWorld supplies the world, the audio system and one source; the last two tests
 * build their own to cover a missing or departed system.
 */
#include <gmock/gmock.h>

#include "tests/audio/audio_fixture.h"

using namespace tiptoe::test;

namespace {

// --- how long "is playing" lasts ------------------------------------------------

struct LengthCase {
  int64_t clipFrames;
  float frameSeconds;
  int expectedFrames;  // frames after play() during which isPlaying() is still true
};

// Takes the parameter through WithParamInterface because AudioWorld already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class PlayingLength : public AudioWorld, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(PlayingLength, IsPlayingUntilTheFrameThatMixesTheLastSample) {
  const LengthCase c = GetParam();
  source->setClip(constantClip(0.1f, c.clipFrames));
  source->play();
  EXPECT_TRUE(source->isPlaying()) << "playing as soon as play() returns";
  // The count includes the frame that mixes the last sample. 22051 samples need 26 frames: 25 *
  // 882 = 22050 leaves one sample over.
  EXPECT_EQ(framesWhilePlaying(*source, 10000, c.frameSeconds), c.expectedFrames);
  // Further frames must neither restart the clip nor take a voice again.
  frames(3, c.frameSeconds);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio.voicesInUse(), 0);
}

// At 60 frames per second a block is 735 samples, and 60 * 735 = 44100. As 1.0f / 60 is not exact
// in binary, these cases also show that rounding does not add or lose a frame over a second.
INSTANTIATE_TEST_SUITE_P(Lengths, PlayingLength,
                         ::testing::Values(LengthCase{22050, kFrame, 25},     // 0.5 s: exactly 25 frames
                                           LengthCase{22051, kFrame, 26},     // one sample more: one frame more
                                           LengthCase{882, kFrame, 1},        // exactly one frame
                                           LengthCase{1, kFrame, 1},          // a single sample
                                           LengthCase{44100, 1.0f / 60, 60},  // 1 s at 60 frames per second
                                           LengthCase{44101, 1.0f / 60, 61}),
                         [](const auto& info) {
                           // The names have to be unique and made of letters, digits and
                           // underscores, so the frame time is turned into a rate: 0.02 becomes
                           // 50, as in 22050frames_50fps.
                           return std::to_string(info.param.clipFrames) + "frames_" +
                                  std::to_string(int(std::lround(1.0f / info.param.frameSeconds))) + "fps";
                         });

TEST_F(AudioWorld, TimeScaleDoesNotStretchSound) {
  // Sound runs on real time: a paused game (time scale 0) still hears clips end.
  world.setTimeScale(0.0f);
  // 4410 samples are five blocks of 882, with the time scale at 0 throughout.
  source->setClip(constantClip(0.1f, 4410));
  source->play();
  EXPECT_EQ(framesWhilePlaying(*source), 5);
}

TEST_F(AudioWorld, LoopingClipNeverEndsAndWrapsToItsStart) {
  source->setClip(rampClip(1000));
  source->setLoop(true);
  source->play();
  frames(500);  // 10 s of a 1000-frame clip
  EXPECT_TRUE(source->isPlaying());
  // 500 frames of 882 samples: position 441000 % 1000 = 0, so the next block starts
  // at sample 0 again, and the one after wraps 118 samples in.
  frames(1);
  auto l = left();
  ASSERT_EQ(l.size(), size_t(kFrameSamples));
  EXPECT_FLOAT_EQ(l[0], 0.0f);
  EXPECT_FLOAT_EQ(l[881], 881 * kRampStep);
  frames(1);
  l = left();
  EXPECT_FLOAT_EQ(l[0], 882 * kRampStep);
  EXPECT_FLOAT_EQ(l[117], 999 * kRampStep);
  EXPECT_FLOAT_EQ(l[118], 0.0f);
  EXPECT_FLOAT_EQ(l[119], kRampStep);

  source->setLoop(false);  // at sample 764 of 1000: the clip runs to its end and stops
  EXPECT_EQ(framesWhilePlaying(*source), 1);
  // The clip went on from sample 764, so index 235 holds 764 + 235 = 999, its last sample. The
  // rest of the block is silence and not a wrap to the start.
  EXPECT_FLOAT_EQ(left()[235], 999 * kRampStep);
  EXPECT_FLOAT_EQ(left()[236], 0.0f);
}

TEST_F(AudioWorld, PlayRestartsFromTheStart) {
  const AudioClip clip = rampClip(44100);
  source->setClip(clip);
  source->play();
  frames(10);
  EXPECT_NEAR(source->time(), 0.2, 1e-9);
  // Calling play on a source that is already playing goes back to the start at once, before any
  // frame runs: time reads 0 where it was 0.2.
  source->play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_DOUBLE_EQ(source->time(), 0.0);
  frames(1);
  const auto l = left();
  EXPECT_FLOAT_EQ(l[0], 0.0f) << "the restart begins at the first sample";
  EXPECT_FLOAT_EQ(l[1], kRampStep);
  EXPECT_NEAR(source->time(), 0.02, 1e-9);
  // The clip lasts 44100 / 882 = 50 frames, and one of them has run since the restart.
  EXPECT_EQ(framesWhilePlaying(*source), 49) << "the whole second plays again after the restart";
}

TEST_F(AudioWorld, StopSilencesAtOnce) {
  source->setClip(constantClip(0.5f, 44100));
  source->playOneShot(constantClip(0.25f, 44100));
  source->play();
  frames(2);
  EXPECT_FLOAT_EQ(left()[0], 0.75f);
  // Stop ends the one-shot as well as the clip: 0.5 + 0.25 was in the mix before, and afterwards
  // no voice is held.
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_DOUBLE_EQ(source->time(), 0.0);
  frames(1);
  EXPECT_EQ(peakOf(audio.lastOutput()), 0.0f);
  EXPECT_EQ(audio.voicesInUse(), 0);
  source->play();  // and it plays again afterwards
  frames(1);
  // Only the clip comes back. A one-shot that was cut would raise this to 0.75.
  EXPECT_FLOAT_EQ(left()[0], 0.5f);
}

TEST_F(AudioWorld, PlayWithoutAClipDoesNothing) {
  source->play();
  EXPECT_FALSE(source->isPlaying());
  // An empty clip is ignored here too, and neither call may take a voice.
  source->playOneShot(AudioClip{});
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio.voicesInUse(), 0);
}

// --- one-shots --------------------------------------------------------------------

TEST_F(AudioWorld, OneShotsOverlapAndCountAsPlaying) {
  // Both clips last three frames. b starts one frame after a, so it has one frame left when a
  // ends.
  const AudioClip a = constantClip(0.125f, 882 * 3);
  const AudioClip b = constantClip(0.25f, 882 * 3);
  source->playOneShot(a);
  frames(1);
  EXPECT_FLOAT_EQ(left()[0], 0.125f);
  source->playOneShot(b, 0.5f);  // same source, overlapping
  frames(1);
  EXPECT_FLOAT_EQ(left()[0], 0.25f) << "0.125 + 0.25 x 0.5";
  frames(1);  // a ends with this frame
  EXPECT_TRUE(source->isPlaying()) << "b still plays";
  EXPECT_EQ(framesWhilePlaying(*source), 1);
  EXPECT_FALSE(source->isPlaying());
}

// A source's clip and its one-shots are separate voices. The one-shot lasts two frames, so it is
// still heard in the frame after the restart and gone in the next, where the clip's 0.5 is left
// alone.
TEST_F(AudioWorld, PlayDoesNotCutOneShotsAndOneShotsDoNotReplaceTheClip) {
  source->setClip(constantClip(0.5f, 882 * 10));
  source->play();
  source->playOneShot(constantClip(0.25f, 882 * 2));
  frames(1);
  EXPECT_FLOAT_EQ(left()[0], 0.75f);
  source->play();  // a landing sound replacing what the source plays
  frames(1);
  EXPECT_FLOAT_EQ(left()[0], 0.75f) << "the one-shot plays on";
  frames(1);
  EXPECT_FLOAT_EQ(left()[0], 0.5f);
  EXPECT_NEAR(source->time(), 0.04, 1e-9) << "the clip restarted two frames ago";
}

TEST_F(AudioWorld, VoicesReusedByAnotherSourceDoNotCountForTheFirst) {
  AudioSource& other = speaker->addComponent<AudioSource>();
  source->setClip(constantClip(0.1f, 10));
  source->play();
  // Ten samples end within the first frame.
  frames(2);  // over, and its voice slot is free again
  ASSERT_FALSE(source->isPlaying());
  other.setClip(constantClip(0.1f, 44100));
  other.setLoop(true);
  other.play();  // takes the slot the first source's stale handle points at
  EXPECT_TRUE(other.isPlaying());
  EXPECT_FALSE(source->isPlaying());
  // The first source still remembers a slot that now belongs to the other. Stop has to notice that
  // the voice is no longer its own and leave it running.
  source->stop();
  EXPECT_TRUE(other.isPlaying()) << "stopping one source leaves the other's voice alone";
  frames(1);
  EXPECT_TRUE(other.isPlaying());
}

// --- the music player's pattern: give a clip every frame, start it when silent -------

TEST_F(AudioWorld, ChangingTheClipStopsItAndTheSameClipPlaysOn) {
  // The two clips have the same samples but are separate clips, and clips compare by identity, so
  // going from one to the other counts as a change.
  const AudioClip music = rampClip(44100 * 4);
  const AudioClip chase = rampClip(44100 * 4);
  // This works as setClip leaves a running clip alone when given the same one again and stops it
  // when given another. The check below then starts the new clip in the same call.
  auto ask = [&](const AudioClip& clip) {
    source->setClip(clip);
    if (!source->isPlaying()) source->play();
  };
  for (int i = 0; i < 20; ++i) {
    ask(music);
    world.frame(kFrame);
  }
  EXPECT_NEAR(source->time(), 0.4, 1e-9) << "the same clip asked for again plays on undisturbed";
  ask(chase);
  world.frame(kFrame);
  EXPECT_NEAR(source->time(), 0.02, 1e-9) << "the other clip starts from its beginning";
  EXPECT_FLOAT_EQ(left()[0], 0.0f);
  for (int i = 0; i < 5; ++i) {
    ask(chase);
    world.frame(kFrame);
  }
  ask(music);
  world.frame(kFrame);
  // The position reached earlier, 0.4, is not remembered: 0.02 is the one frame since the change.
  EXPECT_NEAR(source->time(), 0.02, 1e-9) << "and back again: the first clip from its beginning";
}

// --- volumes --------------------------------------------------------------------------

TEST_F(AudioWorld, SourceAndGlobalVolumeScaleTheOutput) {
  // Levels and volumes are powers of two, so products such as 0.25 * 0.5 = 0.125 are exact and
  // whole blocks can be compared without a tolerance.
  source->setClip(constantClip(0.25f, 44100));
  source->setLoop(true);
  source->setVolume(0.5f);
  source->play();
  frames(1);
  EXPECT_THAT(audio.lastOutput(), ::testing::Each(0.125f)) << "both channels, every sample";
  // A new global volume holds for the entire next block, from its first sample, unlike a source's
  // own volume, which glides there over one frame.
  audio.setGlobalVolume(0.5f);
  frames(1);
  EXPECT_THAT(audio.lastOutput(), ::testing::Each(0.0625f));
  audio.setGlobalVolume(0.0f);
  frames(1);
  EXPECT_THAT(audio.lastOutput(), ::testing::Each(0.0f));
  EXPECT_TRUE(source->isPlaying()) << "silence is not stopping";
}

// The volume moves from the old value to the new one across a single block, since a jump would be
// heard as a click. The level goes from 0.25 * 0.2 = 0.05 up to 0.25, reached at the last sample,
// and the block after that is flat.
TEST_F(AudioWorld, VolumeChangesRampOverOneFrameWithoutAStep) {
  source->setClip(constantClip(0.25f, 44100));
  source->setLoop(true);
  source->setVolume(0.2f);
  source->play();
  frames(1);
  source->setVolume(1.0f);
  frames(1);
  const auto ramp = left();
  for (size_t i = 1; i < ramp.size(); ++i) ASSERT_GE(ramp[i], ramp[i - 1]) << "at " << i;
  EXPECT_NEAR(ramp.front(), 0.05f, 0.001f);
  EXPECT_FLOAT_EQ(ramp.back(), 0.25f);
  frames(1);
  EXPECT_THAT(left(), ::testing::Each(0.25f));
}

// Volumes are held within 0 to 1, and the getters return the limited value, not the one passed in.
TEST_F(AudioWorld, VolumesAreClamped) {
  source->setVolume(3.0f);
  EXPECT_EQ(source->volume(), 1.0f);
  source->setVolume(-1.0f);
  EXPECT_EQ(source->volume(), 0.0f);
  audio.setGlobalVolume(2.0f);
  EXPECT_EQ(audio.globalVolume(), 1.0f);
}

TEST_F(AudioWorld, ZeroVolumeIsSilentButPlaying) {
  source->setClip(constantClip(0.9f, 44100));
  source->setVolume(0.0f);
  source->play();
  frames(1);
  EXPECT_EQ(peakOf(audio.lastOutput()), 0.0f);
  // A voice at volume 0 keeps running, so "is playing" cannot be taken to mean audible.
  EXPECT_TRUE(source->isPlaying());
}

// --- many one-shots at once -------------------------------------------------------------

TEST_F(AudioWorld, SixtyFourOneShotsAreLimitedWithTheirShapeKept) {
  // 64 copies of the same sine in phase: the plain sum peaks at 32. Clipping would
  // turn it into a square wave; the limiter must give a scaled sine instead.
  const AudioClip tone = sineClip(441.0f, 0.5f, 1.0f);
  for (int i = 0; i < 64; ++i) source->playOneShot(tone);
  frames(1);
  frames(1);  // the second frame: the limiter has settled
  const auto l = left();
  const auto out = audio.lastOutput();
  EXPECT_LE(peakOf(out), engine::audio::kLimiterCeiling);
  // Without a lower bound, a limiter that turned everything down to nothing would pass the check
  // above.
  EXPECT_GT(peakOf(out), 0.9f) << "limited, not muted";
  // Correlation with the clean sine at the same position (frames 882..1763).
  double sxy = 0, sxx = 0, syy = 0;
  for (size_t i = 0; i < l.size(); ++i) {
    // The reference has to start one block in, since the block being looked at is the second. A
    // shift in phase would lower the score even for a perfect sine.
    const double ref = std::sin(2.0 * std::numbers::pi * 441.0 * double(kFrameSamples + i) / kSampleRate);
    sxy += ref * l[i];
    sxx += ref * ref;
    syy += double(l[i]) * l[i];
  }
  // Dividing by both energies takes the loudness out, so the limiter's gain does not matter and
  // the score depends on the shape alone.
  EXPECT_GT(sxy / std::sqrt(sxx * syy), 0.999) << "a clipped square wave would score about 0.90";
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(audio.voicesInUse(), 64);
}

TEST_F(AudioWorld, StaggeredOneShotsStayWithinRange) {
  const AudioClip tone = sineClip(300.0f, 0.9f, 0.3f);
  const AudioClip buzz = sineClip(1234.0f, 1.0f, 0.2f);
  for (int f = 0; f < 40; ++f) {
    // Two of each sound start in every frame. A tone lasts 15 frames and a buzz 10, so up to 2 *
    // 15 + 2 * 10 = 50 overlap, and the level keeps changing while the limiter works.
    for (int i = 0; i < 4; ++i) source->playOneShot(i % 2 ? tone : buzz, 1.0f);
    world.frame(kFrame);
    ASSERT_LE(peakOf(audio.lastOutput()), engine::audio::kLimiterCeiling) << "frame " << f;
  }
  // The last tones began in the final frame of the loop and have played one of their 15 frames.
  EXPECT_EQ(framesWhilePlaying(*source), 14);
  frames(150);  // the limiter lets go: a single quiet sound comes out at its own level
  source->playOneShot(constantClip(0.25f, 44100));
  frames(1);
  // Reads the end of the block and expects the exact level, so any gain reduction left over from
  // the loud part would show.
  EXPECT_FLOAT_EQ(left().back(), 0.25f);
}

TEST_F(AudioWorld, RunningOutOfVoicesDropsNewSoundsOnly) {
  const AudioClip tone = constantClip(0.001f, 44100);
  // The ten requests beyond the limit are dropped. No earlier sound gives up its voice for them,
  // and the source still plays for the full 50 frames of its clip.
  for (int i = 0; i < engine::audio::kMaxVoices + 10; ++i) source->playOneShot(tone);
  EXPECT_EQ(audio.voicesInUse(), engine::audio::kMaxVoices);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(framesWhilePlaying(*source), 50);
  source->playOneShot(tone);  // voices came back
  EXPECT_EQ(audio.voicesInUse(), 1);
}

// --- lifecycle -------------------------------------------------------------------------

TEST_F(AudioWorld, HidingTheObjectStopsItsSounds) {
  source->setClip(constantClip(0.5f, 44100));
  source->setLoop(true);
  source->play();
  source->playOneShot(constantClip(0.25f, 44100));
  frames(1);
  // Hiding stops the looping clip and the one-shot at once, without waiting for a frame.
  speaker->setActive(false);
  EXPECT_FALSE(source->isPlaying());
  frames(1);
  EXPECT_EQ(peakOf(audio.lastOutput()), 0.0f);
  EXPECT_EQ(audio.voicesInUse(), 0);
  source->play();  // a hidden source does not play
  EXPECT_FALSE(source->isPlaying());
  speaker->setActive(true);
  EXPECT_FALSE(source->isPlaying()) << "showing again does not resume";
  source->play();
  EXPECT_TRUE(source->isPlaying());
}

// The source stops when anything that keeps it live goes away: first an ancestor is hidden while
// the child itself stays active, then the component alone is disabled.
TEST_F(AudioWorld, HidingAParentOrDisablingTheSourceStopsToo) {
  auto& child = world.createObject("Child", &speaker->transform());
  // A frame runs first so that the new child is live before its source is told to play.
  world.frame(kFrame);
  AudioSource& s = child.addComponent<AudioSource>(AudioSourceDesc{.clip = constantClip(0.5f, 44100)});
  s.play();
  speaker->setActive(false);
  EXPECT_FALSE(s.isPlaying());
  speaker->setActive(true);
  // Showing the parent again does not bring the sound back, so it is started anew before the next
  // case.
  s.play();
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  frames(1);
  EXPECT_EQ(peakOf(audio.lastOutput()), 0.0f);
}

TEST_F(AudioWorld, DestroyingTheObjectStopsItsSounds) {
  source->setClip(constantClip(0.5f, 44100));
  source->play();
  frames(1);
  // After the next frame, speaker and source point at destroyed objects, so the checks that follow
  // ask the audio system alone.
  world.destroy(*speaker);
  frames(1);  // the object goes at the end of this frame, before the mix
  EXPECT_EQ(peakOf(audio.lastOutput()), 0.0f);
  EXPECT_EQ(audio.voicesInUse(), 0);
  EXPECT_EQ(audio.sourcesInUse(), 0);
}

TEST_F(AudioWorld, PlayOnAwakePlaysEachTimeTheSourceBecomesLive) {
  auto& obj = world.createObject("Radio");
  AudioSource& radio = obj.addComponent<AudioSource>(
      AudioSourceDesc{.clip = constantClip(0.5f, 44100), .volume = 0.5f, .playOnAwake = true});
  world.frame(kFrame);  // wakes during this frame
  EXPECT_TRUE(radio.isPlaying());
  // Hidden and shown with no frame in between: that alone is enough to stop the clip and start it
  // again from 0.
  obj.setActive(false);
  obj.setActive(true);
  EXPECT_TRUE(radio.isPlaying());
  EXPECT_DOUBLE_EQ(radio.time(), 0.0);
  frames(1);
  // 0.5 * 0.5, correct from the first sample, so the configured volume is in place before the
  // sound starts and does not glide in.
  EXPECT_FLOAT_EQ(left()[0], 0.25f) << "with its configured volume";
}

TEST_F(AudioWorld, SourceAddedDuringPlayCanStartAtOnce) {
  // The breaking window: add a source, set its volume and clip, start it.
  AudioSource& s = speaker->addComponent<AudioSource>();
  s.setVolume(0.5f);
  s.setClip(constantClip(0.5f, 4410));
  s.play();
  EXPECT_TRUE(s.isPlaying());
  // 4410 samples are five full blocks, so the source added late loses no time before it starts.
  EXPECT_EQ(framesWhilePlaying(s), 5);
}

TEST_F(AudioWorld, PauseHoldsThePosition) {
  source->setClip(rampClip(44100));
  source->play();
  frames(5);
  source->pause();
  // A paused source does not count as playing, so code that restarts a silent source has to ask
  // isPaused as well.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  frames(10);
  EXPECT_EQ(peakOf(audio.lastOutput()), 0.0f);
  source->unPause();
  EXPECT_TRUE(source->isPlaying());
  frames(1);
  // Five frames before the pause and one after make 0.12 s; the ten frames in between do not
  // count. The first sample heard is number 5 * 882 = 4410, the one that was next when the pause
  // began.
  EXPECT_NEAR(source->time(), 0.12, 1e-9);
  EXPECT_FLOAT_EQ(left()[0], float(5 * kFrameSamples) * kRampStep);
}

TEST_F(AudioWorld, PitchChangesSpeedAndLength) {
  source->setClip(rampClip(8820));
  source->setPitch(2.0f);
  source->play();
  // At pitch 2 each output sample moves two samples through the clip: 8820 / 2 = 4410, or five
  // blocks.
  EXPECT_EQ(framesWhilePlaying(*source), 5) << "twice as fast: half as long";
  source->setPitch(0.5f);
  source->play();
  frames(1);
  const auto l = left();
  EXPECT_FLOAT_EQ(l[1], 0.5f * kRampStep) << "half speed: in between the first two samples";
  // At pitch 0.5 the clip takes 17640 output samples, or 20 blocks, and one has already run.
  EXPECT_EQ(framesWhilePlaying(*source), 19);
}

// With no audio system attached to the world, play and one-shots have to do nothing instead of
// reaching for a mixer.
TEST(AudioSourceAlone, WithoutAnAudioSystemNothingPlays) {
  engine::scene::World world;
  auto& obj = world.createObject("Mute");
  world.frame(kFrame);
  AudioSource& s = obj.addComponent<AudioSource>(AudioSourceDesc{.clip = constantClip(0.5f, 100)});
  s.play();
  s.playOneShot(s.clip());
  EXPECT_FALSE(s.isPlaying());
  world.frame(kFrame);
}

TEST(AudioSourceAlone, TheSystemMayGoBeforeTheWorld) {
  engine::scene::World world;
  // The pointer outlives the inner block because the object belongs to the world, while the audio
  // system is destroyed at the end of that block.
  AudioSource* s = nullptr;
  {
    AudioSystem audio;
    audio.attach(world);
    auto& obj = world.createObject("Speaker");
    world.frame(kFrame);
    s = &obj.addComponent<AudioSource>(AudioSourceDesc{.clip = constantClip(0.5f, 44100)});
    s->play();
    EXPECT_TRUE(s->isPlaying());
    // Both links are cut while the system still exists: the world must not update it or hand it
    // out as a service once it is destroyed.
    world.removeSystem(&audio);
    world.setService<AudioSystem>(nullptr);
  }
  // The sound was running when the system went. The source now has to report silence and accept
  // stop, and the world has to step on without it.
  EXPECT_FALSE(s->isPlaying());
  s->stop();
  world.frame(kFrame);
}

}  // namespace
