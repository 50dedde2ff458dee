/*
 * Feeds script text and command lines to the app's parsers, and replays parsed scripts against a
 * real world frame by frame. parseScript turns lines of JSON into time-ordered events or an error
 * text. ScriptPlayer takes those events, joins the world as a system, and writes to the Input or
 * the widget driver as world.frame moves the clock. The tests then read the input back, so their
 * expectations depend on how many frames have run. Bad scripts and bad options are kept as tables
 * of cases.
 */
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/script.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace {

using app::parseScript;
using app::ScriptEvent;

// One refused script line, with a fragment its error has to contain. A fragment is enough to tell
// the reasons apart without fixing the full wording.
struct BadLine {
  const char* text;
  const char* why;
};
class ScriptErrors : public testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, NameTheLineAndTheProblem) {
  app::ScriptParse p = parseScript(std::string("{\"t\":0,\"key\":\"space\"}\n") + GetParam().text);
  EXPECT_NE(p.error.find("line 2"), std::string::npos) << p.error;
  EXPECT_NE(p.error.find(GetParam().why), std::string::npos) << p.error;
}

// Some of these are well-formed JSON and fail on range alone: 1e39 is above the largest float
// (about 3.4e38), and -1e5 lies below -10000.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptErrors,
                         testing::Values(BadLine{"{\"t\":1,", "not valid JSON"},
                                         BadLine{"[1,2]", "not a JSON object"},
                                         BadLine{"{\"axis\":\"Vertical\",\"value\":1}", "\"t\""},
                                         BadLine{"{\"t\":-1,\"quit\":true}", "\"t\""},
                                         BadLine{"{\"t\":1,\"axis\":\"Vertical\"}", "numeric"},
                                         BadLine{"{\"t\":1,\"key\":\"hyperspace\"}", "unknown key"},
                                         BadLine{"{\"t\":1,\"button\":\"Jump\",\"action\":\"hold\"}", "action"},
                                         BadLine{"{\"t\":1,\"click\":\"\"}", "non-empty"},
                                         BadLine{"{\"t\":1,\"dance\":true}", "needs one of"},
                                         // Wrong-typed fields are refused, never thrown on.
                                         BadLine{"{\"t\":0,\"button\":\"Jump\",\"action\":5}", "action"},
                                         BadLine{"{\"t\":0,\"button\":\"Jump\",\"action\":null}", "action"},
                                         BadLine{"{\"t\":0,\"key\":\"a\",\"action\":[7]}", "action"},
                                         BadLine{"{\"t\":0,\"axis\":\"Vertical\",\"value\":1,\"source\":7}", "source"},
                                         BadLine{"{\"t\":0,\"axis\":\"Vertical\",\"value\":1,\"source\":null}", "source"},
                                         BadLine{"{\"t\":0,\"button\":7}", "non-empty"},
                                         // Numbers out of what the game can use.
                                         BadLine{"{\"t\":0,\"axis\":\"Horizontal1\",\"value\":1e39}", "10000"},
                                         BadLine{"{\"t\":0,\"axis\":\"Horizontal1\",\"value\":-1e5}", "10000"},
                                         BadLine{"{\"t\":1e300,\"quit\":true}", "\"t\""}));

TEST(Script, CommentsAndBlankLinesAreSkippedAndEventsSortByTime) {
  // The quit at t = 1 is written after the key at t = 2, so finding it at index 0 shows the sort.
  // The comment and the empty line leave no event behind, hence the count of 2.
  app::ScriptParse p = parseScript("# a comment\n\n{\"t\":2,\"key\":\"a\"}\n{\"t\":1,\"quit\":true}\n");
  ASSERT_TRUE(p.error.empty()) << p.error;
  ASSERT_EQ(p.events.size(), 2u);
  EXPECT_EQ(p.events[0].kind, ScriptEvent::Kind::Quit);
}

