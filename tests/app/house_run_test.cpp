// The test house played headless from an input script, as a person at the controls
// would: the script presses on-screen buttons by name, the trace says what happened.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/session.h"
#include "game/player/first_person_controller.h"
#include "game/ui/change_control_script.h"
#include "game/ui/settings_keys.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using game::FirstPersonController;

using tiptoe::test::TempDir;

// A headless session of the test house with a script; frames are stepped by the test
// so it can look at the player in between.
class HouseRun {
 public:
  // The caller's TempDir holds the script, the data folder and the trace, so it must outlive the
  // HouseRun made from it.
  HouseRun(const TempDir& dir, const std::string& script) {
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before prepare() runs.
    std::ofstream(dir.path / "script.jsonl") << script;
    app::Options o;
    o.headless = true;
    o.scene = "TestHouse";
    o.dataDir = (dir.path / "data").string();
    o.script = (dir.path / "script.jsonl").string();
    o.trace = (dir.path / "trace.jsonl").string();
    m_tracePath = o.trace;
    session = std::make_unique<app::GameSession>(o);
    ready = session->prepare() == app::PrepareResult::Ready;
  }
  /// Runs until `seconds` of frame time (scaled or not) have passed since the start.
  void runUntil(double seconds) {
    while (session->world().clock().unscaledTime() + 1e-6 < seconds) session->frame(0.02f);
  }
  FirstPersonController& player() {
    return *session->world().findWithTag("Player")->getComponent<FirstPersonController>();
  }
  engine::Vec3 playerPosition() { return session->world().findWithTag("Player")->transform().position(); }
  // Opens the file afresh on each call while the session is still alive, so it returns what has
  // been written up to now; call it after stepping past the events of interest.
  std::string trace() {
    std::ifstream in(m_tracePath);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::unique_ptr<app::GameSession> session;
  // False when prepare() gave any result but Ready; the tests assert it before they step a frame.
  bool ready = false;

 private:
  std::string m_tracePath;
};

// The button is held from 1.0 s to 9.0 s, longer than a full bar lasts, so one script covers the
// run, the exhaustion while still held, and the refill after release.
TEST(HouseRun, RunButtonRunsStraightAheadUntilTheStaminaIsGoneThenRefills) {
  TempDir dir;
  HouseRun run(dir, "{\"t\":1.0,\"press\":\"RunButton\"}\n{\"t\":9.0,\"release\":\"RunButton\"}\n");
  ASSERT_TRUE(run.ready);
  run.runUntil(1.0);
  FirstPersonController& p = run.player();
  const engine::Vec3 start = run.playerPosition();
  // Taken before the run starts, so the movement is measured against the way the player faced at
  // the press.
  const engine::Vec3 ahead = run.session->world().findWithTag("Player")->transform().forward();
  run.runUntil(1.2);
  const engine::Vec3 moved = run.playerPosition() - start;
  // 0.2 s at speed 7 is 1.4 units. The tolerance of 0.15 leaves room for one 0.02 s frame more or
  // less, which is 0.14.
  EXPECT_NEAR(glm::dot(moved, ahead), 7.0f * 0.2f, 0.15f) << "the stick is centred, yet the run goes ahead";
  // Taking the forward part out of the movement leaves the sideways and vertical drift, which must
  // stay near nothing.
  EXPECT_NEAR(glm::length(moved - ahead * glm::dot(moved, ahead)), 0.0f, 0.05f);
  EXPECT_FLOAT_EQ(p.currentSpeed, 7.0f);
  run.runUntil(1.0 + 6.0);
  EXPECT_FLOAT_EQ(p.currentSpeed, 7.0f) << "a full bar lasts 6.25 s";
  // 6.6 s after the press is past the 6.25 s a full bar lasts, with the button still down: the
  // speed has dropped to 4.2 and the bar sits slightly below zero, not clamped at it.
  run.runUntil(1.0 + 6.6);
  EXPECT_FLOAT_EQ(p.currentSpeed, 4.2f);
  EXPECT_LT(p.stamina, 0.0f);
  // Release came at 9.0, so both samples, at 10 and 11 s, fall inside the refill and lie one
  // second apart; the 0.25 allows for one frame's 0.18.
  run.runUntil(10.0);
  const float before = p.stamina;
  run.runUntil(11.0);
  EXPECT_NEAR(p.stamina - before, 9.0f, 0.25f) << "the bar refills at 9 per second after release";
}

TEST(HouseRun, OptionsWindowStopsTheClockAndClosingItStartsIt) {
  TempDir dir;
  HouseRun run(dir, "{\"t\":1.0,\"click\":\"OptionsButton\"}\n{\"t\":3.0,\"click\":\"OptionsClose\"}\n");
  ASSERT_TRUE(run.ready);
  run.runUntil(1.5);
  EXPECT_EQ(run.session->world().timeScale(), 0.0f);
  // Sampled half a second after the click and compared exactly later: a clock that crept forward
  // even a little would fail.
  const double frozen = run.session->world().time();
  run.runUntil(2.9);
  EXPECT_EQ(run.session->world().time(), frozen) << "game time stands still while the window is open";
  run.runUntil(3.5);
  EXPECT_EQ(run.session->world().timeScale(), 1.0f);
  std::string trace = run.trace();
  EXPECT_NE(trace.find("\"event\":\"script_widget\",\"name\":\"OptionsButton\",\"ok\":true"), std::string::npos);
  EXPECT_NE(trace.find("\"event\":\"window\",\"name\":\"options\",\"shown\":true"), std::string::npos);
  EXPECT_NE(trace.find("\"event\":\"time_scale\",\"value\":0"), std::string::npos);
  EXPECT_NE(trace.find("\"event\":\"window\",\"name\":\"options\",\"shown\":false"), std::string::npos);
}

TEST(HouseRun, StoredSensitivityAboveTheSliderBecomesItsMaximum) {
  TempDir dir;
  {
    // This writer lives only inside the block, so it is gone before the session opens the same
    // data folder.
    engine::prefs::Preferences prefs((dir.path / "data").string());
    // Stored as it is after a first visit, so that the 55 below counts as a value already chosen
    // and is not taken for a missing first-run setting.
    prefs.setInt(game::SettingsKeys::kFirstTimeInGame, 1);
    prefs.setFloat(game::SettingsKeys::kSensitivity, 55.0f);
  }
  HouseRun run(dir, "");
  ASSERT_TRUE(run.ready);
  run.runUntil(0.1);
  // The stored 55 comes down to 40 in the preferences, in the controller's mouse look and as a
  // write in the trace; all three are checked, since correcting just one would leave the others
  // out of step.
  EXPECT_FLOAT_EQ(run.session->prefs().getFloat(game::SettingsKeys::kSensitivity), 40.0f);
  EXPECT_FLOAT_EQ(run.player().m_MouseLook.XSensitivity, 40.0f);
  EXPECT_NE(run.trace().find("\"event\":\"pref_write\",\"key\":\"Sensitivity\",\"float\":40"), std::string::npos);
}

TEST(HouseRun, OnlyTheChosenControlSchemeShowsAfterTwoSecondsAndAFifth) {
  TempDir dir;
  {
    engine::prefs::Preferences prefs((dir.path / "data").string());
    prefs.setInt(game::SettingsKeys::kFirstTimeInGame, 1);
    prefs.setInt(game::SettingsKeys::kControlType, 1);
  }
  HouseRun run(dir, "");
  ASSERT_TRUE(run.ready);
  auto* scheme = run.session->world().find("Canvas")->getComponent<game::ChangeControlScript>();
  ASSERT_NE(scheme, nullptr);
  // The wait is 2.2 s: 1.5 falls before it, with both schemes hidden, and 2.4 falls 0.2 s after
  // it, with only the joystick shown for stored type 1.
  run.runUntil(1.5);
  EXPECT_FALSE(scheme->swipeControls->activeSelf());
  EXPECT_FALSE(scheme->joystickControls->activeSelf());
  run.runUntil(2.4);
  EXPECT_FALSE(scheme->swipeControls->activeSelf());
  EXPECT_TRUE(scheme->joystickControls->activeSelf());
  // The stored choice also reaches this static member, which belongs to the class and so outlives
  // a single session in the process.
  EXPECT_EQ(game::ChangeControlScript::controlType, 1);
}

}  // namespace
