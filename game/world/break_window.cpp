/*
 * Set-up takes the first two children as the intact and the broken pane and hides the broken one.
 * A falling object tagged "Pick" that enters the trigger then swaps the two, starts the sound and
 * queues the broken pane for destruction. The isBroken flag keeps later entries from running the
 * sequence again.
 */
#include "game/world/break_window.h"

#include "engine/physics/rigidbody.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/ui/settings_keys.h"

namespace game {

void BreakWindow::awake() {
  engine::scene::Transform& t = transform();
  if (t.childCount() > 0) intactPane = t.child(0)->gameObject().ref();
  if (t.childCount() > 1) brokenPieces = t.child(1)->gameObject().ref();
  engine::scene::setShown(brokenPieces, false);
}

void BreakWindow::onTriggerEnter(engine::scene::GameObject& other) {
  if (!other.compareTag("Pick") || isBroken) return;
  // Carried objects float (their gravity is off); only a dropped or thrown one falls.
  auto* body = other.getComponent<engine::physics::Rigidbody>();
  if (!body || !body->useGravity()) return;

  engine::scene::setShown(intactPane, false);
  auto& source = gameObject().addComponent<engine::audio::AudioSource>();
  breakSource = &source;
  auto* prefs = world().service<engine::prefs::Preferences>();
  // Without a preferences service the sound plays at full volume.
  source.setVolume(prefs ? prefs->getFloat(SettingsKeys::kVolume) : 1.0f);
  source.setClip(breakClip);
  source.play();
  isBroken = true;
  engine::scene::setShown(brokenPieces, true);
  // A window with fewer than two children leaves awake with no broken pane assigned, so the
  // reference is resolved before use.
  if (engine::scene::GameObject* glass = brokenPieces.get()) world().destroy(*glass, kBrokenGlassLifetime);
  world().trace().write("window_broken", {{"name", gameObject().name()}});
}

}  // namespace game
