#pragma once
// The enemy's side of the house's floors: the floor it is on (kept by the floor
// volumes) and the two minimap markers that say where it is while it is on another
// floor than the player, one for above, one for below.
//
// FloorMarkers holds the enemy's first four fields and runs the marker step after
// every frame's updates; the enemy's behaviour derives from it, so a floor volume
// finds the enemy's floor on the enemy's object or above it.

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace engine::scene {
class World;
}

namespace game {

/// Shows `aboveMarker` at the anchor while `enemyFloor` is above `playerFloor` and
/// hides it otherwise; the same for `belowMarker` below. Only the markers' positions
/// change. A marker that appears or goes is written to the trace ("marker").
void floorMarkerStep(engine::scene::World& world, int playerFloor, int enemyFloor,
                     const engine::scene::ObjectRef& markerAnchor, const engine::scene::ObjectRef& aboveMarker,
                     const engine::scene::ObjectRef& belowMarker);

class FloorMarkers : public engine::scene::Behaviour {
 public:
  int floorIndex = 1;                      ///< editor; then set by floor volumes
  engine::scene::ObjectRef markerAnchor;   ///< editor: where the markers stand
  engine::scene::ObjectRef aboveMarker;    ///< editor: shown while the enemy is higher
  engine::scene::ObjectRef belowMarker;    ///< editor: shown while the enemy is lower

  /// Against the player's floor (MinimapScript::playerFloor).
  void FloorMarkerStep();

 protected:
  void lateUpdate() override { FloorMarkerStep(); }
};

}  // namespace game
