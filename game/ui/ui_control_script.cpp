/*
 * Runs a level's HUD: it hides what must not show at the start, opens and closes windows, and
 * leads to other scenes. Opening a window sets the world's time scale to 0 and closing it sets 1,
 * as does each way out of the level before it loads a scene. Closing a window, restarting and
 * exiting to the menu go through interstitialRule, which joins the repeating Show call in
 * ShowCommercial, while ContinueGame asks for a rewarded video instead.
 */
#include "game/ui/ui_control_script.h"

#include <charconv>

#include "engine/scene/game_object.h"
#include "game/ads/ads_manager.h"
#include "game/player/first_person_controller.h"
#include "game/ui/change_control_script.h"
#include "game/ui/menu_script.h"
#include "game/ui/settings_keys.h"
#include "game/ui/settings_store.h"
#include "engine/platform/platform.h"

namespace game {

namespace {

using engine::scene::GameObject;
using engine::scene::ObjectRef;

void hide(const ObjectRef& ref) {
  if (GameObject* o = ref.get()) o->setActive(false);
}

bool adsRemoved(const engine::scene::World& world) {
  return settings::getInt(world, SettingsKeys::kAdsRemoved) != 0;
}

}  // namespace

void setWindowShown(engine::scene::World& world, const ObjectRef& window, const char* name, bool shown) {
  // An empty reference skips only the change; the trace event is written either way.
  if (GameObject* o = window.get()) o->setActive(shown);
  world.trace().write("window", {{"name", name}, {"shown", shown}});
}

void UIControlScript::awake() {
  // The timer in start finds the method by this name, so the two strings must match and the
  // registration has to come first.
  registerCall("Show", &UIControlScript::Show);
  // Stays below the registration, or a level without a template would lose its timed call. Without
  // a spawn point the copy stays where instantiate placed it.
  if (!spawnTemplate) return;
  GameObject& copy = world().instantiate(spawnTemplate);
  if (GameObject* point = spawnPoint.get())
    copy.transform().setPositionAndRotation(point->transform().position(), point->transform().rotation());
}

void UIControlScript::start() {
  engine::scene::World& w = world();
  // Either lookup may find nothing, so the uses of player below check it first.
  if (GameObject* p = w.findWithTag("Player")) player = p->getComponent<FirstPersonController>();
  if (ADSManager::instance) ADSManager::instance->HideBanner();
  changeControl = gameObject().getComponent<ChangeControlScript>();
  // With 120 s and then 300 s between calls, the first ones fall at 120, 420 and 720 game seconds.
  invokeRepeating("Show", kFirstAdDelay, kAdInterval);

  setWindowShown(w, optionsWindow, "options", false);
  setWindowShown(w, tasksWindow, "tasks", false);
  setWindowShown(w, helpWindow, "help", false);
  hide(unhideButton);
  hide(hideButton);
  hide(donutButton);
  setWindowShown(w, gameOverWindow, "gameover", false);
  setWindowShown(w, winWindow, "win", false);
  hide(doorButton);
  hide(itemIcon);
  hide(keyIcon);
  hide(lockButton);
  if (pickButton) pickButton->gameObject().setActive(false);
  hide(activateButton);
  hide(deactivateButton);

  if (donutCountText && player) {
    char text[16];
    auto end = std::to_chars(text, text + sizeof text, player->donutCount).ptr;
    // to_chars writes no terminator, so the length comes from the end pointer it returns.
    donutCountText->setText(std::string_view(text, size_t(end - text)));
  }
  if (GameObject* hint = startHint.get()) w.destroy(*hint, kStartHintLifetime);
}

// --- windows ---------------------------------------------------------------------------

void UIControlScript::OpenOptionsWindow() {
  setWindowShown(world(), optionsWindow, "options", true);
  if (player) player->UpdateSensitOptions();
  // Matches the buttons to the stored scheme, which the main menu can write too. ChangeContr also
  // starts a switch sequence, so the on-screen controls are hidden and shown again even when the
  // scheme is the same.
  if (changeControl) {
    changeControl->SetActiveContrTypeSign();
    changeControl->ChangeContr();
  }
  setClockScale(0);
}

void UIControlScript::CloseOptionsWindow() {
  setWindowShown(world(), optionsWindow, "options", false);
  if (player) player->UpdateSensitOptions();
  setClockScale(1);
  interstitialRule();
}

void UIControlScript::OpenCurrentTasksWindow() {
  setWindowShown(world(), tasksWindow, "tasks", true);
  setClockScale(0);
}

void UIControlScript::CloseTasks() {
  setWindowShown(world(), tasksWindow, "tasks", false);
  setClockScale(1);
  interstitialRule();
}

void UIControlScript::OpenHelpWindow() {
  setWindowShown(world(), helpWindow, "help", true);
  setClockScale(0);
}

void UIControlScript::CloseHelpWindow() {
  setWindowShown(world(), helpWindow, "help", false);
  setClockScale(1);
  interstitialRule();
}

// --- leaving the level -----------------------------------------------------------------

void UIControlScript::ContinueGame() {
  setClockScale(1);
  // Asked for and not waited on; the video grants nothing.
  if (!adsRemoved(world()) && ADSManager::instance) ADSManager::instance->ShowRewardedVideo();
  // Without a player the level counts as 1, so level 2 comes next. Winning level 14 leads to 15,
  // and winning 15 returns to the main menu because no level follows.
  const int level = player ? player->levelNumber : 1;
  if (level == SettingsKeys::kLevelCount) {
    world().loadScene("MainMenu");
    return;
  }
  // Has to be set before the loading scene opens, which reads the number from this static.
  MenuScript::selectedLevel = level + 1;
  world().loadScene("Loading");
}

void UIControlScript::RestartGame() {
  setClockScale(1);
  interstitialRule();
  world().loadScene(world().activeSceneIndex());
}

void UIControlScript::ExitToMenu() {
  if (ADSManager::instance) ADSManager::instance->ShowBanner();
  setClockScale(1);
  interstitialRule();
  world().loadScene("MainMenu");
}

void UIControlScript::RateAppLink() {
  // Without a platform service the press does nothing.
  if (auto* platform = world().service<engine::platform::Platform>()) platform->openUrl(storePage);
}

// --- advertisements --------------------------------------------------------------------

void UIControlScript::ShowCommercial() {
  if (!adsRemoved(world()) && ADSManager::instance) ADSManager::instance->ShowSimpleAd();
}

void UIControlScript::Show() {
  if (!ADSManager::adsSwitchedOff) ShowCommercial();
}

void UIControlScript::interstitialRule() {
  // Two switches apply in turn: the process-wide one here, then the stored removal inside
  // ShowCommercial, which also checks that a manager exists.
  if (!ADSManager::adsSwitchedOff) ShowCommercial();
}

void UIControlScript::setClockScale(float scale) {
  // Changes of the scale in this class go through here, so each one leaves a trace event.
  world().setTimeScale(scale);
  world().trace().write("time_scale", {{"value", scale}});
}

}  // namespace game
