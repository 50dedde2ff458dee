/*
 * Runs a timed loading sequence over a progress bar and then switches to the chosen level. awake
 * prepares the banner, music volume, hint, ad flag and bar, and starts Loading last because that
 * sequence reads the flag and the bar. Loading keeps its progress in the bar's own fill amount.
 */
#include "game/flow/load_game.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game/ads/ads_manager.h"
#include "game/ui/menu_script.h"
#include "game/ui/settings_keys.h"
#include "game/ui/settings_store.h"

namespace game {

void LoadGame::awake() {
  engine::scene::World& w = world();
  if (ADSManager::instance) ADSManager::instance->ShowBanner();
  audioSource = gameObject().getComponent<engine::audio::AudioSource>();
  if (auto* source = audioSource.get()) source->setVolume(settings::getFloat(w, SettingsKeys::kMusicVolume));
  ShowHint();
  adShown = false;
  if (auto* bar = progressBar.get()) bar->setFillAmount(0.0f);
  startSequence(Loading());
}

void LoadGame::ShowHint() {
  for (const engine::scene::ObjectRef& hint : hints)
    if (auto* o = hint.get()) o->setActive(false);
  hintIndex = world().random().range(0, int(hints.size()));
  // Also covers an empty list, for which no hint is shown.
  if (hintIndex < int(hints.size()))
    if (auto* o = hints[size_t(hintIndex)].get()) o->setActive(true);
}

void LoadGame::ShowCommercial() {
  adShown = true;
  if (ADSManager::instance) ADSManager::instance->ShowSimpleAd();
}

engine::scene::Sequence LoadGame::Loading() {
  engine::scene::World& w = world();
  engine::ui::Image* bar = progressBar.get();
  while (true) {
    const float fill = bar ? bar->fillAmount() : 1.0f;
    // Tested before the wait: without a bar the fill counts as 1, so the level loads at once and
    // the null bar is not used below.
    if (fill >= kFullFill) {
      if (ADSManager::instance) ADSManager::instance->HideBanner();
      w.loadScene(std::to_string(MenuScript::selectedLevel));
      co_return;
    }
    co_await engine::scene::waitSeconds(w.random().range(kMinWait, kMaxWait));
    bar->setFillAmount(bar->fillAmount() + w.random().range(kMinStep, kMaxStep));
    w.trace().write("loading", {{"fill", bar->fillAmount()}});
    if (!adShown && bar->fillAmount() >= kAdFill && !ADSManager::adsSwitchedOff) ShowCommercial();
  }
}

}  // namespace game
