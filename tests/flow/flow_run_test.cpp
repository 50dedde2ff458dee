// Whole runs of the game, headless, from a fresh data folder: the splash, the menu,
// a level and the way on from it, read back from the trace a person would read.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/session.h"
#include "game/ads/ads_manager.h"
#include "game/player/first_person_controller.h"
#include "game/ui/menu_script.h"
#include "game/ui/settings_keys.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace keys = game::SettingsKeys;

using tiptoe::test::TempDir;

/// Clicks a named button from inside the next frame, as the player's finger would:
/// a scene load it asks for then waits for the end of that frame.
class ClickNextFrame : public engine::scene::Behaviour {
 public:
  std::string button;
  bool clicked = false;

 protected:
  void update() override {
    if (clicked) return;
    clicked = true;
    world().service<engine::ui::UiSystem>()->clickByName(button);
    world().destroy(gameObject());
  }
};

/// One headless session stepped by the test.
class GameRun {
 public:
  GameRun(const TempDir& dir, const std::string& script, std::string scene = {}) {
    game::MenuScript::selectedLevel = 0;
    game::ADSManager::adsSwitchedOff = false;
    // A player closes an advertisement (or skips a video) once it lets them.
    std::ofstream(dir.path / "script.jsonl") << "{\"watch\":\"AdClose\"}\n{\"watch\":\"AdSkip\"}\n" << script;
    app::Options o;
    o.headless = true;
    // The test steps the frames itself: a bound keeps the script's end from ending the run.
    o.seconds = 3600;
    o.scene = std::move(scene);
    o.dataDir = (dir.path / "data").string();
    o.script = (dir.path / "script.jsonl").string();
    o.trace = (dir.path / "trace.jsonl").string();
    m_trace = o.trace;
    session = std::make_unique<app::GameSession>(o);
    ready = session->prepare() == app::PrepareResult::Ready;
  }
  engine::scene::World& world() { return session->world(); }
  void until(double seconds) {
    while (world().clock().unscaledTime() + 1e-6 < seconds && !world().quitRequested()) session->frame(0.02f);
  }
  /// Runs until the scene is active (at most `limit` seconds more). @return whether it came.
  bool untilScene(const std::string& scene, double limit = 30) {
    const double end = world().clock().unscaledTime() + limit;
    while (world().activeSceneName() != scene && world().clock().unscaledTime() < end && !session->shouldStop()) {
      session->frame(0.02f);
      closeAnAd();
    }
    return world().activeSceneName() == scene;
  }
  /// Taps the close (or skip) button of a house ad once it can be used, as a player does.
  void closeAnAd() {
    for (const char* name : {"AdClose", "AdSkip"})
      if (engine::ui::Button* b = session->ui().findButton(name); b && b->interactable()) session->ui().clickByName(name);
  }
  std::vector<nlohmann::json> trace(const std::string& event = {}) const {
    std::ifstream in(m_trace);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) {
      nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object() && (event.empty() || j["event"] == event)) out.push_back(std::move(j));
    }
    return out;
  }
  /// The scenes loaded so far, in order.
  std::vector<std::string> scenes() const {
    std::vector<std::string> out;
    for (const auto& j : trace("scene_load")) out.push_back(j["scene"]);
    return out;
  }
  /// Clicks the button during the next frame. @return whether a live button took it.
  bool click(const std::string& name) {
    if (!session->ui().findButton(name)) return false;
    world().createObject("Click").addComponent<ClickNextFrame>().button = name;
    session->frame(0.02f);
    return true;
  }
  std::unique_ptr<app::GameSession> session;
  bool ready = false;

 private:
  std::string m_trace;
};

