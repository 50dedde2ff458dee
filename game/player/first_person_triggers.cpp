// What the player meets by walking into trigger volumes: items that go into the
// inventory (key, activation and deactivation items, loot), zones that offer the
// activate and deactivate buttons, the "Home" zone of the loot levels, hiding places
// and donuts; then eating, activating and deactivating.

#include <charconv>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/player/first_person_controller.h"
#include "game/player/hide_camera.h"
#include "game/ui/ui_control_script.h"

namespace game {

namespace {

using engine::scene::setShown;

using engine::scene::GameObject;
using engine::scene::ObjectRef;

/// Game seconds a collected item stays in view before it goes.
constexpr float kKeyLifetime = 0.3f;
constexpr float kItemLifetime = 0.4f;
/// Seconds from activating (or from the end scene starting) to the win.
constexpr float kActivationTime = 10.0f;
constexpr float kEndSceneTime = 10.0f;
/// Stamina a donut gives back; it may pass the maximum until the next frame clamps it.
constexpr float kDonutStamina = 25.0f;

/// The loot levels, won by bringing the loot into "Home".
bool isLootLevel(int level) {
  return level == 4 || level == 7 || level == 8 || level == 9 || level == 10 || level == 14;
}

}  // namespace

// --- entering and leaving trigger volumes ----------------------------------------------

void FirstPersonController::onTriggerEnter(GameObject& other) {
  engine::scene::World& w = world();
  UIControlScript* hud = m_Hud.get();
  const std::string& name = other.name();

  // Each test runs on every volume, in this order.
  if (name == "Bed") {
    if (hud) setShown(hud->hideButton, true);
    // A bed without a hiding view leaves no hiding place: Hide then does nothing.
    hidingPlace = other.getComponent<HideCamera>();
  }
  if (name == "Key") {
    w.destroy(other, kKeyLifetime);
    if (hud) setShown(hud->keyIcon, true);
    m_HasKey = true;
    w.trace().write("item", {{"name", name}});
  }
  if (name == "ItemForActivate") {
    m_HasActivationItem = true;
    w.destroy(other, kItemLifetime);
    if (hud) setShown(hud->itemIcon, true);
    w.trace().write("item", {{"name", name}});
  }
  if (name == "ItemForDisactivate") {
    m_HasDeactivationItem = true;
    w.destroy(other, kItemLifetime);
    if (hud) setShown(hud->itemIcon, true);
    w.trace().write("item", {{"name", name}});
  }
  if (name == "Loot") {
    w.destroy(other, kItemLifetime);
    m_HasLoot = true;
    if (hud) setShown(hud->itemIcon, true);
    w.trace().write("item", {{"name", name}});
  }
  if (name == "ActivateObj" && !m_ObjectActivated && m_HasActivationItem && hud) setShown(hud->activateButton, true);
  if (name == "DisActivateObj" && !m_ObjectDeactivated && m_HasDeactivationItem && hud)
    setShown(hud->deactivateButton, true);
  if (name == "Home" && isLootLevel(levelNumber) && m_HasLoot) {
    w.trace().write("home");
    WinGame();
  }
  if (other.compareTag("Donut")) {
    donutCount += 1;
    w.destroy(other);
    if (hud) setShown(hud->donutButton, true);
    showDonutCount();
    w.trace().write("item", {{"name", "Donut"}});
  }
}

void FirstPersonController::onTriggerExit(GameObject& other) {
  UIControlScript* hud = m_Hud.get();
  const std::string& name = other.name();
  if (name == "ActivateObj" && hud) setShown(hud->activateButton, false);
  if (name == "DisActivateObj" && hud) setShown(hud->deactivateButton, false);
  // Leaving while hidden changes nothing: UnHide must find the place it hid in.
  if (name == "Bed" && !isHidden) {
    if (hud) setShown(hud->hideButton, false);
    hidingPlace.reset();
  }
}

// --- food ----------------------------------------------------------------------------------

void FirstPersonController::EatFood() {
  if (donutCount >= 1) {
    donutCount -= 1;
    stamina += kDonutStamina;
    playOnce(eatSound);
  }
  showDonutCount();
  if (donutCount <= 0) {
    if (UIControlScript* hud = m_Hud.get()) {
      setShown(hud->donutButton, false);
      if (engine::ui::Label* text = hud->donutCountText.get()) text->setText("");
    }
  }
}

void FirstPersonController::showDonutCount() {
  UIControlScript* hud = m_Hud.get();
  engine::ui::Label* text = hud ? hud->donutCountText.get() : nullptr;
  if (!text) return;
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, donutCount).ptr;
  text->setText(std::string_view(digits, size_t(end - digits)));
}

// --- activating and deactivating -----------------------------------------------------------

void FirstPersonController::ActivateObject() {
  m_ObjectActivated = true;
  world().trace().write("activate");
  startSequence(ActivationSequence());
  if (UIControlScript* hud = m_Hud.get()) setShown(hud->activateButton, false);
}

engine::scene::Sequence FirstPersonController::ActivationSequence() {
  setShown(activationTarget, true);
  co_await engine::scene::waitSeconds(kActivationTime);
  // A player caught while the activation ran has lost: no win over the game-over window.
  if (!gameOver) WinGame();
  setShown(activationTarget, false);
}

void FirstPersonController::DisActivateObject() {
  setShown(deactivationTarget, false);
  m_ObjectDeactivated = true;
  world().trace().write("deactivate");
  if (UIControlScript* hud = m_Hud.get()) setShown(hud->deactivateButton, false);
  if (levelNumber == 2 || levelNumber == 3 || levelNumber == 13) WinGame();
  else if (levelNumber == 15) startSequence(EndSceneSequence());
}

engine::scene::Sequence FirstPersonController::EndSceneSequence() {
  setShown(endSceneObject, true);
  world().trace().write("end_scene");
  if (UIControlScript* hud = m_Hud.get()) {
    setShown(hud->hudControl4, false);
    setShown(hud->hudControl5, false);
    setShown(hud->hudControl6, false);
    setShown(hud->hudControl1, false);
    setShown(hud->hudControl2, false);
    setShown(hud->hudControl3, false);
  }
  co_await engine::scene::waitSeconds(kEndSceneTime);
  if (!gameOver) WinGame();
}

}  // namespace game
