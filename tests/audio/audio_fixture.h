#pragma once
// A tiny world with a silent audio system and one object carrying an audio source,
// stepped with the headless frame time; plus clip makers whose samples make the
// mixed output easy to read (constant levels, ramps, sines).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "tests/support/log_capture.h"

namespace tiptoe::test {

using engine::audio::AudioClip;
using engine::audio::AudioSource;
using engine::audio::AudioSourceDesc;
using engine::audio::AudioSystem;
using engine::audio::kSampleRate;

inline constexpr float kFrame = 0.02f;     // the headless frame time
inline constexpr int kFrameSamples = 882;  // 0.02 s at 44100 Hz

/// Every sample at `level` for `frames` frames (mono).
inline AudioClip constantClip(float level, int64_t frames) {
  std::vector<float> s(size_t(frames), level);
  return AudioClip::fromSamples(std::span<const float>(s));
}

/// One 16-bit step: sample i of a ramp clip.
inline constexpr float kRampStep = engine::audio::kPcmScale;

/// Sample i is i * kRampStep (held at the top, 32767 steps, past that): the output
/// then tells how far into the clip the mix is.
inline AudioClip rampClip(int64_t frames) {
  std::vector<int16_t> s(static_cast<size_t>(frames));
  for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(std::min<size_t>(i, 32767));
  return AudioClip::fromSamples(std::span<const int16_t>(s));
}

inline AudioClip sineClip(float hz, float amplitude, float seconds) {
  std::vector<float> s(size_t(std::lround(seconds * kSampleRate)));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * float(std::sin(2.0 * std::numbers::pi * hz * double(i) / kSampleRate));
  return AudioClip::fromSamples(std::span<const float>(s));
}

inline float peakOf(std::span<const float> s) {
  float p = 0.0f;
  for (float x : s) p = std::max(p, std::fabs(x));
  return p;
}

/// Declared before the world so the world (and its sources) go first.
class AudioWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    audio.attach(world);
    world.addScene("S", [this](engine::scene::World& w) {
      speaker = &w.createObject("Speaker");
      source = &speaker->addComponent<AudioSource>();
    });
    world.loadSceneNow("S");
  }

  void frames(int n, float seconds = kFrame) {
    for (int i = 0; i < n; ++i) world.frame(seconds);
  }

  /// Frames run until the source stops playing (checked before each frame), up to `limit`.
  int framesWhilePlaying(AudioSource& s, int limit = 10000, float seconds = kFrame) {
    int n = 0;
    while (s.isPlaying() && n < limit) {
      world.frame(seconds);
      ++n;
    }
    return n;
  }

  /// Left channel of the last frame's mix.
  std::vector<float> left() const {
    std::vector<float> l;
    auto out = audio.lastOutput();
    for (size_t i = 0; i < out.size(); i += 2) l.push_back(out[i]);
    return l;
  }

  AudioSystem audio{AudioSystem::Mode::Silent};
  engine::scene::World world;
  engine::scene::GameObject* speaker = nullptr;
  AudioSource* source = nullptr;
};

}  // namespace tiptoe::test
