// Roaming and the voice: the enemy walks from roam point to roam point, pausing a
// random while at each before it draws the next, and its sound plays over and over
// while it moves.

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/characters/baby_control.h"
#include "game/ui/settings_keys.h"
#include "game/ui/settings_store.h"

namespace game {

void BabyControl::MoveSoundStep() {
  engine::audio::AudioSource* source = moveSoundSource.get();
  if (!source) return;
  // A clip that ends while the enemy moves starts again; one that plays when the
  // enemy stops runs to its end.
  if (double(agentSpeed()) > kMoveSoundSpeed && !source->isPlaying()) {
    source->setClip(moveClip);
    source->play();
  }
}

void BabyControl::RoamingStep() {
  if (isFollowing || isDizzy) return;
  if (roamPoints.empty()) return;
  if (roamIndex < 0 || roamIndex >= int(roamPoints.size())) return;
  engine::scene::GameObject* point = roamPoints[size_t(roamIndex)].get();
  if (!point) return;  // a destroyed point gives no destination
  const engine::Vec3 target = point->transform().position();
  if (!isWaiting) {
    if (engine::nav::NavAgent* agent = navAgent.get()) agent->setDestination(target);
    setWalkSpeed(agentSpeed());
  }
  if (glm::distance(target, transform().position()) < kRoamArrival && !isWaiting) {
    setWalkSpeed(0);
    startSequence(RoamPauseSequence());
  }
}

engine::scene::Sequence BabyControl::RoamPauseSequence() {
  isWaiting = true;
  if (engine::audio::AudioSource* source = moveSoundSource.get())
    source->setVolume(settings::getFloat(world(), SettingsKeys::kVolume));
  const float pause = world().random().range(kPauseMinSeconds, kPauseMaxSeconds);
  co_await engine::scene::waitSeconds(pause);
  roamIndex = world().random().range(0, int(roamPoints.size()));
  world().trace().write("roam", {{"index", roamIndex}});
  isWaiting = false;
}

}  // namespace game
