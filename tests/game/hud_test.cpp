// The HUD: windows and the clock, leaving the level, advertisements, the end windows.

#include "game/ui/settings_keys.h"
#include "tests/game/game_fixture.h"

namespace tiptoe::test {
namespace {

namespace keys = game::SettingsKeys;
using game::ADSManager;
using game::UIControlScript;

/// A level with an ad manager in it and stand-ins for the menu and loading scenes.
class Hud : public GameFixture {
 protected:
  // Passing withScenes as false leaves "MainMenu" and "Loading" unregistered, so a test can try to
  // leave for a scene the world does not know. The function returns void because ASSERT_NE needs
  // that.
  void loadLevel(const std::string& level = "7", bool withScenes = true) {
    if (withScenes) {
      world.addScene("MainMenu", [](World&) {});
      world.addScene("Loading", [](World&) {});
    }
    load({.scene = level, .extra = [](World& w) { w.createObject("Ads").addComponent<ADSManager>(); }});
    frame();
    ASSERT_NE(ADSManager::instance, nullptr);
  }
  // Matches the raw trace text, so it depends on "event" coming directly before "kind" with no
  // spaces. The count runs on across scene loads, so a test that reloads sees the sum so far.
  int adRequests(const char* kind) {
    return tracedCount(std::string("\"event\":\"ad_request\",\"kind\":\"") + kind + "\"");
  }
  /// Game seconds since start.
  double now() const { return world.time(); }
};

TEST_F(Hud, CreationPlacesOneCopyOfTheSpawnTemplateAtTheSpawnPoint) {
  load({.extra = [this](World& w) {
    GameObject& point = w.createObject("SpawnPoint");
    point.transform().setPosition({3, 0, -4});
    point.transform().setRotation(glm::angleAxis(0.5f, Vec3(0, 1, 0)));
    // The spawn fields are filled in inside the extra hook, where hud already points at the
    // level's HUD, and the copy is looked for once load() returns.
    hud->spawnPoint = point;
    hud->spawnTemplate = [](World& world) -> GameObject& { return world.createObject("Spawned"); };
  }});
  GameObject* copy = world.find("Spawned");
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(glm::length(copy->transform().position() - Vec3(3, 0, -4)), 0.0f, 1e-5f);
  // The dot product of two unit quaternions is 1 when they are the same rotation. Position and
  // rotation are checked apart, since either could be left at its default.
  EXPECT_NEAR(glm::dot(copy->transform().rotation(), glm::angleAxis(0.5f, Vec3(0, 1, 0))), 1.0f, 1e-5f);
  // Two more frames would show a copy being made per frame instead of once. The sum below adds 1
  // for each object of that name and skips null entries.
  frames(2);
  int copies = 0;
  for (GameObject* o : world.objects()) copies += o && o->name() == "Spawned";
  EXPECT_EQ(copies, 1);
}

TEST_F(Hud, StartHidesTheWindowsAndIndicatorsAndShowsTheDonutCount) {
  loadLevel();
  for (const auto* ref : {&hud->optionsWindow, &hud->tasksWindow, &hud->helpWindow, &hud->unhideButton,
                          &hud->hideButton, &hud->donutButton, &hud->gameOverWindow, &hud->winWindow,
                          &hud->doorButton, &hud->itemIcon, &hud->keyIcon, &hud->lockButton, &hud->activateButton,
                          &hud->deactivateButton})
    EXPECT_FALSE(shown(*ref)) << (*ref)->name();
  EXPECT_FALSE(shown(hud->pickButton));
  EXPECT_FALSE(shown(hud->dropButton));
  EXPECT_FALSE(shown(hud->staminaBar));
  EXPECT_TRUE(shown(hud->hudControl1));
  EXPECT_EQ(hud->donutCountText->text(), "0");
  EXPECT_EQ(hud->player.get(), player);
  EXPECT_EQ(hud->changeControl.get(), change);
  EXPECT_EQ(adRequests("banner_hide"), 1);
  // This copy of the reference turns false once the hint is destroyed, so it can be tested after
  // the object has gone. At 5.9 s the hint must still exist; 0.2 s later, at 6.1 s, it must not.
  engine::scene::ObjectRef hint = hud->startHint;
  seconds(5.9f);
  EXPECT_TRUE(hint);
  seconds(0.2f);
  EXPECT_FALSE(hint) << "the start hint goes after 6 s";
}

TEST_F(Hud, OptionsWindowStopsTheClockAndClosingAnyWindowStartsIt) {
  loadLevel();
  // Store and slider get different values, so reading 12 after the window opens shows that the
  // slider's value went into the store and not the other way round.
  prefs.setFloat(keys::kSensitivity, 3.0f);
  hud->sensitivitySlider->setValue(12.0f);
  hud->OpenOptionsWindow();
  EXPECT_TRUE(shown(hud->optionsWindow));
  EXPECT_FLOAT_EQ(world.timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kSensitivity), 12.0f) << "opening stores the sliders";
  EXPECT_TRUE(traced("\"event\":\"window\",\"name\":\"options\",\"shown\":true"));
  EXPECT_TRUE(traced("\"event\":\"time_scale\",\"value\":0"));
  const double stoppedAt = now();
  // Frames still run with the scale at 0, but they add nothing to world.time(), so the two
  // readings must be exactly equal.
  seconds(1.0f);
  EXPECT_DOUBLE_EQ(now(), stoppedAt);

