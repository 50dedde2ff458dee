// The frame-time overlay: its text and size, its smoothing, and on which scenes it
// is shown (--fps, or the options switch of the menu, stored as "ShowFrameTime").

#include <gtest/gtest.h>

#include "content/frame_time.h"
#include "game/ui/fps_display.h"
#include "game/ui/settings_keys.h"
#include "tests/flow/menu_fixture.h"

namespace tiptoe::test {
namespace {

namespace keys = game::SettingsKeys;
using game::FPSDisplay;

// The string is built from the returned length, not up to a terminator, so every comparison below
// checks the count and the characters together.
std::string formatted(float frameTime) {
  char text[48];
  size_t n = FPSDisplay::format(frameTime, text, sizeof text);
  return std::string(text, n);
}

TEST(FrameTimeText, MillisecondsToOneDecimalAndAWholeRate) {
  // 1/60 s is 16.67 ms, which rounds up to 16.7. The rate comes from the same number: 1 / 0.01667
  // = 60.
  EXPECT_EQ(formatted(1.0f / 60.0f), "16.7 ms (60 fps)");
  EXPECT_EQ(formatted(0.02f), "20.0 ms (50 fps)");
  EXPECT_EQ(formatted(0.1f), "100.0 ms (10 fps)");
}

TEST(FrameTimeText, BeforeTheFirstFrameNoDivisionByZero) {
  EXPECT_EQ(formatted(0.0f), "0.0 ms (0 fps)");
  char tiny[6];
  // The whole text has 16 characters. Six bytes take five of them and a terminator, and the result
  // is the number written, not the number wanted as snprintf would return.
  EXPECT_EQ(FPSDisplay::format(1.0f / 60.0f, tiny, sizeof tiny), 5u) << "cut to the buffer, never past it";
}

TEST(FrameTimeText, TwoPercentOfTheScreenHeightWithTheFractionDropped) {
  // 1080 * 0.02 = 21.6 gives 21, 720 gives 14.4 and so 14, and 49 gives 0.98 and so 0: rounding to
  // nearest would fail the first and the last.
  EXPECT_EQ(FPSDisplay::textSize(1080), 21);
  EXPECT_EQ(FPSDisplay::textSize(720), 14);
  EXPECT_EQ(FPSDisplay::textSize(49), 0);
}

class FrameTime : public MenuFixture {
 protected:
  content::RunOptions options;
  // The lookup also finds hidden objects, so a null pointer means that the scene has no overlay at
  // all, while a false flag means that it has one switched off.
  bool overlayShown() {
    engine::scene::GameObject* o = object("FrameTime");
    return o && o->activeSelf() && o->getComponent<FPSDisplay>();
  }
  /// What the overlay drew in the last frame, as one string.
  std::string drawnText() {
    // All text commands are joined, so a second text in the overlay's list would change the result
    // and fail the comparison.
    std::string all;
    const engine::ui::DrawList& list = ui.overlay().drawList();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].kind == engine::ui::DrawCommand::Kind::Text) {
        all += list[i].text.text;
        EXPECT_EQ(list[i].text.size, 14.0f) << "2 % of a 720 pixel screen";
        EXPECT_EQ(list[i].text.rect.x, 0.0f);
        EXPECT_EQ(list[i].text.rect.y, 0.0f);
        EXPECT_EQ(list[i].text.color, engine::Vec4(1.0f));
      }
    return all;
  }
};

TEST_F(FrameTime, ASteadySixtyFramesASecondSettlesAtSixty) {
  // The switch is set and handed to the world before the load, so that it is already there while
  // the scene is built.
  options.showFrameTime = true;
  world.setService(&options);
  load("Demo");
  auto& fps = component<FPSDisplay>("FrameTime");
  EXPECT_EQ(fps.smoothedFrameTime, 0.0f);
  // 200 frames are 3.3 s of game time. They are stepped here because the fixture's frame() uses
  // 0.02 s, which would settle at 50 fps.
  for (int i = 0; i < 200; ++i) {
    world.frame(1.0f / 60.0f);
    input.newFrame();
    if (i == 0) {
      EXPECT_LT(fps.smoothedFrameTime, 1.0f / 60.0f) << "too short right after creation";
    }
  }
  EXPECT_NEAR(fps.smoothedFrameTime, 1.0f / 60.0f, 1e-5f);
  // Rendering fills the draw list that drawnText() reads; stepping the world alone is not relied
  // on for that.
  ui.render(world);
  EXPECT_EQ(drawnText(), "16.7 ms (60 fps)");
}

TEST_F(FrameTime, OnEveryScreenWithTheCommandLineSwitch) {
  prefs.setInt(keys::kFirstTimeInGame, 1);
  options.showFrameTime = true;
  world.setService(&options);
  for (const char* scene : {"Splash", "Boot", "MainMenu", "Loading", "1", "15", "SchoolSceneMenu", "TestHouse"}) {
    load(scene);
    EXPECT_TRUE(overlayShown()) << scene;
  }
}

TEST_F(FrameTime, HiddenByDefaultAndShownByTheMenusSwitchFromThenOn) {
  load("MainMenu");
  frame();
  EXPECT_FALSE(overlayShown());
  tap("OptionsButton");
  tap("FrameTimeToggle");
  EXPECT_EQ(prefs.getInt(keys::kShowFrameTime), 1);
  EXPECT_TRUE(overlayShown()) << "at once, in the menu";
  load("1");
  EXPECT_TRUE(overlayShown()) << "and in the next scenes";
  load("MainMenu");
  frame();
  tap("OptionsButton");
  // The rebuilt toggle has to start from the stored value. If it started off, the next tap would
  // switch the overlay on instead of off.
  EXPECT_TRUE(component<engine::ui::Toggle>("FrameTimeToggle").isOn());
  tap("FrameTimeToggle");
  EXPECT_EQ(prefs.getInt(keys::kShowFrameTime), 0);
  EXPECT_FALSE(overlayShown());
}

}  // namespace
}  // namespace tiptoe::test
