// The two ends of a level: the win (progress stored, win window after a delay) and
// the catch (controls gone, catch sound, game-over window after a delay).

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/player/first_person_controller.h"
#include "game/ui/settings_keys.h"
#include "game/ui/settings_store.h"
#include "game/ui/ui_control_script.h"

namespace game {

namespace {

/// Seconds from the win to its window: longer on the levels with an end scene.
constexpr float kWinWindowDelay = 5.0f;
constexpr float kLongWinWindowDelay = 10.0f;
/// Seconds from the catch to the game-over window.
constexpr float kGameOverWindowDelay = 3.5f;

void hide(const engine::scene::ObjectRef& ref) {
  if (engine::scene::GameObject* o = ref.get()) o->setActive(false);
}

}  // namespace

void FirstPersonController::WinGame() {
  engine::scene::World& w = world();
  levelWon = true;
  w.trace().write("win", {{"level", levelNumber}});
  // Progress only grows.
  if (settings::getInt(w, SettingsKeys::kCompletedLevels) < levelNumber)
    settings::setInt(w, SettingsKeys::kCompletedLevels, levelNumber);
  const bool longDelay = levelNumber == 6 || levelNumber == 12;
  startSequence(WinWindowDelay(longDelay ? kLongWinWindowDelay : kWinWindowDelay));
}

engine::scene::Sequence FirstPersonController::WinWindowDelay(float seconds) {
  co_await engine::scene::waitSeconds(seconds);
  if (UIControlScript* hud = m_Hud.get()) setWindowShown(world(), hud->winWindow, "win", true);
}

void FirstPersonController::GameOver() { startSequence(GameOverSequence()); }

engine::scene::Sequence FirstPersonController::GameOverSequence() {
  gameOver = true;
  world().trace().write("game_over");
  if (UIControlScript* hud = m_Hud.get()) {
    hide(hud->hudControl4);
    hide(hud->hudControl5);
    hide(hud->hudControl6);
    hide(hud->hudControl7);
    hide(hud->hudControl1);
    hide(hud->hudControl2);
    hide(hud->hudControl3);
  }
  if (m_IsCarrying) hide(m_AimedObject);
  playOnce(caughtSound);
  co_await engine::scene::waitSeconds(kGameOverWindowDelay);
  if (UIControlScript* hud = m_Hud.get()) setWindowShown(world(), hud->gameOverWindow, "gameover", true);
}

}  // namespace game
