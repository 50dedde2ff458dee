// Playing sounds in a steady-state frame allocates nothing: a counting operator new
// watches the frames of a busy scene once it has warmed up.

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/audio/audio_fixture.h"
#include "tests/support/alloc_counter.h"


using namespace tiptoe::test;

namespace {

TEST_F(AudioWorld, SteadyFramesDoNotAllocate) {
  const AudioClip music = sineClip(220.0f, 0.3f, 2.0f);
  const AudioClip steps[2] = {sineClip(900.0f, 0.2f, 0.1f), sineClip(700.0f, 0.2f, 0.1f)};
  const AudioClip jump = sineClip(500.0f, 0.2f, 0.3f);
  AudioSource& effects = speaker->addComponent<AudioSource>();
  auto frame = [&](int i) {
    // The music player's pattern, footsteps as one-shots, a jump sound, a volume slider.
    source->setClip(music);
    if (!source->isPlaying()) source->play();
    if (i % 7 == 0) effects.playOneShot(steps[i % 2], 0.8f);
    if (i % 23 == 0) {
      effects.setClip(jump);
      effects.play();
    }
    effects.setVolume(float(i % 10) / 10.0f);
    audio.setGlobalVolume(i % 50 == 0 ? 0.5f : 1.0f);
    if (i % 97 == 0) effects.stop();
    world.frame(kFrame);
  };
  for (int i = 0; i < 200; ++i) frame(i);  // warm up
  const long long before = tiptoe::alloc::threadCount();
  for (int i = 200; i < 700; ++i) frame(i);
  EXPECT_EQ(tiptoe::alloc::threadCount() - before, 0);
}

}  // namespace
