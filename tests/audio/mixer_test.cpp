// The mixer on its own: commands in, samples out, no thread and no device.

#include "engine/audio/mixer.h"

#include <gmock/gmock.h>

#include "tests/audio/audio_fixture.h"

using namespace tiptoe::test;
using engine::audio::kLimiterCeiling;
using engine::audio::MixCommand;
using engine::audio::Mixer;
using Kind = MixCommand::Kind;

namespace {

// Drives a bare mixer through apply() and mix(). A voice number picks a slot and the generation
// tells one use of that slot from the next. start() passes a raw pointer to the clip's samples, so
// the clip must outlive every mix that plays it.
class MixerTest : public ::testing::Test {
 protected:
  void start(uint16_t voice, uint32_t generation, const AudioClip& clip, uint16_t src = 0, float scale = 1.0f,
             bool loop = false, float pitch = 1.0f) {
    mixer.apply({.kind = Kind::StartVoice,
                 .flag = loop,
                 .voice = voice,
                 .source = src,
                 .generation = generation,
                 .value = scale,
                 .pitch = pitch,
                 .clip = clip.data().get()});
  }
  // Frames are stereo pairs, so the buffer holds twice as many floats. The returned reference is
  // to out, which the next call overwrites.
  std::vector<float>& mix(size_t frames) {
    out.assign(frames * 2, -7.0f);  // garbage that mix() must overwrite
    mixer.mix(out);
    return out;
  }

