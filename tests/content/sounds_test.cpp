#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "content/sounds.h"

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
                                       &s.eat, &s.caught, &s.levelMusic, &s.chaseMusic};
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
  const content::GameSounds& s = content::gameSounds();
  for (const AudioClip* c : {&s.levelMusic, &s.chaseMusic}) {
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
  for (auto [x, y] : {std::pair{&a.door, &b.door}, {&a.levelMusic, &b.levelMusic}, {&a.footsteps[2], &b.footsteps[2]}}) {
    auto p = x->pcm(), q = y->pcm();
    ASSERT_EQ(p.size(), q.size());
    EXPECT_TRUE(std::equal(p.begin(), p.end(), q.begin())) << x->name();
  }
}

}  // namespace
