// The main menu as content builds it: first-run setup, unlocking, the options window
// (mute, languages, schemes), the level choice and the links; driven by fingers on
// the screen where a player would tap.

#include <gtest/gtest.h>

#include "content/links.h"
#include "content/menu_scenes.h"
#include "engine/audio/audio_source.h"
#include "game/flow/logo.h"
#include "game/ui/settings_keys.h"
#include "tests/flow/menu_fixture.h"
#include "tests/support/log_capture.h"

namespace tiptoe::test {
namespace {

namespace keys = game::SettingsKeys;
using engine::scene::GameObject;
using engine::ui::Button;

// Buttons are looked up by name on each call, so a test can load another scene and ask again
// without holding a reference into the old one.
class Menu : public MenuFixture {
 protected:
  Button& levelButton(int level) { return component<Button>(content::levelButtonName(level)); }
  Button& languageButton(int index) { return component<Button>(content::languageButtonName(index)); }
  // Only the child's own flag is read, so the answer holds while the window around the button is
  // hidden. A button with too few children counts as not showing it.
  static bool childShown(const Button& b, int index) {
    return b.transform().childCount() > index && b.transform().child(index)->gameObject().activeSelf();
  }
  // Both signs are needed: the button takes a press and its first child, the unlocked look, is on.
  // A button on which they disagree counts as locked.
  bool playable(int level) { return levelButton(level).interactable() && childShown(levelButton(level), 0); }
  int playableCount() {
    int n = 0;
    for (int level = 1; level <= keys::kLevelCount; ++level) n += playable(level) ? 1 : 0;
    return n;
  }
};

TEST_F(Menu, NewInstallationWritesTheFiveFirstRunValuesAndOnlyLevelOneIsPlayable) {
  load("MainMenu");
  frame();
  EXPECT_EQ(prefs.getInt(keys::kFirstTimeInGame), 1);
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kSensitivity), 4.9f);
  EXPECT_EQ(prefs.getInt(keys::kLanguage), 0);
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kVolume), 1.0f);
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kMusicVolume), 1.0f);
  // hasKey() tells a key that was never written from one written as zero. The setup must leave
  // these three alone.
  for (auto key : {keys::kControlType, keys::kCompletedLevels, keys::kAdsRemoved}) EXPECT_FALSE(prefs.hasKey(key)) << key;

  EXPECT_TRUE(playable(1));
  // Together with the line above, a count of one means that no level other than the first is open.
  EXPECT_EQ(playableCount(), 1);
  EXPECT_EQ(traced("\"event\":\"unlocked\",\"levels\":1"), 1);
  // Swipe is chosen: marked and not pressable; the joystick can be chosen.
  Button& swipe = component<Button>("SwipeButton");
  Button& joystick = component<Button>("JoystickButton");
  EXPECT_FALSE(swipe.interactable());
  EXPECT_TRUE(childShown(swipe, 1));
  EXPECT_TRUE(joystick.interactable());
  EXPECT_FALSE(childShown(joystick, 1));
  // The music plays, at full volume.
  auto& music = component<engine::audio::AudioSource>("Menu");
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FLOAT_EQ(music.volume(), 1.0f);
  EXPECT_TRUE(object("GeneralMenu")->activeSelf());
  EXPECT_FALSE(object("OptionsWindow")->activeSelf());
}

TEST_F(Menu, TheSetupDoesNotRunASecondTime) {
  // With this mark stored the setup is skipped. Each value below differs from what the setup would
  // write (1.0, 4.9, 1.0 and 0), so an overwrite cannot go unnoticed.
  prefs.setInt(keys::kFirstTimeInGame, 1);
  prefs.setFloat(keys::kMusicVolume, 0.3f);
  prefs.setFloat(keys::kSensitivity, 7.0f);
  prefs.setFloat(keys::kVolume, 0.5f);
  prefs.setInt(keys::kLanguage, 4);
  load("MainMenu");
  frame();
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kMusicVolume), 0.3f);
  // The stored volume has to reach both the playing source and the slider. A slider left at
  // another value would disagree with what is heard.
  EXPECT_FLOAT_EQ(component<engine::audio::AudioSource>("Menu").volume(), 0.3f);
  EXPECT_FLOAT_EQ(component<engine::ui::Slider>("MenuMusicSlider").value(), 0.3f);
  // The player's own values stay: the setup did not run again.
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kSensitivity), 7.0f) << "the setup ran again";
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kVolume), 0.5f) << "the setup ran again";
  EXPECT_EQ(prefs.getInt(keys::kLanguage), 4) << "the setup ran again";
}

