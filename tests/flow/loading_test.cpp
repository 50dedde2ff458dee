// The loading screen: its bar fills in five to seven random steps, one interstitial
// when the bar first reaches 60 %, the banner while it runs, one hint of several,
// and the level named by selectedLevel at the end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/level_scene.h"
#include "game/flow/load_game.h"
#include "game/ui/settings_keys.h"
#include "tests/flow/menu_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace tiptoe::test {
namespace {

namespace keys = game::SettingsKeys;
using game::LoadGame;

// The event's name is pulled out for quick comparison; the fields hold the whole parsed object,
// the name included.
struct TraceLine {
  std::string event;
  nlohmann::json fields;
};

// Lines come out in the order they were traced, so a smaller index in the result means an earlier
// event. The banner checks below depend on this.
std::vector<TraceLine> lines(const std::string& memory) {
  std::vector<TraceLine> out;
  std::istringstream in(memory);
  for (std::string line; std::getline(in, line);) {
    // With exceptions switched off, a line that is not JSON parses to a discarded value. That is
    // no object, so it is skipped without ending the test.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object()) out.push_back({j.value("event", ""), j});
  }
  return out;
}

class Loading : public MenuFixture, public ::testing::WithParamInterface<uint64_t> {
 protected:
  /// The boot scene first, for the run's advertisement manager, then the screen.
  void enterLoading(int level) {
    load("Boot");
    frame();  // the manager starts up (and marks itself to survive) before its first frame
    // The level is a static, so it outlives the scene change. It is set before the loading scene
    // is built, as the menu would have done it.
    game::MenuScript::selectedLevel = level;
    load("Loading");
  }
  /// Frames until the screen has loaded another scene (at most 25 s).
  void runToTheEnd() {
    // 1250 frames of 0.02 s are 25 s, above the longest run of 20.3 s. Running out of frames ends
    // the loop silently, so callers check the active scene themselves.
    for (int i = 0; i < 1250 && world.activeSceneName() == "Loading"; ++i) frame();
  }
};

TEST_P(Loading, FiveToSevenStepsThenTheLevelWithOneInterstitialAtSixtyPercent) {
  // The seed goes in before any scene loads, so that a run's random steps repeat from one test run
  // to the next.
  world.random().setSeed(GetParam());
  prefs.setFloat(keys::kMusicVolume, 0.4f);
  enterLoading(1);
  auto& screen = component<LoadGame>("LoadingScreen");
  EXPECT_FLOAT_EQ(component<engine::audio::AudioSource>("LoadingScreen").volume(), 0.4f);
  EXPECT_TRUE(component<engine::audio::AudioSource>("LoadingScreen").isPlaying());
  EXPECT_FALSE(screen.commercialShown());
  runToTheEnd();
  ASSERT_EQ(world.activeSceneName(), "1");

  // The banner and load values are positions in the trace and the ad values are step numbers; -1
  // stands for not seen yet.
  int steps = 0, interstitials = 0, bannerShown = -1, bannerHidden = -1, loaded = -1;
  int adStep = -1;
  double firstAbove60 = -1;
  std::vector<TraceLine> trace = lines(world.trace().memory());
  for (size_t i = 0; i < trace.size(); ++i) {
    const TraceLine& t = trace[i];
    if (t.event == "loading") {
      ++steps;
      // This keeps the number of the step, not its fill. With fills of 0.2, 0.45 and 0.65 it
      // becomes 3 and later steps leave it alone.
      if (firstAbove60 < 0 && t.fields["fill"].get<double>() >= 0.6) firstAbove60 = steps;
    } else if (t.event == "ad_request") {
      const std::string kind = t.fields["kind"];
      if (kind == "interstitial") {
        ++interstitials;
        // Steps counted so far: a request traced after the third "loading" line and before the
        // fourth gives 3.
        adStep = steps;
      }
      // Only the first show and the first hide count, so later banner calls cannot move the
      // positions compared at the end.
      if (kind == "banner_show" && bannerShown < 0) bannerShown = int(i);
      if (kind == "banner_hide" && bannerHidden < 0) bannerHidden = int(i);
    } else if (t.event == "scene_load" && t.fields["scene"] == "1") {
      loaded = int(i);
    }
  }
  EXPECT_GE(steps, 5);
  EXPECT_LE(steps, 7);
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(adStep, firstAbove60) << "asked for at the step that first reached 60 %";
  // This also rules out the case where neither value was ever set, in which the comparison above
  // would pass as -1 equal to -1.
  EXPECT_TRUE(adStep == 3 || adStep == 4) << adStep;
  EXPECT_GE(bannerShown, 0);
  EXPECT_GT(bannerHidden, bannerShown);
  EXPECT_LT(bannerHidden, loaded) << "the banner goes before the level loads";
  // 4.5 to 20.3 seconds on the screen.
  const double t = world.time();
  // The slack of 0.05 s is two and a half frames, as the clock moves in whole frames and the boot
  // scene took one too.
  EXPECT_GE(t, 4.5 - 0.05);
  EXPECT_LE(t, 20.3 + 0.05);
}

// GetParam() has a value only in the TEST_P above. The TEST_F tests on the same fixture run once
// each and must not call it.
INSTANTIATE_TEST_SUITE_P(Seeds, Loading, ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u));

