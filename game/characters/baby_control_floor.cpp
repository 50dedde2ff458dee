// The enemy's floor markers on the minimap, after every frame step, against the
// player's floor that the floor volumes keep on the minimap camera.

#include "game/characters/baby_control.h"
#include "game/characters/floor_markers.h"
#include "game/characters/minimap_script.h"

namespace game {

int BabyControl::playerFloor() { return MinimapScript::playerFloor; }

void BabyControl::FloorMarkerStep() {
  floorMarkerStep(world(), playerFloor(), floorIndex, markerAnchor, aboveMarker, belowMarker);
}

}  // namespace game
