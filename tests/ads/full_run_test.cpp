// A whole run as a player makes it, played headless by an input script: the boot
// scene, the main menu, the loading screen with its interstitial at 60 %, the first
// level won (by the test house's route), Continue with the rewarded video watched to
// its end, and the next loading screen. The level files come from a content folder of
// the test's own in which level 1 is the test house, so the house's route wins it.
//
// The script is found in passes: each pass plays the script so far, reads in the
// trace when the next thing to answer came (an ad shown, the level loaded, the win
// window), and adds the taps for it. Runs are exact replays, so the last pass plays
// the whole script and must find everything in its place.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/session.h"
#include "content/level_scene.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#ifndef TIPTOE_ROUTES_DIR
#define TIPTOE_ROUTES_DIR "scripts/routes"
#endif

namespace tiptoe::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kFrame = 0.02;

using tiptoe::test::readFile;
using tiptoe::test::TempDir;

std::vector<json> parseTrace(const std::string& text) {
  std::vector<json> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    json j = json::parse(line, nullptr, false);
    if (!j.is_discarded()) out.push_back(std::move(j));
  }
  return out;
}

// The first trace line of `event` whose fields include `fields`, at or after `from`.
const json* find(const std::vector<json>& trace, const std::string& event, const json& fields = json::object(),
                 int64_t from = 0) {
  for (const json& j : trace) {
    if (j.value("event", "") != event || j.value("frame", int64_t(0)) < from) continue;
    bool all = true;
    for (auto& [k, v] : fields.items()) all = all && j.contains(k) && j[k] == v;
    if (all) return &j;
  }
  return nullptr;
}
int64_t frameOf(const json* j) { return j ? j->value("frame", int64_t(-1)) : -1; }

class FullRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path source = content::contentFolder();
    fs::create_directories(content.path / "levels");
    fs::copy_file(source / "levels" / "test_house.json", content.path / "levels" / "1.json");
    fs::copy_file(source / "levels" / "test_house.json", content.path / "levels" / "test_house.json");
    fs::copy_file(source / "levels" / "2.json", content.path / "levels" / "2.json");
    fs::copy_file(source / "build_settings.json", content.path / "build_settings.json");
    setenv("TIPTOE_CONTENT_DIR", content.path.c_str(), 1);
  }
  void TearDown() override { unsetenv("TIPTOE_CONTENT_DIR"); }

  /// Plays the script from the boot scene on a new data folder for `seconds` of
  /// unscaled time; @return the trace.
  std::vector<json> play(double seconds) {
    TempDir data;
    std::ofstream(data.path / "script.jsonl") << script;
    app::Options o;
    o.headless = true;
    o.scene = "Boot";
    o.dataDir = (data.path / "prefs").string();
    o.script = (data.path / "script.jsonl").string();
    o.trace = (data.path / "trace.jsonl").string();
    o.seconds = seconds;  // unscaled, as the script counts
    o.enemyStill = true;  // the route proves the house can be won; the enemy stays out of it
    {
      app::GameSession session(o);
      EXPECT_EQ(session.prepare(), app::PrepareResult::Ready);
      while (!session.shouldStop()) session.frame(kFrame);
    }
    return parseTrace(lastTrace = readFile(o.trace));
  }
  void tap(double t, const char* widget) { script += json{{"t", t}, {"click", widget}}.dump() + "\n"; }
  /// The test house's route, its times counted from the level's first frame.
  void addRoute(double offset) {
    std::ifstream in(std::string(TIPTOE_ROUTES_DIR) + "/test_house.jsonl");
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      json j = json::parse(line);
      if (j.contains("quit")) continue;
      j["t"] = j["t"].get<double>() + offset;
      script += j.dump() + "\n";
    }
  }

  TempDir content;
  std::string script;
  std::string lastTrace;
};

