// SDL events pushed into the queue come out of Platform::beginFrame as input state.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"

using namespace engine;
using namespace engine::platform;

namespace {

// Each test pushes made-up SDL events into the process-wide queue, calls pump() for one frame and
// reads the result from input. The platform gets a bare pointer to the window, so it is declared
// after the window and destroyed before it.
class Events : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowResult r = Window::open({.width = 400, .height = 300, .vsync = false});
    // Skipping here also skips the test body, so no test runs with window and platform still null.
    if (!r) GTEST_SKIP() << r.error;
    window = std::move(r.window);
    platform = std::make_unique<Platform>(world, input, window.get());
    world.addSystem(platform.get());
    platform->beginFrame(world);  // drain what the window itself queued
  }

  // SDL_PushEvent copies the event, so a local one will do. Only the scancode says which key it
  // is; the keycode stays zero.
  void key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.windowID = window->id();
    SDL_PushEvent(&e);
  }
  // SDL_Event is a union, so motion and button events must each fill their own member. The button
  // argument is ignored for motion.
  void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    SDL_PushEvent(&e);
  }
  // Positions are fractions of the window, as SDL reports touches: in the 400 x 300 window, 0.5
  // and 0.25 mean pixel 200, 75.
  void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  void pump() { platform->beginFrame(world); }

  scene::World world;
  input::Input input;
  std::unique_ptr<Window> window;
  std::unique_ptr<Platform> platform;
};

TEST_F(Events, KeysGoDownAndUpOnce) {
  key(SDL_SCANCODE_W, true);
  key(SDL_SCANCODE_ESCAPE, true);
  pump();
  EXPECT_TRUE(input.keyDown(input::Key::W));
  EXPECT_TRUE(input.key(input::Key::W));
  EXPECT_TRUE(input.keyDown(input::Key::Escape));
  // No event is queued for this frame, so the held state has to carry over by itself.
  pump();
  EXPECT_FALSE(input.keyDown(input::Key::W)) << "down only in the frame it happened";
  EXPECT_TRUE(input.key(input::Key::W));
  key(SDL_SCANCODE_W, false);
  pump();
  EXPECT_TRUE(input.keyUp(input::Key::W));
  EXPECT_FALSE(input.key(input::Key::W));
}

TEST_F(Events, LeftMouseButtonIsPointerZeroWhileHeld) {
  mouse(SDL_MOUSEMOTION, 10, 20);
  pump();
  EXPECT_EQ(input.mousePosition(), Vec2(10, 20));
  EXPECT_TRUE(input.pointers().empty()) << "moving without a button is no pointer";
  mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  // The right button goes down in the same frame, yet the pointer count below must stay at one.
  mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_RIGHT);
  pump();
  ASSERT_EQ(input.pointers().size(), 1u);
  EXPECT_EQ(input.pointer(0)->phase, input::PointerPhase::Began);
  EXPECT_EQ(input.pointer(0)->position, Vec2(100, 50));
  mouse(SDL_MOUSEMOTION, 130, 60);
  pump();
  EXPECT_EQ(input.pointer(0)->phase, input::PointerPhase::Moved);
  // The delta is the move since the press: 130 - 100 = 30 and 60 - 50 = 10.
  EXPECT_EQ(input.pointer(0)->delta, Vec2(30, 10));
  mouse(SDL_MOUSEBUTTONUP, 130, 60);
  pump();
  EXPECT_EQ(input.pointer(0)->phase, input::PointerPhase::Ended);
  // An ended pointer is reported for one frame, then dropped.
  pump();
  EXPECT_EQ(input.pointer(0), nullptr);
}

TEST_F(Events, FingersArePointersFromOneInPixels) {
  finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 502, 0.1f, 0.9f);
  // SDL's mouse made up from a touch must not become pointer 0 as well.
  mouse(SDL_MOUSEBUTTONDOWN, 200, 75, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  pump();
  ASSERT_EQ(input.pointers().size(), 2u);
  ASSERT_NE(input.pointer(1), nullptr);
  EXPECT_EQ(input.pointer(1)->position, Vec2(200, 75));
  ASSERT_NE(input.pointer(2), nullptr);
  // 0.9 of 300 pixels is 270; the tolerance absorbs float rounding.
  EXPECT_NEAR(input.pointer(2)->position.y, 270, 1e-3);
  EXPECT_EQ(input.pointer(0), nullptr);
  finger(SDL_FINGERMOTION, 502, 0.2f, 0.9f);
  finger(SDL_FINGERUP, 501, 0.5f, 0.25f);
  pump();
  EXPECT_EQ(input.pointer(1)->phase, input::PointerPhase::Ended);
  // From 0.1 to 0.2 of 400 pixels is 40.
  EXPECT_NEAR(input.pointer(2)->delta.x, 40, 1e-3);
  // This empty frame retires the ended pointer 1, so its id is free for finger 503.
  pump();
  finger(SDL_FINGERDOWN, 503, 0.5f, 0.5f);
  pump();
  ASSERT_NE(input.pointer(1), nullptr) << "a freed id is given to the next finger";
  EXPECT_EQ(input.pointer(1)->phase, input::PointerPhase::Began);
  // Finger 502 sent nothing this frame but was not lifted, so it stays as pointer 2.
  EXPECT_EQ(input.pointer(2)->phase, input::PointerPhase::Stationary);
}

TEST_F(Events, QuitEventAsksTheWorldToQuit) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(world.quitRequested());
  world.frame(0.02f);  // the platform runs as a system of the frame
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(Events, ResizeUpdatesTheScreenSize) {
  SDL_Window* w = SDL_GetWindowFromID(window->id());
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 640, 360);
  pump();
  SDL_Event e{};
  // The event's own size fields stay zero, so the 640 x 360 expected below cannot come from them.
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.windowID = window->id();
  SDL_PushEvent(&e);
  pump();
  EXPECT_EQ(window->drawableSize(), glm::ivec2(640, 360));
  EXPECT_EQ(input.screenSize(), Vec2(640, 360));
  EXPECT_EQ(platform->screenSize(), Vec2(window->drawableSize()));
}

TEST_F(Events, F11TogglesFullScreen) {
  // Compared with the starting state, so the test holds whether or not the window opens full
  // screen.
  bool before = window->isFullscreen();
  key(SDL_SCANCODE_F11, true);
  pump();
  key(SDL_SCANCODE_F11, false);
  pump();
  EXPECT_NE(window->isFullscreen(), before);
  key(SDL_SCANCODE_F11, true);
  pump();
  EXPECT_EQ(window->isFullscreen(), before);
}

}  // namespace