// The first number is the stored highest level won, the second how many levels should be open for
// it.
struct UnlockCase {
  int completed;
  int playable;
};
class Unlocking : public Menu, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlocking, LevelsUpToOneAfterTheHighestWonArePlayable) {
  // The first-time mark is absent here, so the setup runs during this load as well and must not
  // touch the stored progress.
  prefs.setInt(keys::kCompletedLevels, GetParam().completed);
  load("MainMenu");
  frame();
  EXPECT_EQ(playableCount(), GetParam().playable);
  for (int level = 1; level <= keys::kLevelCount; ++level) {
    const bool open = level <= GetParam().playable;
    // The press and the look are checked apart, where playable() would only say that one of them
    // is wrong.
    EXPECT_EQ(levelButton(level).interactable(), open) << level;
    // The locked look shows through wherever the unlocked one is hidden.
    EXPECT_EQ(childShown(levelButton(level), 0), open) << level;
  }
  // The closing brace belongs to the pattern: without it, "levels":1 would also match a trace of
  // 14 or 15.
  EXPECT_EQ(traced("\"event\":\"unlocked\",\"levels\":" + std::to_string(GetParam().playable) + "}"), 1);
}

// Progress n opens n + 1 levels, so 3 gives 4 and 14 gives 15. 15 stays at 15, as there is no
// level after it. Values out of range, -4 and 40, count as no progress and open only the first.
INSTANTIATE_TEST_SUITE_P(Progress, Unlocking,
                         ::testing::Values(UnlockCase{0, 1}, UnlockCase{3, 4}, UnlockCase{14, 15}, UnlockCase{15, 15},
                                           UnlockCase{-4, 1}, UnlockCase{40, 1}));

TEST_F(Menu, ChoosingALevelRecordsItAndOpensTheLoadingScreen) {
  // Three levels won open the fourth, so the taps on 5 and 4 below fall on either side of the
  // boundary.
  prefs.setInt(keys::kCompletedLevels, 3);
  load("MainMenu");
  frame();
  tap("PlayButton");
  EXPECT_FALSE(object("GeneralMenu")->activeSelf());
  EXPECT_TRUE(object("LevelChoice")->activeSelf());
  tap(content::levelButtonName(5));  // locked: the finger does nothing
  EXPECT_EQ(world.activeSceneName(), "MainMenu");
  // Zero is what the fixture's constructor set, so it shows that the locked button recorded
  // nothing.
  EXPECT_EQ(game::MenuScript::selectedLevel, 0);
  tap(content::levelButtonName(4));
  EXPECT_EQ(game::MenuScript::selectedLevel, 4);
  EXPECT_EQ(world.activeSceneName(), "Loading");
}

TEST_F(Menu, BackFromTheLevelChoiceShowsTheGeneralWindowWithItsAdvertisements) {
  load("Splash");  // the start scene brings the advertisement manager
  // The logo moves on at a fixed frame, and two more let the menu come up. The scene is then
  // asserted, since every tap below needs the menu's buttons.
  frames(int(game::Logo::kMenuFrame) + 2);
  ASSERT_EQ(world.activeSceneName(), "MainMenu");
  tap("PlayButton");
  // Counted after the level choice is open, so that advertisements from the start and from the
  // first view of the menu are left out of the difference.
  const int interstitials = traced("\"kind\":\"interstitial\"");
  tap("BackButton");
  EXPECT_TRUE(object("GeneralMenu")->activeSelf());
  EXPECT_FALSE(object("LevelChoice")->activeSelf());
  EXPECT_EQ(traced("\"kind\":\"interstitial\""), interstitials + 1);
}

// Two independent switches and the number of new interstitials expected from each of two actions.
struct AdCase {
  bool switchedOff;
  int adsRemoved;
  int generalInterstitials;  ///< from showing the general window again
  int optionsInterstitials;  ///< from closing the options window; -1: the manager's to decide
};
class MenuAds : public Menu, public ::testing::WithParamInterface<AdCase> {};

