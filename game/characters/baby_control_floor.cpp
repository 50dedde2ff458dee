// The enemy's floor markers on the minimap: after every frame step, the "above" marker
// shows at the anchor while the enemy is on a higher floor than the player, the
// "below" marker while it is on a lower one; on the same floor neither shows.

#include "engine/scene/game_object.h"
#include "game/characters/baby_control.h"

namespace game {

namespace {

void placeMarker(const engine::scene::ObjectRef& marker, const engine::scene::ObjectRef& anchor, bool shown) {
  engine::scene::GameObject* m = marker.get();
  if (!m) return;
  m->setActive(shown);
  if (!shown) return;
  if (engine::scene::GameObject* a = anchor.get()) m->transform().setPosition(a->transform().position());
}

}  // namespace

// The player's floor belongs to the minimap camera, which floor volumes tell; until
// the house has floor volumes the player counts as on the first floor.
int BabyControl::playerFloor() { return 1; }

void BabyControl::FloorMarkerStep() {
  const int playerOn = playerFloor();
  placeMarker(aboveMarker, markerAnchor, playerOn < floorIndex);
  placeMarker(belowMarker, markerAnchor, playerOn > floorIndex);
}

}  // namespace game