  // Help opens on top of the options window. Closing it sets the scale back to 1 although options
  // is still shown: the last open or close decides the clock.
  hud->OpenHelpWindow();
  hud->CloseHelpWindow();
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f) << "no count of open windows";
  EXPECT_TRUE(shown(hud->optionsWindow));

  hud->OpenCurrentTasksWindow();
  EXPECT_FLOAT_EQ(world.timeScale(), 0.0f);
  hud->CloseTasks();
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
  hud->CloseOptionsWindow();
  EXPECT_FALSE(shown(hud->optionsWindow));
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
  EXPECT_TRUE(traced("\"event\":\"window\",\"name\":\"options\",\"shown\":false"));
  // Help, tasks and options were closed once each, which makes 3. Opening them added no request.
  EXPECT_EQ(adRequests("interstitial"), 3) << "each close asks for an interstitial";
}

// One level to continue from, the scene expected to be active a frame later, and the value
// expected in MenuScript::selectedLevel.
struct ContinueCase {
  const char* level;
  const char* loads;
  int selectedLevel;
};

class Continue : public Hud, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(Continue, GoesToTheNextLevelThroughLoadingOrBackToTheMenu) {
  const ContinueCase c = GetParam();
  loadLevel(c.level);
  // The starting value 3 is not the successor of any level tested, so a 3 at the end means that
  // ContinueGame left it alone.
  game::MenuScript::selectedLevel = 3;
  // The clock is stopped first, so the 1 expected below can only come from ContinueGame. Clock and
  // selected level are checked straight after the call, the scene after a frame.
  world.setTimeScale(0);
  hud->ContinueGame();
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
  EXPECT_EQ(game::MenuScript::selectedLevel, c.selectedLevel);
  EXPECT_EQ(adRequests("rewarded"), 1);
  frame();
  EXPECT_EQ(world.activeSceneName(), c.loads);
}

// Levels 7 and 14 go through "Loading" with 8 and 15 selected. Level 15 has no successor, so it
// goes to the menu and the selection stays at 3.
INSTANTIATE_TEST_SUITE_P(Levels, Continue,
                         ::testing::Values(ContinueCase{"7", "Loading", 8}, ContinueCase{"14", "Loading", 15},
                                           ContinueCase{"15", "MainMenu", 3}));

TEST_F(Hud, RestartReloadsTheSameLevelAndExitGoesToTheMenu) {
  loadLevel("5");
  hud->RestartGame();
  frame();
  EXPECT_EQ(world.activeSceneName(), "5");
  // The reload builds the level anew, so the pointer is checked before ExitToMenu is called
  // through it.
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(adRequests("interstitial"), 1);
  hud->ExitToMenu();
  frame();
  EXPECT_EQ(world.activeSceneName(), "MainMenu");
  EXPECT_EQ(adRequests("banner_show"), 1);
  EXPECT_EQ(adRequests("interstitial"), 2);
}

TEST_F(Hud, LeavingForAMissingSceneOnlyLogs) {
  loadLevel("7", false);
  // Created before the exit so that it is in place when the message is logged. The level must stay
  // active after the failed load.
  ExpectLog expected("scene.unknown");
  hud->ExitToMenu();
  frame();
  EXPECT_EQ(world.activeSceneName(), "7");
  EXPECT_GE(expected.count(), 1);
}

