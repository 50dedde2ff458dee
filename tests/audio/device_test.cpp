// The real output path through SDL with its "disk" driver, which paces the callback in
// real time and writes every mixed sample to a file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/audio/audio_fixture.h"

using namespace tiptoe::test;

namespace {

TEST(AudioDevice, DiskDriverReceivesTheMix) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(driver && std::string(driver) == "disk") << "run through ctest, which sets SDL_AUDIODRIVER=disk";
  // The process id in the name keeps test processes that run at the same time from writing to one
  // file.
  const std::string file =
      (std::filesystem::temp_directory_path() / ("tiptoe_audio_disk_" + std::to_string(::getpid()) + ".raw")).string();
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    // The inner block destroys the audio system before the file is read back.
    AudioSystem audio(AudioSystem::Mode::Device);
    ASSERT_EQ(audio.mode(), AudioSystem::Mode::Device);
    engine::scene::World world;
    audio.attach(world);
    auto& obj = world.createObject("Speaker");
    world.frame(kFrame);
    AudioSource& s = obj.addComponent<AudioSource>(AudioSourceDesc{.clip = sineClip(441.0f, 0.5f, 0.25f)});
    s.setVolume(0.8f);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // The device's own clock ends the clip: about 0.25 s of real time.
    const auto begin = std::chrono::steady_clock::now();
    // The 10 s limit turns a stalled device into a failed check instead of a hang.
    while (s.isPlaying() && std::chrono::steady_clock::now() - begin < std::chrono::seconds(10)) {
      world.frame(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(s.isPlaying());
    // The bound lies well under the clip's 0.25 s to leave room for buffering, yet a driver that
    // swallowed the clip without pacing would still fail it.
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(150));
    world.frame(kFrame);
    EXPECT_EQ(audio.voicesInUse(), 0);
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float x;
  while (in.read(reinterpret_cast<char*>(&x), sizeof x)) samples.push_back(x);
  // Samples are interleaved stereo floats, so 0.25 s at 44100 Hz is 11025 frames, or 22050 values.
  ASSERT_GT(samples.size(), size_t(2 * 11025)) << "at least the clip's length was written";
  size_t loud = 0;
  for (float v : samples) loud += std::fabs(v) > 0.01f;
  EXPECT_NEAR(peakOf(samples), 0.4f, 0.01f) << "0.5 x volume 0.8";
  // Both channels of a 0.25 s clip: 22050 samples, of which the near-zero crossings
  // do not count.
  EXPECT_GT(loud, size_t(20000));
  // The clip has no more than 22050 samples to be loud, so a higher count means that it played on
  // past its end.
  EXPECT_LT(loud, size_t(22051));
  std::filesystem::remove(file);
}

}  // namespace

namespace {

TEST(AudioDevice, NoDeviceFallsBackToSilentAndKeepsTime) {
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string saved = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  {
    AudioSystem audio(AudioSystem::Mode::Device);
    EXPECT_EQ(audio.mode(), AudioSystem::Mode::Silent);
    engine::scene::World world;
    audio.attach(world);
    auto& obj = world.createObject("Speaker");
    world.frame(kFrame);
    AudioSource& s = obj.addComponent<AudioSource>(AudioSourceDesc{.clip = sineClip(441.0f, 0.5f, 0.1f)});
    s.play();
    int n = 0;
    // Nothing sleeps here, so only world.frame can move the clip forward. That makes the frame
    // count exact, and the limit of 100 ends the loop if silent mode keeps no time.
    while (s.isPlaying() && n < 100) {
      world.frame(kFrame);
      ++n;
    }
    EXPECT_EQ(n, 5);
  }
  ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
