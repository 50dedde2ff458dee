#pragma once
// The enemy's floor markers on the minimap: the "above" marker shows at the anchor
// while the enemy is on a higher floor than the player, the "below" marker while it is
// on a lower one; on the same floor neither shows. The enemy runs this step after
// every frame's updates (BabyControl::FloorMarkerStep).

#include "engine/scene/object_ref.h"

namespace engine::scene {
class World;
}

namespace game {

/// Shows `aboveMarker` at the anchor while `enemyFloor` is above `playerFloor` and
/// hides it otherwise; the same for `belowMarker` below. How many floors apart plays
/// no part. Only the markers' positions change. A marker that appears or goes is
/// written to the trace ("marker").
void floorMarkerStep(engine::scene::World& world, int playerFloor, int enemyFloor,
                     const engine::scene::ObjectRef& markerAnchor, const engine::scene::ObjectRef& aboveMarker,
                     const engine::scene::ObjectRef& belowMarker);

}  // namespace game