TEST_F(Hud, AdsRemovedMeansNoAdvertisementFromAnyOperation) {
  // Stored before the level loads, so the setting already holds when the level starts.
  prefs.setInt(keys::kAdsRemoved, 1);
  loadLevel();
  hud->OpenOptionsWindow();
  hud->CloseOptionsWindow();
  hud->OpenHelpWindow();
  hud->CloseHelpWindow();
  hud->ShowCommercial();
  hud->Show();
  // Both windows are closed, so the clock runs, and 121 s passes the two-minute mark at which a
  // timed interstitial would otherwise be due.
  seconds(121.0f);
  hud->RestartGame();
  frame();
  // The restart replaced the level's objects, so the HUD is fetched again from the new Canvas
  // before it is used.
  hud = world.find("Canvas")->getComponent<UIControlScript>();
  hud->ContinueGame();
  frame();
  EXPECT_EQ(adRequests("interstitial"), 0);
  EXPECT_EQ(adRequests("rewarded"), 0);
}

TEST_F(Hud, SwitchedOffAdsStopInterstitialsButNotTheRewardedVideo) {
  loadLevel();
  // Set after loading, so it must take effect on a running level. Unlike the stored kAdsRemoved
  // setting, it lets the rewarded video of ContinueGame through.
  ADSManager::adsSwitchedOff = true;
  hud->OpenHelpWindow();
  hud->CloseHelpWindow();
  hud->Show();
  EXPECT_EQ(adRequests("interstitial"), 0);
  hud->ContinueGame();
  EXPECT_EQ(adRequests("rewarded"), 1);
}

TEST_F(Hud, TimedInterstitialAfterTwoMinutesOfPlayThenEveryFive) {
  loadLevel();
  hud->OpenHelpWindow();
  seconds(600.0f);  // ten minutes paused: the timer stands still
  EXPECT_EQ(adRequests("interstitial"), 0);
  hud->CloseHelpWindow();
  // Closing the window asks for an interstitial of its own, so the timed ones are counted from
  // here. They fall due after 120 and 420 s of play: the steps below reach 119.5, 120.5 and 420.5
  // s.
  const int afterClose = adRequests("interstitial");
  seconds(119.5f);
  EXPECT_EQ(adRequests("interstitial"), afterClose);
  seconds(1.0f);
  EXPECT_EQ(adRequests("interstitial"), afterClose + 1);
  seconds(300.0f);
  EXPECT_EQ(adRequests("interstitial"), afterClose + 2);
}

TEST_F(Hud, CaughtPlayerLosesControlsAndSeesTheGameOverWindow) {
  GameObject* crate = nullptr;
  loadLevel();
  crate = &box(world, "Crate", {0, 1.7f, -2}, {0.3f, 0.3f, 0.3f}, "Pick");
  crate->addComponent<engine::physics::Rigidbody>(engine::physics::RigidbodyDesc{.useGravity = false});
  // The aim needs frames to find the crate and offer the pick button; without them the click below
  // would have nothing to lift.
  frames(2);
  ASSERT_TRUE(hud->pickButton->click());
  // Read after the crate was picked up, so that only sounds started from GameOver() onwards are
  // counted.
  const uint64_t startsBefore = effects->startCount();
  player->GameOver();
  EXPECT_TRUE(player->gameOver);
  EXPECT_TRUE(traced("\"event\":\"game_over\""));
  for (const auto* ref : {&hud->hudControl1, &hud->hudControl2, &hud->hudControl3, &hud->hudControl4,
                          &hud->hudControl5, &hud->hudControl6, &hud->hudControl7})
    EXPECT_FALSE(shown(*ref));
  EXPECT_FALSE(crate->activeSelf()) << "the carried object disappears";
  EXPECT_EQ(effects->startCount(), startsBefore + 1) << "the catch sound, once";
  EXPECT_EQ(effects->lastStarted(), player->caughtSound);
  // The window opens with a delay: still hidden at 3.4 s, shown by 3.6 s.
  seconds(3.4f);
  EXPECT_FALSE(shown(hud->gameOverWindow));
  seconds(0.2f);
  EXPECT_TRUE(shown(hud->gameOverWindow));
  EXPECT_TRUE(traced("\"event\":\"window\",\"name\":\"gameover\",\"shown\":true"));
}

TEST_F(Hud, WinningRecordsProgressThatNeverDecreases) {
  // Winning level 3 with 9 already stored must leave 9, so replaying an early level loses no
  // progress. The trace still reports the level just won.
  prefs.setInt(keys::kCompletedLevels, 9);
  loadLevel("3");
  player->WinGame();
  EXPECT_TRUE(player->levelWon);
  EXPECT_EQ(prefs.getInt(keys::kCompletedLevels), 9);
  EXPECT_TRUE(traced("\"event\":\"win\",\"level\":3"));
}

}  // namespace
}  // namespace tiptoe::test