TEST(FreshStart, TheSplashOpensTheMenuAtFrame180WhichWritesTheFirstRunValues) {
  TempDir dir;
  GameRun run(dir, "");
  ASSERT_TRUE(run.ready);
  run.until(4.0);
  auto loads = run.trace("scene_load");
  ASSERT_GE(loads.size(), 2u);
  EXPECT_EQ(loads[0]["scene"], "Splash");
  EXPECT_EQ(loads[0]["frame"], 0);
  EXPECT_EQ(loads[1]["scene"], "MainMenu");
  EXPECT_EQ(loads[1]["frame"], 180);
  std::vector<std::string> written;
  for (const auto& j : run.trace("pref_write")) written.push_back(j["key"]);
  EXPECT_EQ(written, (std::vector<std::string>{"1stTimeInGame", "Sensitivity", "Language", "Volume", "MusicVolume"}));
  for (auto key : {keys::kControlType, keys::kCompletedLevels, keys::kAdsRemoved})
    EXPECT_FALSE(run.session->prefs().hasKey(key)) << key;
  auto unlocked = run.trace("unlocked");
  ASSERT_EQ(unlocked.size(), 1u);
  EXPECT_EQ(unlocked[0]["levels"], 1);
}

TEST(FreshStart, TheBootSceneOpensTheMenuAfter2Point8Seconds) {
  TempDir dir;
  GameRun run(dir, "", "Boot");
  ASSERT_TRUE(run.ready);
  ASSERT_TRUE(run.untilScene("MainMenu", 5));
  auto loads = run.trace("scene_load");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_NEAR(loads[1]["t"].get<double>(), 2.8, 0.021);
}

// Clicks on the menu's named buttons, as the README's demo does.
const char* kToLevelOne =
    "{\"t\":4.0,\"click\":\"PlayButton\"}\n"
    "{\"t\":4.2,\"click\":\"LevelButton1\"}\n";

TEST(ToALevel, ChoosingLevelOneLoadsItThroughTheLoadingScreen) {
  TempDir dir;
  GameRun run(dir, kToLevelOne);
  ASSERT_TRUE(run.ready);
  ASSERT_TRUE(run.untilScene("Loading", 6));
  EXPECT_EQ(game::MenuScript::selectedLevel, 1);
  ASSERT_TRUE(run.untilScene("1", 25));
  EXPECT_EQ(run.scenes(), (std::vector<std::string>{"Splash", "MainMenu", "Loading", "1"}));
  const size_t steps = run.trace("loading").size();
  EXPECT_GE(steps, 5u);
  EXPECT_LE(steps, 7u);
  int interstitials = 0;
  for (const auto& j : run.trace("ad_request")) interstitials += j["kind"] == "interstitial" ? 1 : 0;
  EXPECT_EQ(interstitials, 1);
  run.until(run.world().clock().unscaledTime() + 0.5);
  auto* player = run.world().findWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->getComponent<game::FirstPersonController>()->levelNumber, 1);
}

/// From the splash into level 1, won at once; returns when the win window is open.
void winLevelOne(GameRun& run) {
  ASSERT_TRUE(run.ready);
  ASSERT_TRUE(run.untilScene("1", 30));
  run.until(run.world().clock().unscaledTime() + 0.5);
  run.world().findWithTag("Player")->getComponent<game::FirstPersonController>()->WinGame();
  run.until(run.world().clock().unscaledTime() + 5.5);  // the win window opens 5 s later
}

TEST(ToALevel, WinningLevelOneAndPressingNextGoesOnThroughTheLoadingScreen) {
  TempDir dir;
  GameRun run(dir, kToLevelOne);
  winLevelOne(run);
  if (HasFatalFailure()) return;
  EXPECT_EQ(run.session->prefs().getInt(keys::kCompletedLevels), 1);
  ASSERT_TRUE(run.click("ContinueButton"));
  ASSERT_TRUE(run.untilScene("Loading", 1));
  EXPECT_EQ(game::MenuScript::selectedLevel, 2);
  ASSERT_TRUE(run.untilScene("2", 30));
  auto* next = run.world().findWithTag("Player");
  ASSERT_NE(next, nullptr);
  run.until(run.world().clock().unscaledTime() + 0.1);
  EXPECT_EQ(next->getComponent<game::FirstPersonController>()->levelNumber, 2);
  const auto scenes = run.scenes();
  EXPECT_EQ(std::vector<std::string>(scenes.end() - 2, scenes.end()), (std::vector<std::string>{"Loading", "2"}));
}

