// With no sound card the game mixes nothing: the voices only keep time. They must keep
// it exactly as a mixed run does, frame by frame: a clip that plays, loops, changes
// pitch, pauses and ends, and one-shots over it.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"

namespace {

using engine::audio::AudioClip;
using engine::audio::AudioSource;
using engine::audio::AudioSystem;

AudioClip clipOf(int64_t frames) {
  std::vector<float> s(size_t(frames), 0.25f);
  return AudioClip::fromSamples(std::span<const float>(s));
}

struct Step {
  bool playing;
  double time;
};

/// Plays the same script on a silent system that mixes or one that only keeps time.
std::vector<Step> play(bool mix) {
  AudioSystem audio(AudioSystem::Mode::Silent, mix);
  engine::scene::World world;
  audio.attach(world);
  AudioSource* source = nullptr;
  world.addScene("S", [&](engine::scene::World& w) { source = &w.createObject("Speaker").addComponent<AudioSource>(); });
  world.loadSceneNow("S");
  const AudioClip tune = clipOf(3000), blip = clipOf(700);
  std::vector<Step> steps;
  for (int f = 0; f < 60; ++f) {
    switch (f) {
      case 1: source->setClip(tune); source->play(); break;
      case 4: source->setLoop(true); break;
      case 9: source->setPitch(1.37f); break;
      case 12: source->pause(); break;
      case 15: source->unPause(); break;
      case 18: source->playOneShot(blip); break;
      case 25: source->setLoop(false); break;
      case 40: source->play(); source->setPitch(0.5f); break;
      default: break;
    }
    world.frame(0.02f);
    steps.push_back({source->isPlaying(), source->time()});
  }
  EXPECT_EQ(audio.lastOutput().empty(), !mix);
  return steps;
}

TEST(SilentAudio, KeepingTimeWithoutMixingPlaysAndEndsEveryVoiceAsMixingDoes) {
  const std::vector<Step> mixed = play(true), timed = play(false);
  ASSERT_EQ(mixed.size(), timed.size());
  int playingFrames = 0;
  for (size_t f = 0; f < mixed.size(); ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(timed[f].playing, mixed[f].playing);
    EXPECT_DOUBLE_EQ(timed[f].time, mixed[f].time);
    playingFrames += mixed[f].playing;
  }
  EXPECT_GT(playingFrames, 20);
  EXPECT_FALSE(mixed.back().playing) << "the last play ran out";
}

}  // namespace