TEST_P(MenuAds, InterstitialsFollowBothSwitchesAndBannerCallsAreAlwaysMade) {
  const AdCase& c = GetParam();
  // Stored before the boot scene loads, so the manager and the menu both find it from their first
  // frame on.
  prefs.setInt(keys::kAdsRemoved, c.adsRemoved);
  load("Boot");  // the run's advertisement manager
  frame();       // which starts up (and marks itself to survive) before its first frame
  load("MainMenu");
  frame();
  // Set after the menu has come up and before the taps that are measured, so the switch has to be
  // read at each request and not just once at the start.
  game::ADSManager::adsSwitchedOff = c.switchedOff;
  // The trace holds the whole run, so a count means something only as a difference from one taken
  // just before the action.
  auto count = [this](const char* kind) { return traced(std::string("\"kind\":\"") + kind + "\""); };

  tap("PlayButton");
  int before = count("interstitial"), shows = count("banner_show");
  tap("BackButton");
  EXPECT_EQ(count("interstitial") - before, c.generalInterstitials);
  // One call for each time the window is shown, whatever the two switches say. The same holds for
  // the hide and the show around the options window.
  EXPECT_EQ(count("banner_show") - shows, 1);

  const int hides = count("banner_hide");
  tap("OptionsButton");
  EXPECT_EQ(count("banner_hide") - hides, 1);
  before = count("interstitial");
  shows = count("banner_show");
  tap("OptionsClose");
  // Closing the options tests only the remote switch; whether an asked-for
  // advertisement shows while "AdsRemoved" is set is the manager's rule.
  if (c.optionsInterstitials >= 0) {
    EXPECT_EQ(count("interstitial") - before, c.optionsInterstitials);
  }
  EXPECT_EQ(count("banner_show") - shows, 1);
}

// All four combinations of the switches. With only "AdsRemoved" set, the general window asks for
// nothing, while closing the options is left unchecked by the -1.
INSTANTIATE_TEST_SUITE_P(Switches, MenuAds,
                         ::testing::Values(AdCase{false, 0, 1, 1}, AdCase{true, 0, 0, 0}, AdCase{false, 1, 0, -1},
                                           AdCase{true, 1, 0, 0}));

TEST_F(Menu, MuteSetsTheSliderAndTheStoredVolumeToZeroInTheSameFrame) {
  load("MainMenu");
  frame();
  tap("OptionsButton");
  auto& slider = component<engine::ui::Slider>("MenuMusicSlider");
  auto& mute = component<engine::ui::Toggle>("MuteToggle");
  // The first-run setup stored full volume. Had the slider started at zero, the checks after the
  // mute would prove nothing.
  ASSERT_FLOAT_EQ(slider.value(), 1.0f);
  GameObject* toggle = world.find("MuteToggle");
  const engine::ui::Rect r = toggle->getComponent<engine::ui::UiRect>()->computeScreenRect();
  // The finger lands 20 pixels in from the left edge, not in the middle where tap() would put it,
  // so the two frames of a tap are written out here.
  const engine::Vec2 at{r.x + 20, r.y + r.height * 0.5f};
  input.pointerDown(1, at);
  frame();
  input.pointerUp(1, at);
  frame();  // the toggle switches on as the finger lifts, before the menu's step
  EXPECT_TRUE(mute.isOn());
  // The slider, the stored value and the playing source must agree within this one frame; no
  // further frame is given for one to catch up with another.
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kMusicVolume), 0.0f);
  EXPECT_FLOAT_EQ(component<engine::audio::AudioSource>("Menu").volume(), 0.0f);
  // Switching it off brings nothing back.
  mute.setIsOn(false);
  // Three frames give the menu time to react to the toggle, so a volume restored with a short
  // delay would be caught too.
  frames(3);
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kMusicVolume), 0.0f);
}

TEST_F(Menu, ALanguageChangesTheOptionsWindowAtOnceAndTheGeneralWindowWhenShownAgain) {
  load("MainMenu");
  frame();
  EXPECT_EQ(labelText("PlayButton"), "Play");
  tap("OptionsButton");
  EXPECT_FALSE(languageButton(0).interactable()) << "opening the window marks the stored language";
  tap(content::languageButtonName(3));
  EXPECT_EQ(prefs.getInt(keys::kLanguage), 3);
  EXPECT_EQ(traced("\"event\":\"language\",\"index\":3"), 1);
  for (int i = 0; i < 10; ++i) {
    // Exactly one button is marked and refuses a press, since choosing the current language again
    // would do nothing. The other nine must be free, among them the one marked before.
    EXPECT_EQ(languageButton(i).interactable(), i != 3) << i;
    EXPECT_EQ(childShown(languageButton(i), 0), i == 3) << i;
  }
  // The options window's texts are German now...
  EXPECT_EQ(labelText("Panel", "Title"), "Optionen");
  EXPECT_EQ(labelText("OptionsClose"), "Schließen");
  EXPECT_EQ(ownText("MusicCaption"), "Musik");
  EXPECT_EQ(ownText("LanguageCaption"), "Sprache");
  // ...while the general window behind it keeps English until it is shown again.
  EXPECT_EQ(labelText("PlayButton"), "Play");
  tap("OptionsClose");
  // Closing the options does not count as showing the general window: it stayed active behind
  // them, so its labels had no reason to read the language again.
  EXPECT_EQ(labelText("PlayButton"), "Play");
  // Going to the level choice hides the general window and coming back activates it, which is the
  // moment its labels take the new text.
  tap("PlayButton");
  tap("BackButton");
  EXPECT_EQ(labelText("PlayButton"), "Spielen");
  EXPECT_EQ(labelText("QuitButton"), "Beenden");
}