TEST(ToALevel, MenuInTheWinWindowReturnsToTheMainMenu) {
  TempDir dir;
  GameRun run(dir, kToLevelOne);
  winLevelOne(run);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(run.click("MenuButton"));
  run.until(run.world().clock().unscaledTime() + 0.1);
  EXPECT_EQ(run.world().activeSceneName(), "MainMenu");
}

TEST(BackKey, HoldingEscapeInTheMenuEndsTheRun) {
  TempDir dir;
  GameRun run(dir, "{\"t\":4.0,\"key\":\"escape\",\"action\":\"press\"}\n");
  ASSERT_TRUE(run.ready);
  run.until(5.0);
  EXPECT_TRUE(run.session->shouldStop());
  EXPECT_TRUE(run.world().quitRequested());
  EXPECT_EQ(run.world().activeSceneName(), "MainMenu");
}

TEST(Languages, ChoosingOneIsTracedAndStored) {
  TempDir dir;
  GameRun run(dir,
          "{\"t\":4.0,\"click\":\"OptionsButton\"}\n"
          "{\"t\":4.2,\"click\":\"LanguageButton3\"}\n"
          "{\"t\":4.4,\"click\":\"OptionsClose\"}\n");
  ASSERT_TRUE(run.ready);
  run.until(4.6);
  auto language = run.trace("language");
  ASSERT_EQ(language.size(), 1u);
  EXPECT_EQ(language[0]["index"], 3);
  EXPECT_EQ(run.session->prefs().getInt(keys::kLanguage), 3);
}

}  // namespace

namespace {

TEST(Demo, TheReadmesHeadlessDemoGoesFromTheSplashIntoLevelOneAndPlaysItsRoute) {
  TempDir dir;
  std::string script;
  for (const char* part : {"/menu_to_level1.jsonl", "/level1.jsonl"}) {
    std::ifstream in(std::string(TIPTOE_ROUTES_DIR) + part);
    std::stringstream s;
    s << in.rdbuf();
    script += s.str();
  }
  GameRun run(dir, script);
  ASSERT_TRUE(run.ready);
  // The demo runs to the end of its script (this run is bounded, so it stops there).
  while (!run.session->script()->finished() && run.world().clock().unscaledTime() < 90.0) run.session->frame(0.02f);
  EXPECT_TRUE(run.session->script()->finished());
  EXPECT_EQ(run.scenes(), (std::vector<std::string>{"Splash", "MainMenu", "Loading", "1"}));
  ASSERT_EQ(run.trace("script_scene").size(), 1u);
  EXPECT_EQ(run.trace("item").size(), 1u) << "the key";
  auto wins = run.trace("win");
  ASSERT_EQ(wins.size(), 1u);
  EXPECT_EQ(wins[0]["level"], 1);
}

TEST(Script, ASceneLineSplitsTheScriptIntoPartsSortedOnTheirOwn) {
  app::ScriptParse p = app::parseScript(
      "{\"t\":2,\"click\":\"B\"}\n{\"t\":1,\"click\":\"A\"}\n{\"scene\":\"1\"}\n{\"t\":0.5,\"click\":\"D\"}\n"
      "{\"t\":0.1,\"click\":\"C\"}\n");
  ASSERT_TRUE(p.error.empty()) << p.error;
  std::vector<std::string> names;
  for (const auto& e : p.events) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "1", "C", "D"}));
  EXPECT_EQ(p.events[2].kind, app::ScriptEvent::Kind::Scene);
  EXPECT_FALSE(app::parseScript("{\"scene\":\"\"}\n").error.empty());
}

TEST(Script, EventsAfterASceneLineWaitForTheSceneAndCountFromIt) {
  TempDir dir;
  // The menu opens at 3.6 s; the click comes 0.3 s after it, not at 0.3 s.
  GameRun run(dir, "{\"scene\":\"MainMenu\"}\n{\"t\":0.3,\"click\":\"PlayButton\"}\n");
  ASSERT_TRUE(run.ready);
  run.until(4.5);
  std::vector<nlohmann::json> clicks;
  for (auto& j : run.trace("script_widget"))
    if (j["name"] == "PlayButton") clicks.push_back(j);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["ok"], true);
  EXPECT_NEAR(clicks[0]["t"].get<double>(), 3.62 + 0.3, 0.03);
}

}  // namespace
