/*
 * Opens real windows and checks their graphics context, size and reopening, then how SDL's
 * subsystems start and stop around them. Tests that cannot get a display are skipped with the
 * reason. SDL's state is shared by the whole process, so each test has to leave it shut down for
 * the next.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <thread>

#include "engine/platform/window.h"

using namespace engine::platform;

namespace {

TEST(Window, OpensWithAnEsContextOfTheRequestedSize) {
  WindowResult r = Window::open({.width = 320, .height = 200, .vsync = false, .requireEs = true});
  if (!r) GTEST_SKIP() << r.error;
  EXPECT_TRUE(r.error.empty());
  EXPECT_EQ(r.window->api(), GraphicsApi::OpenGLES3);
  EXPECT_NE(r.window->apiVersion().find("OpenGL ES 3"), std::string::npos) << r.window->apiVersion();
  EXPECT_EQ(r.window->drawableSize(), glm::ivec2(320, 200));
  EXPECT_EQ(r.window->videoDriver(), "offscreen");
  r.window->swap();
}

TEST(Window, OpensAgainAfterClosing) {
  for (int i = 0; i < 2; ++i) {
    // The result owns the window, so each pass closes its window before the next one opens.
    WindowResult r = Window::open({.width = 64, .height = 64, .vsync = false});
    if (!r) GTEST_SKIP() << r.error;
    EXPECT_EQ(r.window->drawableSize(), glm::ivec2(64, 64));
  }
}


// The game opens the sound device on a thread of its own while the window opens; the
// held video subsystem keeps SDL's shared state out of the window's hands meanwhile,
// and everything is shut down once the last holder lets go.
TEST(VideoSubsystem, HeldAcrossWindowsWhileTheSoundDeviceOpensBeside) {
  // The zero checks at the end mean something only if nothing is running at the start.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS), 0u);
  std::string error;
  std::unique_ptr<VideoSubsystem> video = VideoSubsystem::start(&error);
  if (!video) GTEST_SKIP() << error;
  EXPECT_TRUE(error.empty());
  // A failed ASSERT in here leaves only the lambda, not the test.
  std::thread sound([] {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    SDL_AudioSpec want{.freq = 44100, .format = AUDIO_F32SYS, .channels = 2, .samples = 512};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    EXPECT_NE(device, 0u) << SDL_GetError();
    if (device) SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  });
  for (int i = 0; i < 2; ++i) {
    WindowResult r = Window::open({.width = 64, .height = 64, .vsync = false});
    ASSERT_TRUE(r) << r.error;
    r.window->swap();
  }
  // The audio flag is settled only once the thread has made its matching quit call, so join before
  // reading it.
  sound.join();
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "closing the windows left the held subsystem up";
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  video.reset();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0u) << "the last holder shut video and events down";
}

}  // namespace