  Mixer mixer;
  std::vector<float> out;
};

TEST_F(MixerTest, SilenceWithoutVoices) { EXPECT_THAT(mix(64), ::testing::Each(0.0f)); }

TEST_F(MixerTest, GainsMultiply) {
  const AudioClip c = constantClip(0.5f, 1000);
  // The source gain is set before the voice starts, so the first block is level throughout: 0.5 x
  // 0.5 x 0.25 = 0.0625.
  mixer.apply({.kind = Kind::ResetSource, .source = 3, .value = 0.5f});
  start(0, 1, c, 3, 0.25f);
  EXPECT_THAT(mix(16), ::testing::Each(0.0625f)) << "clip x source x one-shot scale";
  mixer.apply({.kind = Kind::MasterGain, .value = 0.5f});
  mix(16);  // the source gain did not change: no ramp
  EXPECT_THAT(out, ::testing::Each(0.03125f)) << "x master";
}

TEST_F(MixerTest, StereoClipsKeepTheirChannelsAndMonoFeedsBoth) {
  const std::vector<float> lr = {0.125f, -0.25f, 0.375f, -0.5f};
  const AudioClip stereo = AudioClip::fromSamples(std::span<const float>(lr), 2);
  const AudioClip mono = constantClip(0.0625f, 2);
  start(0, 1, stereo);
  start(1, 1, mono);
  // The mono sample is added to both sides at full level: 0.125 + 0.0625 = 0.1875 on the left,
  // -0.25 + 0.0625 = -0.1875 on the right. The third frame lies past both two-frame clips and is
  // zero.
  EXPECT_THAT(mix(3),
              ::testing::Pointwise(::testing::FloatEq(), std::vector<float>{0.1875f, -0.1875f, 0.4375f, -0.4375f, 0, 0}));
}

TEST_F(MixerTest, StatusCarriesGenerationPositionAndDone) {
  const AudioClip c = constantClip(0.1f, 100);
  start(5, 7, c);
  EXPECT_EQ(mixer.status(5).generation, 7u);
  EXPECT_FALSE(mixer.status(5).done);
  mix(60);
  EXPECT_EQ(mixer.status(5).position, 60u);
  EXPECT_FALSE(mixer.status(5).done);
  // 60 + 40 frames end exactly on the clip's last sample, so done must not wait for another block
  // that finds nothing left.
  mix(40);
  EXPECT_TRUE(mixer.status(5).done) << "done in the block that mixed the last sample";
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(MixerTest, CommandsForAnOlderGenerationAreIgnored) {
  const AudioClip c = constantClip(0.125f, 1000);
  start(2, 1, c);
  mixer.apply({.kind = Kind::StopVoice, .voice = 2, .generation = 1});
  start(2, 2, c);  // the slot reused
  // Carries generation 1 while the slot now plays generation 2. If it were obeyed, a late stop for
  // the old sound would cut off the new one.
  mixer.apply({.kind = Kind::StopVoice, .voice = 2, .generation = 1});
  mixer.apply({.kind = Kind::SetLoop, .flag = true, .voice = 2, .generation = 1});
  mix(10);
  EXPECT_EQ(mixer.status(2).generation, 2u);
  EXPECT_FALSE(mixer.status(2).done);
  EXPECT_FLOAT_EQ(out[0], 0.125f);
  // Together with the 10 frames above this is the clip's full 1000, so a voice that loops would
  // not be done here.
  mix(990);
  EXPECT_TRUE(mixer.status(2).done) << "the stale SetLoop did not make it loop";
}

TEST_F(MixerTest, StopSourceStopsOnlyItsVoices) {
  const AudioClip c = constantClip(0.125f, 1000);
  start(0, 1, c, 1);
  start(1, 1, c, 1);
  start(2, 1, c, 2);
  mixer.apply({.kind = Kind::StopSource, .source = 1});
  mix(4);
  EXPECT_TRUE(mixer.status(0).done);
  EXPECT_TRUE(mixer.status(1).done);
  EXPECT_FALSE(mixer.status(2).done);
  // One voice is left at 0.125; all three together would give 0.375.
  EXPECT_FLOAT_EQ(out[0], 0.125f);
}

TEST_F(MixerTest, PausedSourceHoldsItsVoices) {
  const AudioClip c = rampClip(1000);
  start(0, 1, c, 4);
  mix(10);
  mixer.apply({.kind = Kind::SourcePause, .flag = true, .source = 4});
  mix(10);
  EXPECT_THAT(out, ::testing::Each(0.0f));
  // The pause freezes the position as well as muting the output, so the first sample after
  // resuming is number 10 of the ramp, not number 20.
  EXPECT_EQ(mixer.status(0).position, 10u);
  mixer.apply({.kind = Kind::SourcePause, .flag = false, .source = 4});
  mix(1);
  EXPECT_FLOAT_EQ(out[0], 10 * kRampStep);
}

TEST_F(MixerTest, EmptyOrMissingClipIsDoneAtOnce) {
  // No clip is given. The voice is done as soon as the command is applied, without a mix, and
  // still reports its generation so that the status can be matched to this start.
  mixer.apply({.kind = Kind::StartVoice, .voice = 9, .generation = 3});
  EXPECT_TRUE(mixer.status(9).done);
  EXPECT_EQ(mixer.status(9).generation, 3u);
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(MixerTest, OutOfRangeIndicesAreIgnored) {
  const AudioClip c = constantClip(0.1f, 10);
  // kMaxVoices and kMaxSources are each one past the last valid index. A start with either one bad
  // must leave no voice active.
  start(uint16_t(engine::audio::kMaxVoices), 1, c);
  start(0, 1, c, uint16_t(engine::audio::kMaxSources));
  mixer.apply({.kind = Kind::StopSource, .source = 60000});
  EXPECT_EQ(mixer.activeVoices(), 0);
  EXPECT_EQ(mixer.status(-1).generation, 0u);
}

TEST_F(MixerTest, QuietMixesAreUntouchedByTheLimiter) {
  const AudioClip a = sineClip(440.0f, 0.4f, 0.1f);
  const AudioClip b = sineClip(660.0f, 0.4f, 0.1f);
  start(0, 1, a);
  start(1, 1, b);
  mix(2000);
  // Two sines of 0.4 never sum above 0.8. The gain must be exactly 1, as the bit-exact comparison
  // below allows no rounding from a multiplication.
  EXPECT_EQ(mixer.limiterGain(), 1.0f);
  const auto sa = a.decoded();
  const auto sb = b.decoded();
  for (size_t i = 0; i < 2000; ++i) ASSERT_EQ(out[2 * i], sa[i] + sb[i]) << "bit-exact sum at " << i;
}

TEST_F(MixerTest, LimiterBoundsAnyPileAndRecoversAfterwards) {
  // 200 voices of full-scale noise-like content at different offsets.
  std::vector<float> noise(4410);
  uint32_t x = 12345;
  for (float& s : noise) {
    // A linear congruential step; the unsigned wrap-around is well defined and the fixed seed
    // repeats the same noise each run. The top 24 bits divided by 2^23 give 0 to just under 2, so
    // s lies in [-1, 1).
    x = x * 1664525u + 1013904223u;
    s = float(x >> 8) / float(1 << 23) - 1.0f;
  }
  const AudioClip loud = AudioClip::fromSamples(std::span<const float>(noise));
  for (uint16_t v = 0; v < 200; ++v) {
    start(v, 1, loud);
    // Seven frames between starts shift the voices against each other. All 200 overlap, since the
    // starts span about 1400 frames of a 4410-frame clip. Each block is checked because the peak
    // must hold while the pile grows, not only once the gain has settled.
    mix(7);
    ASSERT_LE(*std::max_element(out.begin(), out.end()), kLimiterCeiling);
    ASSERT_GE(*std::min_element(out.begin(), out.end()), -kLimiterCeiling);
  }
  // Long enough for the voice started last to finish, so the next mix holds nothing but the
  // limiter's recovery.
  mix(4410);
  EXPECT_LE(*std::max_element(out.begin(), out.end()), kLimiterCeiling);
  EXPECT_GE(*std::min_element(out.begin(), out.end()), -kLimiterCeiling);
  EXPECT_LT(mixer.limiterGain(), 0.5f);
  mix(44100 * 3);  // three seconds of silence
  EXPECT_EQ(mixer.limiterGain(), 1.0f) << "back to unity, exactly";
}

TEST_F(MixerTest, MixingAnOddOrTinyBufferIsSafe) {
  const AudioClip clip = constantClip(0.5f, 100);
  start(0, 1, clip);
  std::vector<float> odd(5, -1.0f);
  // Five floats are two stereo frames and one lone sample. The lone one must be zeroed, not left
  // at -1.
  mixer.mix(odd);
  EXPECT_THAT(odd, ::testing::ElementsAre(0.5f, 0.5f, 0.5f, 0.5f, 0.0f));
  std::vector<float> none;
  mixer.mix(none);
}

}  // namespace
