#include <gtest/gtest.h>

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
    WindowResult r = Window::open({.width = 64, .height = 64, .vsync = false});
    if (!r) GTEST_SKIP() << r.error;
    EXPECT_EQ(r.window->drawableSize(), glm::ivec2(64, 64));
  }
}

}  // namespace