// Records each widget call as text, in call order, and returns true. A test can then compare the
// whole list and catch extra calls as well as missing ones.
class Widgets : public app::WidgetDriver {
 public:
  bool click(std::string_view n) override { return log(std::string("click ") + std::string(n)); }
  bool press(std::string_view n) override { return log(std::string("press ") + std::string(n)); }
  bool release(std::string_view n) override { return log(std::string("release ") + std::string(n)); }
  bool log(std::string s) {
    calls.push_back(std::move(s));
    return true;
  }
  std::vector<std::string> calls;
};

// With frames of 0.02 s, an event at t = 0.1 is due in the fifth frame and one at t = 0.2 in the
// tenth. Four frames reach only 0.08, so the axis must still be 0 there.
TEST(Script, EventsApplyInTheFrameTheirTimeComesAndTapsLastOneFrame) {
  app::ScriptParse p = parseScript(
      "{\"t\":0.1,\"axis\":\"Vertical\",\"value\":1}\n"
      "{\"t\":0.1,\"axis\":\"Horizontal1\",\"value\":3,\"source\":\"touch\"}\n"
      "{\"t\":0.2,\"button\":\"Jump\"}\n"
      "{\"t\":0.2,\"press\":\"RunButton\"}\n");
  ASSERT_TRUE(p.error.empty());
  engine::input::Input input;
  engine::scene::World world;
  Widgets widgets;
  app::ScriptPlayer player(input, p.events);
  player.setWidgetDriver(&widgets);
  world.addSystem(&player);
  world.addScene("S", [](engine::scene::World&) {});
  world.loadSceneNow("S");
  for (int i = 0; i < 4; ++i) world.frame(0.02f);
  EXPECT_EQ(input.standard().axis("Vertical"), 0.0f);
  world.frame(0.02f);  // t = 0.10
  EXPECT_EQ(input.standard().axis("Vertical"), 1.0f);
  EXPECT_EQ(input.touchPad().axis("Horizontal1"), 3.0f);
  // The event with source "touch" moves the touch pad alone; the same axis on the standard input
  // stays 0.
  EXPECT_EQ(input.standard().axis("Horizontal1"), 0.0f);
  for (int i = 0; i < 5; ++i) world.frame(0.02f);  // t = 0.20
  EXPECT_TRUE(input.standard().buttonDown("Jump"));
  // Comparing the whole list also shows that the Jump button, due in the same frame, did not go to
  // the widget driver.
  EXPECT_EQ(widgets.calls, std::vector<std::string>{"press RunButton"});
  // A button event without an action is a tap: down in frame 10, up in frame 11. The script counts
  // as finished once that release is done.
  world.frame(0.02f);
  EXPECT_FALSE(input.standard().button("Jump"));
  EXPECT_TRUE(input.standard().buttonUp("Jump"));
  EXPECT_TRUE(player.finished());
}

// A scene mark waits at most its limit from the moment the script reaches it, not from
// the previous mark: a long turn of play before it does not use the wait up.
struct SceneWait {
  double before;     // time of the last event before the mark
  double sceneAt;    // when the awaited scene comes (< 0: never)
  double checkAt;    // when the player is looked at
  bool passed;       // the mark was passed and the event after it applied
  bool finished;     // the script has ended
  const char* name;
};
class ScriptSceneWait : public testing::TestWithParam<SceneWait> {};

