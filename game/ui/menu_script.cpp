/*
 * Drives the main menu from the preferences store: awake prepares the settings and sets every
 * button from them, and later presses write a setting and then refresh the buttons by reading it
 * back. The music volume runs the other way, since update copies the slider into the store and the
 * audio source every frame. Order matters in awake, where settings must exist before they are read
 * and level buttons are locked before the earned ones are opened. Starting a level passes its
 * number to the loading screen through the static selectedLevel.
 */
#include "game/ui/menu_script.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/platform.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/ads/ads_manager.h"
#include "game/ui/settings_keys.h"
#include "game/ui/settings_store.h"

namespace game {

namespace {

using engine::scene::GameObject;
using engine::ui::Button;
namespace keys = SettingsKeys;

/// The `index`-th child object of a button, or null when it has none.
GameObject* childOf(const Button* button, int index) {
  // The index counts from 0, so child 1 needs at least two children.
  if (!button || button->transform().childCount() <= index) return nullptr;
  return &button->transform().child(index)->gameObject();
}

void showObject(GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}

/// Interactable or not, with its mark (the child at `markIndex`) shown or hidden.
void setButton(Button* b, bool interactable, int markIndex, bool markShown) {
  if (!b) return;
  b->setInteractable(interactable);
  showObject(childOf(b, markIndex), markShown);
}

}  // namespace

// --- creation ----------------------------------------------------------------------------

void MenuScript::awake() {
  engine::scene::World& w = world();
  // The in-game HUD stops the clock through this same world setting, so the menu sets normal speed
  // itself and does not depend on how the last level was left.
  w.setTimeScale(1.0f);
  if (auto* audio = w.service<engine::audio::AudioSystem>()) audio->setGlobalVolume(1.0f);
  audioSource = gameObject().getComponent<engine::audio::AudioSource>();
  // Needs audioSource, found just above, to set its volume. It also comes before the steps below
  // because on a first run it writes the language that UpdateLanguage reads.
  CheckStartSettings();
  UpdateLanguage();
  ChangeContr();
  // Must run before UnlockLevels, which only opens buttons and never closes one; the other way
  // round, every level but the first would end up locked.
  lockLevelButtons();
  // Disables all language buttons and clears the mark UpdateLanguage has just set.
  // OpenOptionsWindow calls UpdateLanguage again, which makes them usable when the window opens.
  resetLanguageButtons();
  UnlockLevels();
  SetActiveContrTypeSign();

  // Starts at 1 for the first level, whose button the loop skips because the locking code never
  // touches it.
  int playable = 1;
  for (size_t i = 1; i < levelButtons.size(); ++i)
    if (Button* b = levelButtons[i].get(); b && b->interactable()) ++playable;
  w.trace().write("unlocked", {{"levels", playable}});
}

// The setup ran before and nothing deletes a key: one it wrote is missing (or not a
// number) only when the file was damaged outside the game. Puts back its first-run
// value rather than let it read 0 (a muted game, a dead look).
static void restoreLostFirstRunSettings(engine::scene::World& world) {
  engine::prefs::Preferences* prefs = settings::store(world);
  if (!prefs) return;
  int restored = 0;
  auto restoreFloat = [&](std::string_view key, float value) {
    // Asks the store directly, because settings::getFloat turns a value that is not finite into
    // 0.0 and the damage would go unnoticed here.
    if (prefs->hasKey(key) && std::isfinite(prefs->getFloat(key))) return;
    prefs->setFloat(key, value);
    ++restored;
  };
  restoreFloat(keys::kSensitivity, keys::kFirstRunSensitivity);
  if (!prefs->hasKey(keys::kLanguage)) {
    prefs->setInt(keys::kLanguage, keys::kFirstRunLanguage);
    ++restored;
  }
  restoreFloat(keys::kVolume, keys::kFirstRunVolume);
  restoreFloat(keys::kMusicVolume, keys::kFirstRunMusicVolume);
  if (restored > 0)
    engine::core::logWarning("settings.restored", "%d first-run settings were missing and are set again", restored);
}

bool MenuScript::WriteFirstRunSettings(engine::scene::World& world) {
  // The flag decides between the two paths: 0 writes all five values, while anything else keeps
  // the player's choices and only fills gaps.
  if (settings::getInt(world, keys::kFirstTimeInGame) != 0) {
    restoreLostFirstRunSettings(world);
    return false;
  }
  settings::setInt(world, keys::kFirstTimeInGame, keys::kFirstRunFirstTimeInGame);
  settings::setFloat(world, keys::kSensitivity, keys::kFirstRunSensitivity);
  settings::setInt(world, keys::kLanguage, keys::kFirstRunLanguage);
  settings::setFloat(world, keys::kVolume, keys::kFirstRunVolume);
  settings::setFloat(world, keys::kMusicVolume, keys::kFirstRunMusicVolume);
  return true;
}

void MenuScript::CheckStartSettings() {
  engine::scene::World& w = world();
  if (WriteFirstRunSettings(w))
    if (auto* source = audioSource.get()) source->setVolume(keys::kFirstRunMusicVolume);
  // The mute switch is not stored and starts off on each visit. Left on, it would make the first
  // update store a volume of 0.
  if (auto* mute = muteToggle.get()) mute->setIsOn(false);
  const float music = settings::getFloat(w, keys::kMusicVolume);
  if (auto* source = audioSource.get()) source->setVolume(music);
  // The slider has to hold the stored volume before the first update, which writes the slider's
  // value back to the store and would otherwise overwrite the player's setting.
  if (auto* slider = menuMusicSlider.get()) slider->setValue(music);
  engine::scene::setShown(optionsWindow, false);
  engine::scene::setShown(generalMenuWindow, true);
}

void MenuScript::lockLevelButtons() {
  // Starts at 1 so that the first level's button keeps the state the content gave it, whatever the
  // store says.
  for (size_t i = 1; i < levelButtons.size(); ++i) setButton(levelButtons[i].get(), false, 0, false);
}

void MenuScript::resetLanguageButtons() {
  for (const auto& b : languageButtons) setButton(b.get(), false, 0, false);
}

// --- every frame -------------------------------------------------------------------------

void MenuScript::update() {
  engine::ui::Slider* slider = menuMusicSlider.get();
  if (!slider) return;
  // Muting works by pulling the slider to 0, so 0 is also what gets stored and played. The slider
  // cannot be moved up while the switch is on, as each frame pulls it back.
  if (auto* mute = muteToggle.get(); mute && mute->isOn()) slider->setValue(0.0f);
  settings::setFloat(world(), keys::kMusicVolume, slider->value());
  if (auto* source = audioSource.get()) source->setVolume(slider->value());
}

// --- marks -------------------------------------------------------------------------------

void MenuScript::UnlockLevels() {
  const int completed = settings::getInt(world(), keys::kCompletedLevels);
  // Button i starts level i + 1: after level 15 the last button to open is 14. A value
  // above 15 (a damaged store) opens nothing more than the first level.
  int last = 0;
  // With 3 levels won, last is 3 and buttons 1 to 3 open, which start levels 2 to 4. A negative
  // value gives the loop nothing to do.
  if (completed <= keys::kLevelCount - 1) last = completed;
  else if (completed == keys::kLevelCount) last = keys::kLevelCount - 1;
  for (int i = 1; i <= last && size_t(i) < levelButtons.size(); ++i) setButton(levelButtons[size_t(i)].get(), true, 0, true);
}

void MenuScript::UpdateLanguage() {
  int k = settings::getInt(world(), keys::kLanguage);
  // A damaged or hand-edited store: mark the first language, leave the value alone.
  if (k < 0 || size_t(k) >= languageButtons.size()) k = 0;
  // Clears every button first and then marks one, so the previous language loses its mark without
  // having to be remembered. The current language is disabled because choosing it again would
  // change nothing.
  for (const auto& b : languageButtons) setButton(b.get(), true, 0, false);
  if (!languageButtons.empty()) setButton(languageButtons[size_t(k)].get(), false, 0, true);
}

void MenuScript::ChangeContr() {
  const int scheme = settings::getInt(world(), keys::kControlType);
  // An unknown scheme returns before the marks are refreshed, which is why awake also calls
  // SetActiveContrTypeSign itself; that call then hides both marks.
  if (scheme != int(keys::ControlScheme::Swipe) && scheme != int(keys::ControlScheme::Joystick)) return;
  const bool swipe = scheme == int(keys::ControlScheme::Swipe);
  if (Button* b = swipeButton.get()) b->setInteractable(!swipe);
  if (Button* b = joystickButton.get()) b->setInteractable(swipe);
  SetActiveContrTypeSign();
}

void MenuScript::SetActiveContrTypeSign() {
  const int scheme = settings::getInt(world(), keys::kControlType);
  showObject(childOf(swipeButton.get(), 1), scheme == int(keys::ControlScheme::Swipe));
  showObject(childOf(joystickButton.get(), 1), scheme == int(keys::ControlScheme::Joystick));
}

// --- windows -----------------------------------------------------------------------------

void MenuScript::OpenStartGameWindow() { engine::scene::setShown(generalMenuWindow, false); }

void MenuScript::OpenGeneralMenu() {
  if (ADSManager::instance) ADSManager::instance->ShowBanner();
  engine::scene::setShown(generalMenuWindow, true);
  // The interstitial needs all three: ads not switched off for the process, no stored removal, and
  // a manager that exists.
  if (!ADSManager::adsSwitchedOff && settings::getInt(world(), keys::kAdsRemoved) == 0 && ADSManager::instance)
    ADSManager::instance->ShowSimpleAd();
}

void MenuScript::OpenOptionsWindow() {
  engine::scene::setShown(optionsWindow, true);
  // The banner stays away while the options are open; CloseOptionsWindow asks for it again.
  if (ADSManager::instance) ADSManager::instance->HideBanner();
  UpdateLanguage();
}

void MenuScript::CloseOptionsWindow() {
  engine::scene::setShown(optionsWindow, false);
  UpdateLanguage();
  if (!ADSManager::adsSwitchedOff && ADSManager::instance) ADSManager::instance->ShowSimpleAd();
  if (ADSManager::instance) ADSManager::instance->ShowBanner();
}

// --- choices -----------------------------------------------------------------------------

void MenuScript::LoadLevel(int level) {
  // Set before the scene change, since the loading screen takes the level from here. Being static,
  // it outlives this menu object.
  selectedLevel = level;
  world().loadScene("Loading");
}

void MenuScript::SetLanguage(int index) {
  engine::scene::World& w = world();
  // Stored first, because UpdateLanguage and the translated labels both read the index from the
  // store. It is not range-checked here: an index with no button marks the first language, and
  // labels without a text for it stay as they are.
  settings::setInt(w, keys::kLanguage, index);
  w.trace().write("language", {{"index", index}});
  UpdateLanguage();
  // Hidden and shown again at once, so the labels inside take the new language.
  engine::scene::setShown(optionsWindow, false);
  engine::scene::setShown(optionsWindow, true);
}

void MenuScript::ChooseSwContr() {
  settings::setInt(world(), keys::kControlType, int(keys::ControlScheme::Swipe));
  ChangeContr();
}

void MenuScript::ChooseJoystContr() {
  settings::setInt(world(), keys::kControlType, int(keys::ControlScheme::Joystick));
  ChangeContr();
}

void MenuScript::VoteApp() { openUrl(storePage); }
void MenuScript::OtherApps() { openUrl(otherAppsPage); }

void MenuScript::openUrl(const std::string& address) {
  if (auto* platform = world().service<engine::platform::Platform>()) platform->openUrl(address);
}

void MenuScript::QuitGame() {
  // Without a platform service the world itself is asked to end.
  if (auto* platform = world().service<engine::platform::Platform>()) platform->quit();
  else world().requestQuit();
}

}  // namespace game
