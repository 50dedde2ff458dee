// Cost of the audio thread's work (mixing one device block) and of the main thread's
// (a frame with sounds playing, "is playing" queries).

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/scene/scene.h"

using namespace engine::audio;
using Kind = MixCommand::Kind;

namespace {

AudioClip tone(float hz, float seconds, int channels = 1) {
  std::vector<float> s(size_t(std::lround(seconds * kSampleRate)) * size_t(channels));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = 0.2f * float(std::sin(2.0 * std::numbers::pi * hz * double(i / size_t(channels)) / kSampleRate));
  return AudioClip::fromSamples(std::span<const float>(s), channels);
}

/// One device callback (512 frames, about 11.6 ms of sound) with N looping voices.
void mixBlock(benchmark::State& state, float pitch, int channels) {
  const AudioClip clip = tone(330.0f, 1.0f, channels);
  Mixer mixer;
  const int voices = int(state.range(0));
  for (int v = 0; v < voices; ++v)
    mixer.apply({.kind = Kind::StartVoice,
                 .flag = true,
                 .voice = uint16_t(v),
                 .generation = 1,
                 .value = 1.0f,
                 .pitch = pitch,
                 .clip = clip.data().get()});
  std::vector<float> out(512 * 2);
  for (auto _ : state) {
    mixer.mix(out);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_MixMono(benchmark::State& state) { mixBlock(state, 1.0f, 1); }
void BM_MixStereo(benchmark::State& state) { mixBlock(state, 1.0f, 2); }
void BM_MixPitched(benchmark::State& state) { mixBlock(state, 1.3f, 1); }
BENCHMARK(BM_MixMono)->Arg(1)->Arg(8)->Arg(32)->Arg(64)->Arg(256);
BENCHMARK(BM_MixStereo)->Arg(8)->Arg(64);
BENCHMARK(BM_MixPitched)->Arg(8)->Arg(64);

/// A headless frame of a level's sound: music asked for every frame, footsteps as
/// one-shots, a few voices; the silent output mixes 882 frames on the main thread.
void BM_SilentFrame(benchmark::State& state) {
  AudioSystem audio(AudioSystem::Mode::Silent);
  engine::scene::World world;
  audio.attach(world);
  auto& player = world.createObject("Player");
  auto& music = player.addComponent<AudioSource>();
  auto& effects = player.addComponent<AudioSource>();
  world.frame(0.02f);
  const AudioClip musicClip = tone(220.0f, 4.0f, 2);
  const AudioClip step = tone(800.0f, 0.15f);
  int i = 0;
  for (auto _ : state) {
    music.setClip(musicClip);
    if (!music.isPlaying()) music.play();
    if (++i % 8 == 0) effects.playOneShot(step);
    world.frame(0.02f);
  }
}
BENCHMARK(BM_SilentFrame);

/// isPlaying() with many voices in use: a scan of the voice slots.
void BM_IsPlaying(benchmark::State& state) {
  AudioSystem audio(AudioSystem::Mode::Silent);
  engine::scene::World world;
  audio.attach(world);
  auto& obj = world.createObject("Speaker");
  auto& a = obj.addComponent<AudioSource>();
  auto& b = obj.addComponent<AudioSource>();
  world.frame(0.02f);
  const AudioClip clip = tone(440.0f, 10.0f);
  for (int v = 0; v < state.range(0); ++v) b.playOneShot(clip);
  for (auto _ : state) benchmark::DoNotOptimize(a.isPlaying());
}
BENCHMARK(BM_IsPlaying)->Arg(0)->Arg(64)->Arg(255);

}  // namespace

BENCHMARK_MAIN();