TEST_P(ScriptSceneWait, CountsFromTheMarkBeingReached) {
  const SceneWait& c = GetParam();
  // The last event has t = 0.5, less than the first event's time, yet it must stay behind the
  // scene mark. With before = 200, a plain sort by t over the whole script would put it first.
  app::ScriptParse p = parseScript("{\"t\":" + std::to_string(c.before) +
                                   ",\"key\":\"a\"}\n{\"scene\":\"Level\"}\n{\"t\":0.5,\"axis\":\"Vertical\",\"value\":1}\n");
  ASSERT_TRUE(p.error.empty()) << p.error;
  engine::input::Input input;
  engine::scene::World world;
  app::ScriptPlayer player(input, p.events);
  world.addSystem(&player);
  world.addScene("Menu", [](engine::scene::World&) {});
  world.addScene("Level", [](engine::scene::World&) {});
  world.loadSceneNow("Menu");
  constexpr float kStep = 0.1f;
  bool loaded = false;
  while (world.clock().unscaledTime() < c.checkAt) {
    // Loads the level once, between two frames, when the clock first reaches sceneAt. A negative
    // sceneAt never gets here, so the player waits for a scene that does not come.
    if (!loaded && c.sceneAt >= 0 && world.clock().unscaledTime() >= c.sceneAt) {
      world.loadSceneNow("Level");
      loaded = true;
    }
    world.frame(kStep);
  }
  // Finished without passed means the wait ran out: the script ended and the axis event behind the
  // mark was dropped, leaving 0.
  EXPECT_EQ(input.standard().axis("Vertical"), c.passed ? 1.0f : 0.0f);
  EXPECT_EQ(player.finished(), c.finished);
}

// With before = 200 and a limit of 120 s, the wait runs out at 320. A level at 310 is in time, a
// look at 300 finds the player still waiting, at 325 it has given up, and a level at 330 comes too
// late.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptSceneWait,
                         testing::Values(SceneWait{1, 10, 12, true, true, "AfterAShortPart"},
                                         SceneWait{200, 210, 212, true, true, "AfterALongPart"},
                                         SceneWait{200, 310, 312, true, true, "After110SecondsOfWaiting"},
                                         SceneWait{200, -1, 300, false, false, "StillWaitingAt100Seconds"},
                                         SceneWait{200, -1, 325, false, true, "GivesUpAt120Seconds"},
                                         SceneWait{200, 330, 335, false, true, "TooLateAt130Seconds"}),
                         [](const testing::TestParamInfo<SceneWait>& info) { return std::string(info.param.name); });

TEST(Script, ALookAtTheLimitStaysFinite) {
  // 10000 is the bound itself and is accepted unchanged; the table of bad lines holds values
  // beyond it.
  app::ScriptParse p = parseScript("{\"t\":0,\"axis\":\"Horizontal1\",\"value\":10000}\n");
  ASSERT_TRUE(p.error.empty()) << p.error;
  EXPECT_EQ(p.events[0].value, 10000.0f);
}

TEST(Options, BadCommandLinesAreRefused) {
  // nan has its own rows because it compares false with every number, so a check of the form "too
  // small or too large" lets it through. 4294967297 is 2^32 + 1 and would become 1 if cut to 32
  // bits.
  const char* bad[][3] = {{"tiptoe", "--frames", "ten"},       {"tiptoe", "--seed", "-1"},
                          {"tiptoe", "--frame-time", "1"},     {"tiptoe", "--size", "10x10"},
                          {"tiptoe", "--nope", ""},            {"tiptoe", "--frame-time", "nan"},
                          {"tiptoe", "--frame-time", "-nan"},  {"tiptoe", "--seconds", "nan"},
                          {"tiptoe", "--seconds", "inf"},      {"tiptoe", "--seconds", "1e300"},
                          {"tiptoe", "--size", "100000x720"},  {"tiptoe", "--size", "1280x4294967297"},
                          {"tiptoe", "--data-dir", ""}};
  for (auto& argv : bad) {
    // A row with an empty value is passed as two arguments, so --nope stands alone. For --data-dir
    // the empty string is itself the case, so it is passed as a real third argument.
    int argc = argv[2][0] || std::string_view(argv[1]) == "--data-dir" ? 3 : 2;
    EXPECT_FALSE(app::parseOptions(argc, argv).options) << argv[1] << " " << argv[2];
  }
  const char* good[] = {"tiptoe", "--headless", "--seconds", "2.5", "--scene", "Demo", "--size", "800x600"};
  auto r = app::parseOptions(8, good);
  // Stops the test if parsing failed, since the lines below read through the optional.
  ASSERT_TRUE(r.options);
  EXPECT_TRUE(r.options->headless);
  EXPECT_EQ(r.options->seconds, 2.5);
  EXPECT_EQ(r.options->width, 800);
}

}  // namespace