TEST_F(Menu, AStoredLanguageOutsideTheButtonsMarksTheFirstAndStaysStored) {
  // Without this mark the first-run setup would store language 0 over the 12 and the case would
  // never arise.
  prefs.setInt(keys::kFirstTimeInGame, 1);
  prefs.setInt(keys::kLanguage, 12);
  load("MainMenu");
  frame();
  tap("OptionsButton");
  // 12 lies outside the ten buttons 0 to 9, so the mark falls back to the first. Only the display
  // falls back: the stored number is checked below to be unchanged.
  EXPECT_FALSE(languageButton(0).interactable());
  EXPECT_TRUE(childShown(languageButton(0), 0));
  for (int i = 1; i < 10; ++i) EXPECT_TRUE(languageButton(i).interactable()) << i;
  EXPECT_EQ(prefs.getInt(keys::kLanguage), 12);
  EXPECT_EQ(labelText("PlayButton"), "Play") << "labels keep the text the scene gave them";
}

TEST_F(Menu, SchemesAreChosenAndMarkedAndAnUnknownSchemeMarksNeither) {
  // Neither scheme has the number 5, so both buttons stay free to be chosen and the mark, their
  // second child, is off on both.
  prefs.setInt(keys::kControlType, 5);
  load("MainMenu");
  frame();
  Button& swipe = component<Button>("SwipeButton");
  Button& joystick = component<Button>("JoystickButton");
  EXPECT_TRUE(swipe.interactable());
  EXPECT_TRUE(joystick.interactable());
  EXPECT_FALSE(childShown(swipe, 1));
  EXPECT_FALSE(childShown(joystick, 1));

  tap("OptionsButton");
  tap("JoystickButton");
  EXPECT_EQ(prefs.getInt(keys::kControlType), 1);
  // Choosing one scheme has to release the other button, or the tap on it below would do nothing
  // and the player could not go back.
  EXPECT_TRUE(swipe.interactable());
  EXPECT_FALSE(joystick.interactable());
  EXPECT_TRUE(childShown(joystick, 1));
  EXPECT_FALSE(childShown(swipe, 1));
  tap("SwipeButton");
  EXPECT_EQ(prefs.getInt(keys::kControlType), 0);
  EXPECT_TRUE(childShown(swipe, 1));
  EXPECT_FALSE(childShown(joystick, 1));
}

TEST_F(Menu, RateOpensTheStorePageAndMoreGamesAsksForTheOtherAppsAddress) {
  load("MainMenu");
  frame();
  tap("RateButton");
  // Asserted, not expected, because the next line reads the first element.
  ASSERT_EQ(openedUrls.size(), 1u);
  EXPECT_EQ(openedUrls[0], content::storePageAddress(world));
  // The comparison above takes both sides from the same source, so it would pass for a truncated
  // address as well. The fixed length catches that.
  EXPECT_EQ(content::storePageAddress(world).size(), 67u);
  // The other-apps address of this build is empty: the platform refuses it and says so.
  ExpectLog refused("platform.bad_address");
  tap("MoreGamesButton");
  EXPECT_EQ(refused.count(), content::otherAppsAddress(world).empty() ? 1 : 0);
}

TEST_F(Menu, QuitEndsTheGame) {
  load("MainMenu");
  frame();
  tap("QuitButton");
  // Quitting only sets a request on the world, which is why the test can still ask it afterwards.
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(Menu, TheMenuStartsTheClockAndTheSoundAgain) {
  // The state a paused or muted scene could leave behind: the clock stands still and the sound is
  // at a fifth.
  world.setTimeScale(0);
  audio.setGlobalVolume(0.2f);
  load("MainMenu");
  // No frame has run since the load, so the menu has to restore both while it is being loaded and
  // not in its first step.
  EXPECT_EQ(world.timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(audio.globalVolume(), 1.0f);
}

}  // namespace
}  // namespace tiptoe::test