TEST_F(FullRun, BootMenuLoadingWithItsInterstitialALevelWonContinueWithTheRewardedVideoAndTheNextLoading) {
  // The menu: play, then the first level.
  tap(4.0, "PlayButton");
  tap(4.5, "LevelButton1");
  std::vector<json> t = play(30);
  const json* inter = find(t, "ad_show", {{"placement", "Interstitial_Android"}, {"result", "started"}});
  ASSERT_NE(inter, nullptr) << lastTrace;
  // Its close button works after the countdown.
  tap(frameOf(inter) * kFrame + 5.5, "AdClose");

  t = play(80);
  const json* level = find(t, "scene_load", {{"scene", "1"}});
  ASSERT_NE(level, nullptr) << lastTrace;
  addRoute(frameOf(level) * kFrame);

  t = play(frameOf(level) * kFrame + 40);
  const json* winWindow = find(t, "window", {{"name", "win"}, {"shown", true}});
  ASSERT_NE(winWindow, nullptr) << lastTrace;
  tap(frameOf(winWindow) * kFrame + 1.0, "ContinueButton");

  // The whole script, once more from the start: the rewarded video is watched to its end.
  t = play(frameOf(winWindow) * kFrame + 1.0 + 15 + 8);
  std::vector<std::string> scenes;
  for (const json& j : t)
    if (j["event"] == "scene_load") scenes.push_back(j["scene"]);
  ASSERT_GE(scenes.size(), 5u) << lastTrace;
  EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 5),
            (std::vector<std::string>{"Boot", "MainMenu", "Loading", "1", "Loading"}));

  // The loading screen's interstitial: asked for once, shown, closed, loaded again;
  // game time stood still while it showed.
  const int64_t loading = frameOf(find(t, "scene_load", {{"scene", "Loading"}}));
  const json* shown = find(t, "ad_show", {{"placement", "Interstitial_Android"}, {"result", "started"}}, loading);
  const json* closed = find(t, "ad_closed", {{"placement", "Interstitial_Android"}, {"result", "completed"}}, loading);
  ASSERT_TRUE(shown && closed);
  EXPECT_LT(frameOf(shown), frameOf(find(t, "scene_load", {{"scene", "1"}})));
  EXPECT_GE(frameOf(closed) - frameOf(shown), int64_t(5.0 / kFrame));
  EXPECT_EQ((*shown)["t"], (*closed)["t"]) << "the game clock stood still under the ad";
  EXPECT_NE(find(t, "ad_load", {{"placement", "Interstitial_Android"}, {"result", "requested"}}, frameOf(closed)),
            nullptr);
  EXPECT_NE(find(t, "ad_request", {{"kind", "banner_show"}}, loading), nullptr) << "the loading screen's banner";

  // The level won, Continue, the rewarded video to its end, and its next load.
  const json* win = find(t, "win", {{"level", 1}});
  ASSERT_NE(win, nullptr);
  const json* rewarded = find(t, "ad_show", {{"placement", "Rewarded_Android"}, {"result", "started"}}, frameOf(win));
  const json* done = find(t, "ad_closed", {{"placement", "Rewarded_Android"}, {"result", "completed"}}, frameOf(win));
  ASSERT_TRUE(rewarded && done) << lastTrace;
  EXPECT_NEAR(double(frameOf(done) - frameOf(rewarded)) * kFrame, 15.0, 0.1);
  EXPECT_NE(find(t, "ad_load", {{"placement", "Rewarded_Android"}, {"result", "requested"}}, frameOf(done)), nullptr);
  const int64_t nextLoading = frameOf(find(t, "scene_load", {{"scene", "Loading"}}, frameOf(win)));
  EXPECT_GT(nextLoading, frameOf(win));
  EXPECT_EQ(lastTrace.find("\"ok\":false"), std::string::npos) << "a scripted tap found no live button";
  if (std::getenv("TIPTOE_PRINT_TRACE")) std::printf("%s", lastTrace.c_str());
}

TEST_F(FullRun, TheCommandLineDrivesTheLocalNetworkDownItsFailurePaths) {
  TempDir data;
  app::Options o;
  ASSERT_TRUE(app::parseOptions(5, std::array<const char*, 5>{"tiptoe", "--headless", "--ads",
                                                             "interstitial=no-fill:2,banner=fail-load,init=fail",
                                                             "--online"}.data())
                  .options);
  o = *app::parseOptions(4, std::array<const char*, 4>{"tiptoe", "--headless", "--ads",
                                                       "interstitial=no-fill:2,banner=fail-load"}.data())
           .options;
  o.scene = "Boot";
  o.seconds = 10;
  o.dataDir = (data.path / "prefs").string();
  o.trace = (data.path / "trace.jsonl").string();
  {
    app::GameSession session(o);
    ASSERT_EQ(session.prepare(), app::PrepareResult::Ready);
    while (!session.shouldStop()) session.frame(kFrame);
  }
  std::vector<json> t = parseTrace(readFile(o.trace));
  std::vector<double> delays;
  for (const json& j : t)
    if (j["event"] == "ad_retry") delays.push_back(j["delay"]);
  EXPECT_EQ(delays, (std::vector<double>{2, 4}));
  EXPECT_NE(find(t, "ad_load", {{"placement", "Interstitial_Android"}, {"result", "loaded"}}), nullptr);
  EXPECT_NE(find(t, "ad_load", {{"placement", "Banner_Android"}, {"result", "failed"}}), nullptr);
  EXPECT_NE(find(t, "ad_show", {{"unit", "7c2e94f0b18d3a65"}, {"result", "requested"}}), nullptr)
      << "the mediation banner in the failed banner's place";
  EXPECT_NE(find(t, "switch", {{"break", true}}), nullptr) << "headless: no web request";
  EXPECT_FALSE(app::parseOptions(3, std::array<const char*, 3>{"tiptoe", "--ads", "rewarded=sometimes"}.data())
                   .options);
}

}  // namespace
}  // namespace tiptoe::test