TEST_F(Loading, NoInterstitialWhileAdvertisementsAreSwitchedOff) {
  // A static that would outlive this test; the fixture's constructor sets it back to false for the
  // next one.
  game::ADSManager::adsSwitchedOff = true;
  enterLoading(1);
  runToTheEnd();
  EXPECT_EQ(world.activeSceneName(), "1");
  EXPECT_EQ(traced("\"kind\":\"interstitial\""), 0);
  EXPECT_GE(traced("\"kind\":\"banner_show\""), 1) << "the banner calls are made regardless";
}

TEST_F(Loading, ALevelWithoutAFileIsLoggedAndLeadsBackToTheMenu) {
  // A content folder of the game's own files but for level 7's.
  namespace fs = std::filesystem;
  const TempDir dir{"nolevel"};
  // The folder is asked for before the environment variable changes, so the copy is taken from the
  // real content and not from itself.
  const fs::path shipped = content::contentFolder();
  fs::copy(shipped, dir.path, fs::copy_options::recursive);
  fs::remove(dir.path / "levels" / "7.json");
  setenv("TIPTOE_CONTENT_DIR", dir.path.c_str(), 1);
  enterLoading(7);
  runToTheEnd();
  // The loading screen still opens scene "7". It is that scene which then leads to the menu,
  // within the two frames below.
  EXPECT_EQ(world.activeSceneName(), "7");
  frames(2);
  EXPECT_EQ(world.activeSceneName(), "MainMenu");
  bool logged = false;
  for (const LogLine& l : capturedLog()) logged |= l.id == "content.level" && l.message.find("7") != std::string::npos;
  EXPECT_TRUE(logged);
  // The variable belongs to the whole process, so it would send later tests to a folder that is
  // gone. The expectations above do not return early, so this line is reached.
  unsetenv("TIPTOE_CONTENT_DIR");
}

TEST_F(Loading, OneHintIsShownAndTheBarStartsEmpty) {
  enterLoading(1);
  auto& screen = component<LoadGame>("LoadingScreen");
  int shown = 0;
  for (int i = 0; i < 4; ++i) shown += object("Hint" + std::to_string(i))->activeSelf() ? 1 : 0;
  // The count shows that no second hint is on; the next check ties the one that is on to the index
  // the screen reports.
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(object("Hint" + std::to_string(screen.shownHint()))->activeSelf());
  EXPECT_FLOAT_EQ(component<engine::ui::Image>("ProgressBar").fillAmount(), 0.0f);
}

TEST_F(Loading, EveryHintComesUpAcrossRuns) {
  std::vector<bool> seen(4, false);
  // If the four hints were equally likely, 40 draws would miss a given one about once in 100,000
  // times. The seeds are fixed, so the outcome is the same on each run.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    world.random().setSeed(seed);
    enterLoading(1);
    seen[size_t(component<LoadGame>("LoadingScreen").shownHint())] = true;
  }
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(seen[size_t(i)]) << i;
}

TEST_F(Loading, WithASingleHintThatHintIsAlwaysShown) {
  world.addScene("OneHint", [](engine::scene::World& w) {
    engine::scene::GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<engine::ui::Canvas>();
    engine::scene::GameObject& bar = w.createObject("Bar", &canvas.transform());
    bar.addComponent<engine::ui::UiRect>();
    auto& image = bar.addComponent<engine::ui::Image>();
    engine::scene::GameObject& hint = w.createObject("OnlyHint", &canvas.transform());
    // The hint starts hidden, so finding it active after the load proves that the screen switched
    // it on.
    hint.setActive(false);
    auto& screen = w.createObject("Screen").addComponent<LoadGame>();
    screen.progressBar = &image;
    screen.hints = {hint.ref()};
  });
  // The builder runs again on each load, so every seed meets a fresh screen. A choice that could
  // fall outside a list of one would show up here.
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    world.random().setSeed(seed);
    load("OneHint");
    EXPECT_TRUE(object("OnlyHint")->activeSelf());
    EXPECT_EQ(component<LoadGame>("Screen").shownHint(), 0);
  }
}

}  // namespace
}  // namespace tiptoe::test
