/*
 * Builds WAV images and sample arrays in memory, turns them into AudioClips, and compares the
 * stored 16-bit samples with values worked out by hand. wavBytes produces a valid file image;
 * WavFiles writes it to a temporary directory for loadWav, and the damage tests patch bytes of
 * that image at fixed offsets, so they depend on its exact layout. The later tests skip files and
 * cover conversion, resampling, sharing and refused arguments. Failures have to give an empty clip
 * and one log entry each.
 */
#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/audio/audio_fixture.h"
#include "tests/support/temp_dir.h"

using namespace tiptoe::test;

namespace {

// Appends the raw bytes of v in the host's byte order. The copy goes through memcpy because a
// field may land at an address not aligned for T, and T has to be trivially copyable.
template <class T>
void put(std::vector<uint8_t>& b, T v) {
  const size_t at = b.size();
  b.resize(at + sizeof(T));
  std::memcpy(b.data() + at, &v, sizeof(T));
}

/// A canonical RIFF/WAVE image: format 1 (PCM) or 3 (float), little-endian host.
template <class Sample>
std::vector<uint8_t> wavBytes(const std::vector<Sample>& samples, int channels, int rate, uint16_t format) {
  std::vector<uint8_t> b;
  const uint32_t dataBytes = uint32_t(samples.size() * sizeof(Sample));
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the whole fmt chunk and 8
  // for the data header make 36, plus the samples.
  put<uint32_t>(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put<uint32_t>(b, 16);
  put<uint16_t>(b, format);
  put<uint16_t>(b, uint16_t(channels));
  put<uint32_t>(b, uint32_t(rate));
  // Bytes per second, then bytes per frame below: 44100 Hz mono in 16 bits gives 88200 and 2.
  put<uint32_t>(b, uint32_t(rate * channels * int(sizeof(Sample))));
  put<uint16_t>(b, uint16_t(channels * int(sizeof(Sample))));
  put<uint16_t>(b, uint16_t(8 * sizeof(Sample)));
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put<uint32_t>(b, dataBytes);
  for (Sample s : samples) put<Sample>(b, s);
  return b;
}

class WavFiles : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = dir.file(name);
    // The temporary stream is closed at the end of the statement, so the caller can load the file
    // at once.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }
  tiptoe::test::TempDir dir{"audio"};
};

TEST_F(WavFiles, SixteenBitMonoLoadsWithItsLengthAndSamples) {
  std::vector<int16_t> s(44100);
  // A sawtooth from -30000 to 29700, which fits 16 bits. The cast to int matters: in size_t, 0 -
  // 100 would wrap round. Sample 150 is (150 - 100) * 300 = 15000.
  for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t((int(i) % 200 - 100) * 300);
  const AudioClip clip = AudioClip::loadWav(write("step.wav", wavBytes(s, 1, 44100, 1)));
  ASSERT_FALSE(clip.empty());
  EXPECT_EQ(clip.channels(), 1);
  EXPECT_EQ(clip.frames(), 44100);
  EXPECT_DOUBLE_EQ(clip.length(), 1.0);
  EXPECT_EQ(clip.pcm()[0], -30000);
  EXPECT_EQ(clip.pcm()[150], 15000);
  EXPECT_EQ(clip.sample(150), 15000.0f / 32768.0f);
  EXPECT_THAT(clip.name(), ::testing::EndsWith("step.wav"));
}

TEST_F(WavFiles, OtherRatesAreResampledAndStereoKept) {
  // 0.5 s of stereo at 22050 Hz, left at +0.25 and right at -0.5.
  std::vector<float> s;
  for (int i = 0; i < 11025; ++i) s.insert(s.end(), {0.25f, -0.5f});
  const AudioClip clip = AudioClip::loadWav(write("door.wav", wavBytes(s, 2, 22050, 3)));
  ASSERT_FALSE(clip.empty());
  EXPECT_EQ(clip.channels(), 2);
  // The resampler may be a few frames off the exact length, hence the tolerance of 64.
  EXPECT_NEAR(double(clip.frames()), 22050.0, 64.0) << "0.5 s at 44100 Hz";
  // Samples are interleaved, so even indexes are left and odd ones right. Index 2000 is frame
  // 1000, well away from the ends of the clip.
  EXPECT_NEAR(clip.sample(2000), 0.25f, 1e-3f);
  EXPECT_NEAR(clip.sample(2001), -0.5f, 1e-3f);
}

TEST_F(WavFiles, ALoadedClipPlaysForItsLength) {
  // 8820 samples are 0.2 s, which is ten frames of 882.
  const AudioClip clip = AudioClip::loadWav(write("jump.wav", wavBytes(std::vector<int16_t>(8820, 1000), 1, 44100, 1)));
  AudioSystem audio;
  engine::scene::World world;
  audio.attach(world);
  auto& obj = world.createObject("Player");
  world.frame(kFrame);
  AudioSource& s = obj.addComponent<AudioSource>(AudioSourceDesc{.clip = clip});
  s.play();
  int n = 0;
  // The cap of 100 keeps a clip that never ends from hanging the test.
  while (s.isPlaying() && n < 100) {
    world.frame(kFrame);
    ++n;
  }
  EXPECT_EQ(n, 10);
}

TEST_F(WavFiles, MissingFileLogsAndGivesAnEmptyClip) {
  ExpectLog expect("audio.clip");
  const AudioClip clip = AudioClip::loadWav(dir.file("nope.wav"));
  EXPECT_TRUE(clip.empty());
  EXPECT_EQ(clip.frames(), 0);
  EXPECT_EQ(clip.length(), 0.0);
  EXPECT_EQ(expect.count(), 1);
}

TEST_F(WavFiles, DamagedFilesLogAndGiveEmptyClips) {
  // The header takes 44 bytes: the RIFF size is at offset 4, the format tag at 20, the rate at 24
  // and the data size at 40. The patches below rely on these places.
  auto good = wavBytes(std::vector<int16_t>(1000, 5), 1, 44100, 1);
  std::vector<uint8_t> noise(300);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint8_t(i * 37);
  auto badFormat = good;
  badFormat[20] = 0x77;  // an unknown format tag
  auto badRate = good;
  std::memset(badRate.data() + 24, 0, 4);  // 0 Hz
  // A hundred bytes that declare a 4 GB data chunk: SDL would allocate all of it.
  auto hugeChunk = std::vector<uint8_t>(good.begin(), good.begin() + 100);
  std::memset(hugeChunk.data() + 40, 0xff, 4);
  // A whole header and no samples.
  auto noSamples = std::vector<uint8_t>(good.begin(), good.begin() + 44);
  std::memset(noSamples.data() + 40, 0, 4);
  // Clears the size and then sets its lowest byte, which comes first in little-endian order: 36 is
  // the right RIFF size for a file with no samples.
  std::memset(noSamples.data() + 4, 0, 4);
  noSamples[4] = 36;
  const std::vector<std::vector<uint8_t>> cases = {
      {},                                                     // empty file
      std::vector<uint8_t>(good.begin(), good.begin() + 20),  // cut inside the header
      noise,
      badFormat,
      badRate,
      hugeChunk,
      noSamples};
  for (size_t i = 0; i < cases.size(); ++i) {
    // Made anew for each case, so one case logging twice cannot make up for another that logs
    // nothing.
    ExpectLog expect("audio.clip");
    const AudioClip clip = AudioClip::loadWav(write("bad" + std::to_string(i) + ".wav", cases[i]));
    EXPECT_TRUE(clip.empty()) << "case " << i;
    EXPECT_EQ(expect.count(), 1) << "case " << i;
  }
}

TEST(AudioClip, FromMemoryToo) {
  const auto bytes = wavBytes(std::vector<int16_t>(441, 16384), 1, 44100, 1);
  const AudioClip clip = AudioClip::loadWavMemory(bytes, "tick");
  EXPECT_EQ(clip.frames(), 441);
  EXPECT_EQ(clip.pcm()[10], 16384);
  EXPECT_EQ(clip.name(), "tick");
}

TEST(AudioClip, FromSamplesConvertsResamplesAndCleans) {
  const std::vector<int16_t> pcm = {-32768, 0, 16384, 32767};
  const AudioClip a = AudioClip::fromSamples(std::span<const int16_t>(pcm));
  EXPECT_THAT(a.pcm(), ::testing::ElementsAreArray(pcm)) << "16-bit samples are kept as they are";
  EXPECT_THAT(a.decoded(), ::testing::ElementsAre(-1.0f, 0.0f, 0.5f, 32767.0f / 32768.0f));

  // Finite values beyond the range go to the nearest end, but NaN and infinity both become 0, so
  // infinity does not turn into a full-scale sample.
  const std::vector<float> bad = {2.0f, -3.0f, std::nanf(""), 0.25f, INFINITY};
  EXPECT_THAT(AudioClip::fromSamples(std::span<const float>(bad)).pcm(),
              ::testing::ElementsAre(32767, -32768, 0, 8192, 0));

  // Doubling the rate puts a midpoint between neighbours: 0 and 1 give 0.5, stored as 16384. The
  // last frame has no neighbour after it and is repeated, hence -32768 twice.
  const std::vector<float> slow = {0.0f, 1.0f, 0.0f, -1.0f};  // 4 frames at 22050 Hz
  const AudioClip up = AudioClip::fromSamples(std::span<const float>(slow), 1, 22050);
  EXPECT_EQ(up.frames(), 8);
  EXPECT_THAT(up.pcm(), ::testing::ElementsAre(0, 16384, 32767, 16384, 0, -16384, -32768, -32768));

  // 48000 values in stereo are 24000 frames, or 0.5 s at 48000 Hz, which is 22050 frames at 44100
  // Hz.
  std::vector<float> fast(48000, 0.5f);
  EXPECT_EQ(AudioClip::fromSamples(std::span<const float>(fast), 2, 48000).frames(), 22050);

  // 16-bit samples at another rate go through the same resampling.
  const std::vector<int16_t> slowPcm = {0, 16384, 0, -16384};
  EXPECT_THAT(AudioClip::fromSamples(std::span<const int16_t>(slowPcm), 1, 22050).pcm(),
              ::testing::ElementsAre(0, 8192, 16384, 8192, 0, -8192, -16384, -16384));
}

TEST(AudioClip, FloatsAreStoredAsTheNearest16BitSample) {
  struct Case {
    float in;
    int16_t out;
  };
  // Scaling is by 32768 with rounding to nearest: 1.6 steps become 2 and 1.4 become 1. 1.0 would
  // be 32768, one more than 16 bits hold, so it is stored as 32767.
  const Case cases[] = {
      {0.0f, 0},           {0.5f, 16384},        {-0.5f, -16384},      {1.0f, 32767},
      {-1.0f, -32768},     {1.4f / 32768, 1},    {1.6f / 32768, 2},    {-1.6f / 32768, -2},
      {0.4f / 32768, 0},   {-0.4f / 32768, 0},   {32766.6f / 32768, 32767},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::audio::floatToPcm(c.in), c.out) << c.in;

  // Any float in range comes back within half a 16-bit step: a truncating or wrongly
  // scaled conversion (or a byte-swapped store) is off by far more somewhere.
  std::vector<float> recipe(20000);
  uint32_t x = 99;
  for (float& s : recipe) {
    // A fixed start value and unsigned arithmetic, which wraps by definition, give the same
    // sequence on each run. Read as signed and divided by 2^31, the values spread over -1 to 1.
    x = x * 1664525u + 1013904223u;
    s = float(int32_t(x)) / 2147483648.0f;
  }
  const AudioClip clip = AudioClip::fromSamples(std::span<const float>(recipe), 2);
  const std::vector<float> back = clip.decoded();
  ASSERT_EQ(back.size(), recipe.size());
  float worst = 0.0f;
  for (size_t i = 0; i < back.size(); ++i) {
    worst = std::max(worst, std::fabs(back[i] - recipe[i]));
    ASSERT_EQ(clip.sample(int64_t(i)), back[i]);
  }
  EXPECT_LE(worst, engine::audio::kPcmScale / 2);
  EXPECT_GT(worst, engine::audio::kPcmScale / 4) << "the samples really were rounded to 16 bits";
  // Reading before the first or past the last sample gives silence.
  EXPECT_EQ(clip.sample(-1), 0.0f);
  EXPECT_EQ(clip.sample(int64_t(back.size())), 0.0f);
}

// Equality asks whether two clips share the same stored samples: b shares a's buffer, while c has
// equal content but its own. Two empty clips are equal.
TEST(AudioClip, CopiesShareAndCompareByIdentity) {
  const AudioClip a = constantClip(0.1f, 10);
  const AudioClip b = a;
  const AudioClip c = constantClip(0.1f, 10);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a.pcm().data(), b.pcm().data());
  EXPECT_EQ(AudioClip{}, AudioClip{});
  EXPECT_FALSE(bool(AudioClip{}));
}

TEST(AudioClip, BadArgumentsAreCallerBugs) {
  ExpectLog expect("check.failed");
  const std::vector<float> s(6, 0.1f);
  // Six samples divide evenly by three, so the channel count alone is at fault here. Below, a rate
  // of 0 is refused, and so are five samples in stereo, which end in half a frame.
  EXPECT_TRUE(AudioClip::fromSamples(std::span<const float>(s), 3).empty());
  EXPECT_TRUE(AudioClip::fromSamples(std::span<const float>(s), 1, 0).empty());
  EXPECT_TRUE(AudioClip::fromSamples(std::span<const float>(s.data(), 5), 2).empty());
  EXPECT_EQ(expect.count(), 3);
}

}  // namespace
