#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "content/sounds.h"
#include "engine/core/hash.h"

namespace {

using engine::audio::AudioClip;
using engine::audio::kSampleRate;

float rms(std::span<const float> s) {
  double sum = 0;
  for (float x : s) sum += double(x) * x;
  return s.empty() ? 0.0f : float(std::sqrt(sum / double(s.size())));
}

TEST(Sounds, EveryClipHasSoundAndStaysInRange) {
  const content::GameSounds& s = content::gameSounds();
  std::vector<const AudioClip*> all = {&s.jump, &s.land, &s.throwWhoosh, &s.door, &s.unlock, &s.glassBreak,
                                       &s.eat, &s.caught};
  ASSERT_GE(s.footsteps.size(), 4u);
  for (const AudioClip& f : s.footsteps) all.push_back(&f);
  for (const AudioClip* c : all) {
    SCOPED_TRACE(c->name());
    ASSERT_FALSE(c->empty());
    float peak = 0;
    for (float x : c->decoded()) {
      ASSERT_TRUE(std::isfinite(x));
      peak = std::max(peak, std::fabs(x));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.05f);
  }
  // Footsteps are soft, and no two variants are the same sound.
  for (size_t i = 0; i < s.footsteps.size(); ++i) {
    float peak = 0;
    for (float x : s.footsteps[i].decoded()) peak = std::max(peak, std::fabs(x));
    EXPECT_LE(peak, 0.5f);
    for (size_t j = 0; j < i; ++j) {
      auto a = s.footsteps[i].pcm(), b = s.footsteps[j].pcm();
      EXPECT_FALSE(a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin())) << i << " " << j;
    }
  }
}

TEST(Sounds, MusicLoopsJoinWithoutAClick) {
  const AudioClip level = content::makeMusic(content::Music::Theme1);
  const AudioClip chase = content::makeMusic(content::Music::Chase);
  for (const AudioClip* c : {&level, &chase}) {
    SCOPED_TRACE(c->name());
    const std::vector<float> samples = c->decoded();
    std::span<const float> x = samples;
    ASSERT_EQ(c->channels(), 1);
    EXPECT_GE(c->length(), 8.0);
    EXPECT_LE(c->length(), 16.0);
    const size_t n = x.size();
    // Around the seam, the step from the last sample to the first is no bigger than
    // the steps the music takes anyway just before and after it.
    const size_t w = 256;
    float typical = 0;
    for (size_t i = 0; i < w; ++i) typical = std::max({typical, std::fabs(x[i + 1] - x[i]), std::fabs(x[n - 1 - i] - x[n - 2 - i])});
    EXPECT_LE(std::fabs(x[0] - x[n - 1]), typical * 1.5f + 1e-4f);
    // Neither end fades to silence (a loop made by cutting a piece fades in and out,
    // which a player hears as a hole every time round).
    const size_t tenth = size_t(kSampleRate / 10);
    const float whole = rms(x);
    EXPECT_GT(rms(x.first(tenth)), 0.3f * whole);
    EXPECT_GT(rms(x.last(tenth)), 0.3f * whole);
  }
}

TEST(Sounds, TheSameSamplesEveryTime) {
  content::GameSounds a = content::makeGameSounds();
  const content::GameSounds& b = content::gameSounds();
  for (auto [x, y] : {std::pair{&a.door, &b.door}, {&a.footsteps[2], &b.footsteps[2]}}) {
    auto p = x->pcm(), q = y->pcm();
    ASSERT_EQ(p.size(), q.size());
    EXPECT_TRUE(std::equal(p.begin(), p.end(), q.begin())) << x->name();
  }
}

// Each piece of music, made on its own, is the very piece the game played when all of
// them were made together: same name, length and every sample.
TEST(Sounds, EachPieceOfMusicHasItsKnownSamples) {
  using content::Music;
  struct Known {
    Music music;
    const char* name;
    int64_t frames;
    uint64_t hash;
  };
  const Known known[] = {
      {Music::Menu, "menu_music", 582120, 0x80e314409261fa12ull},
      {Music::Chase, "chase_music", 352800, 0x6ef5af2fd4c0f282ull},
      {Music::Theme1, "level_music", 529200, 0x011662fa1d8e8186ull},
      {Music::Theme2, "level_theme1", 550368, 0xe9daca865e2920a9ull},
      {Music::Theme3, "level_theme2", 564480, 0x41ef35b9545c913full},
      {Music::Theme4, "level_theme3", 592704, 0xae14a92160c12533ull},
      {Music::Theme5, "level_theme4", 620928, 0x2265ac8cfefd9737ull},
  };
  static_assert(std::size(known) == content::kMusicCount);
  for (const Known& k : known) {
    const AudioClip c = content::makeMusic(k.music);
    SCOPED_TRACE(k.name);
    EXPECT_EQ(c.name(), k.name);
    EXPECT_EQ(content::musicName(k.music), std::string(k.name));
    EXPECT_EQ(c.channels(), 1);
    EXPECT_EQ(c.frames(), k.frames);
    EXPECT_EQ(engine::core::Hasher().span(c.pcm()).value(), k.hash);
  }
}

}  // namespace
