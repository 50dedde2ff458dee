/*
 * Checks the sound-building functions by measuring the float buffers they fill, at 44100 samples
 * per second. Upward zero crossings stand for frequency, RMS for the level of a waveform and the
 * peak for its bounds. Tones and notes write into a buffer, while filters, envelopes, normalizing
 * and fades rework it in place, so the order of calls shapes the result. The last test chains them
 * into a clip.
 */
#include <gmock/gmock.h>

#include "tests/audio/audio_fixture.h"

using namespace tiptoe::test;
namespace synth = engine::audio::synth;

namespace {

// Counts steps from below zero to zero or above, so a sample of exactly zero is counted once. The
// start of a tone has no sample before it, so 100 cycles can read as 99; callers allow for that.
int zeroCrossingsUp(std::span<const float> s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++n;
  return n;
}

// Sums in double to keep precision over long buffers. The span must not be empty, or the division
// gives NaN.
double rms(std::span<const float> s) {
  double sum = 0;
  for (float x : s) sum += double(x) * x;
  return std::sqrt(sum / double(s.size()));
}

TEST(Synth, FramesFor) {
  EXPECT_EQ(synth::framesFor(1.0f), 44100u);
  EXPECT_EQ(synth::framesFor(0.02f), 882u);
  // A negative length gives no frames instead of wrapping to a huge unsigned count.
  EXPECT_EQ(synth::framesFor(-1.0f), 0u);
}

struct WaveCase {
  synth::Wave wave;
  // A sine has 1/sqrt(2), about 0.707. Triangle and saw spend equal time at each level from -1 to
  // 1, so their mean square is 1/3 and their RMS about 0.577.
  double expectedRms;  // of a full-scale wave
};

// Indexed by the numeric value of Wave, so the order must match the enum.
const char* const kWaveNames[] = {"Sine", "Square", "Triangle", "Saw", "Noise"};

class Waves : public ::testing::TestWithParam<WaveCase> {};

TEST_P(Waves, PeriodicFullScaleAtTheirFrequency) {
  std::vector<float> s(44100);
  synth::addTone(s, {.wave = GetParam().wave, .frequency = 100.0f});
  EXPECT_NEAR(zeroCrossingsUp(s), 100, 1);
  EXPECT_LE(peakOf(s), 1.0f);
  EXPECT_NEAR(rms(s), GetParam().expectedRms, 0.01);
}

INSTANTIATE_TEST_SUITE_P(All, Waves,
                         ::testing::Values(WaveCase{synth::Wave::Sine, 1.0 / std::sqrt(2.0)},
                                           WaveCase{synth::Wave::Square, 1.0},
                                           WaveCase{synth::Wave::Triangle, 1.0 / std::sqrt(3.0)},
                                           WaveCase{synth::Wave::Saw, 1.0 / std::sqrt(3.0)}),
                         [](const auto& info) { return std::string(kWaveNames[int(info.param.wave)]); });

TEST(Synth, NoiseIsDeterministicPerSeedAndCentred) {
  std::vector<float> a(20000), b(20000), c(20000);
  synth::addTone(a, {.wave = synth::Wave::Noise, .seed = 7});
  synth::addTone(b, {.wave = synth::Wave::Noise, .seed = 7});
  synth::addTone(c, {.wave = synth::Wave::Noise, .seed = 8});
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  double mean = 0;
  for (float x : a) mean += x;
  // The mean of 20000 uniform values strays by about 0.577 / sqrt(20000) = 0.004, so 0.02 is a
  // wide margin.
  EXPECT_NEAR(mean / double(a.size()), 0.0, 0.02);
  EXPECT_NEAR(rms(a), 1.0 / std::sqrt(3.0), 0.02) << "uniform in [-1, 1]";
}

TEST(Synth, ToneStartDurationAndSweep) {
  std::vector<float> s(44100);
  synth::addTone(s, {.frequency = 200.0f, .amplitude = 0.5f, .startSeconds = 0.25f, .durationSeconds = 0.5f});
  // The tone covers 0.25 s to 0.75 s, samples 11025 to 33074, and both sides must stay exactly
  // zero. Its 0.5 s at 200 Hz give the 100 crossings below.
  EXPECT_EQ(peakOf(std::span<const float>(s).first(11025)), 0.0f);
  EXPECT_EQ(peakOf(std::span<const float>(s).subspan(33075)), 0.0f);
  EXPECT_NEAR(peakOf(s), 0.5f, 1e-4f);
  EXPECT_NEAR(zeroCrossingsUp(s), 100, 1);

  std::vector<float> sweep(44100);
  synth::addTone(sweep, {.frequency = 100.0f, .frequencyEnd = 400.0f});
  const int low = zeroCrossingsUp(std::span<const float>(sweep).first(4410));
  const int high = zeroCrossingsUp(std::span<const float>(sweep).last(4410));
  // A linear sweep averages 115 Hz over the first tenth of a second, about 11.5 cycles, and 385 Hz
  // over the last, about 38.5.
  EXPECT_NEAR(low, 10, 2);
  EXPECT_NEAR(high, 39, 2);
}

TEST(Synth, AdsrShape) {
  // The release lies inside the note's length, given as the third argument: for 1 s it starts at
  // 0.8. At 0.15 the decay is halfway from 1 to 0.5, giving 0.75; at 0.9 the release is halfway
  // from 0.5 to 0, giving 0.25.
  const synth::Adsr e{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
  EXPECT_FLOAT_EQ(synth::envelopeAt(e, 0.0f, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(synth::envelopeAt(e, 0.05f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(synth::envelopeAt(e, 0.1f, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(synth::envelopeAt(e, 0.15f, 1.0f), 0.75f);
  EXPECT_FLOAT_EQ(synth::envelopeAt(e, 0.5f, 1.0f), 0.5f);
  EXPECT_NEAR(synth::envelopeAt(e, 0.9f, 1.0f), 0.25f, 1e-6f);
  EXPECT_FLOAT_EQ(synth::envelopeAt(e, 1.0f, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(synth::envelopeAt(e, -0.1f, 1.0f), 0.0f);
  // A note shorter than its release fades over all of it and is not silent.
  EXPECT_GT(synth::envelopeAt(e, 0.05f, 0.1f), 0.0f);
  EXPECT_LT(synth::envelopeAt(e, 0.09f, 0.1f), synth::envelopeAt(e, 0.05f, 0.1f));
  // No attack: full level at once.
  EXPECT_FLOAT_EQ(synth::envelopeAt({.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f}, 0.0f, 1.0f),
                  1.0f);
}

TEST(Synth, NotesAndEnvelopesShapeTheTone) {
  std::vector<float> s(synth::framesFor(0.5f));
  synth::addNote(s, {.wave = synth::Wave::Square, .durationSeconds = 0.4f},
                 {.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.1f});
  EXPECT_FLOAT_EQ(s[0], 1.0f);
  EXPECT_EQ(peakOf(std::span<const float>(s).last(4410)), 0.0f);
  // At 0.39 s a tenth of the 0.1 s release remains, so the square wave is down to about 0.1.
  EXPECT_LT(std::fabs(s[synth::framesFor(0.39f)]), 0.15f) << "fading out";

  std::vector<float> flat(1000, 1.0f);
  synth::applyEnvelope(flat, {.attack = 0.01f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f});
  EXPECT_FLOAT_EQ(flat[0], 0.0f);
  // The attack takes 441 samples, so sample 220 is halfway up.
  EXPECT_NEAR(flat[220], 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(flat[999], 1.0f);
}

TEST(Synth, FiltersSeparateLowFromHigh) {
  auto level = [](float hz, bool low) {
    std::vector<float> s(22050);
    synth::addTone(s, {.frequency = hz});
    low ? synth::lowPass(s, 500.0f) : synth::highPass(s, 500.0f);
    // Only the second half is measured, which leaves out the filter's settling. An untouched sine
    // reads 0.707. With a first-order slope, 8000 Hz at 16 times the cutoff keeps about 0.044 in
    // the low pass, and 50 Hz at a tenth of it about 0.07 in the high pass.
    return rms(std::span<const float>(s).last(11025));
  };
  EXPECT_GT(level(50.0f, true), 0.65);
  EXPECT_LT(level(8000.0f, true), 0.06);
  EXPECT_LT(level(50.0f, false), 0.1);
  EXPECT_GT(level(8000.0f, false), 0.65);
}

TEST(Synth, MixScaleNormalizeFade) {
  std::vector<float> out(10, 0.0f);
  const std::vector<float> in = {1.0f, 2.0f, 3.0f};
  // Offset 8 leaves room for two of the three samples, 1 x 0.5 and 2 x 0.5; the third would land
  // at index 10 and is dropped.
  synth::mixInto(out, in, 0.5f, 8);  // clipped at the end
  EXPECT_THAT(out, ::testing::ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 1.0f));
  synth::mixInto(out, in, 1.0f, 20);  // entirely past the end
  synth::normalize(out, 0.5f);
  EXPECT_FLOAT_EQ(out[9], 0.5f);
  std::vector<float> silent(4, 0.0f);
  // Silence has a peak of zero, so there is no factor that could raise it; the samples must stay
  // zero and not become NaN.
  synth::normalize(silent);
  EXPECT_THAT(silent, ::testing::Each(0.0f));

  std::vector<float> ones(1000, 1.0f);
  synth::fadeEdges(ones, 0.001f);
  EXPECT_FLOAT_EQ(ones[0], 0.0f);
  EXPECT_FLOAT_EQ(ones[999], 0.0f);
  EXPECT_FLOAT_EQ(ones[500], 1.0f);
}

TEST(Synth, AFootstepInAFewLines) {
  std::vector<float> s(synth::framesFor(0.12f));
  synth::addNote(s, {.wave = synth::Wave::Noise, .amplitude = 0.8f, .seed = 3},
                 {.attack = 0.002f, .decay = 0.04f, .sustain = 0.1f, .release = 0.05f});
  synth::addNote(s, {.frequency = 90.0f, .frequencyEnd = 50.0f, .amplitude = 0.5f},
                 {.attack = 0.001f, .decay = 0.05f, .sustain = 0.0f, .release = 0.02f});
  synth::lowPass(s, 1200.0f);
  // Comes after the low pass, which changes the peak; in the other order the clip would not reach
  // 0.8.
  synth::normalize(s, 0.8f);
  const AudioClip clip = AudioClip::fromSamples(std::span<const float>(s), 1, kSampleRate, "step");
  EXPECT_EQ(clip.frames(), 5292);
  // Storing the clip as PCM rounds each sample to the nearest step, so the peak may move by half a
  // step.
  EXPECT_NEAR(peakOf(clip.decoded()), 0.8f, engine::audio::kPcmScale / 2);
}

}  // namespace
