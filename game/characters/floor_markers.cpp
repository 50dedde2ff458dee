/*
 * Compares two floor numbers and passes the result for each marker to placeMarker, which moves and
 * switches it. With the player on 1 and the enemy on 3, "above" shows and "below" hides.
 */
#include "game/characters/floor_markers.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace game {
namespace {

using engine::scene::GameObject;
using engine::scene::ObjectRef;

void placeMarker(engine::scene::World& world, const char* which, bool show, const ObjectRef& marker,
                 const ObjectRef& anchor) {
  GameObject* m = marker.get();
  if (!m) return;
  if (show) {
    if (const GameObject* a = anchor.get()) m->transform().setPosition(a->transform().position());
  }
  // Comes after the move, so a marker already showing keeps tracking the anchor, while activation
  // and the trace happen only on a change.
  if (m->activeSelf() == show) return;
  m->setActive(show);
  world.trace().write("marker", {{"which", which}, {"shown", show}});
}

}  // namespace

void floorMarkerStep(engine::scene::World& world, int playerFloor, int enemyFloor, const ObjectRef& markerAnchor,
                     const ObjectRef& aboveMarker, const ObjectRef& belowMarker) {
  // How many floors apart plays no part, only which way.
  placeMarker(world, "above", playerFloor < enemyFloor, aboveMarker, markerAnchor);
  placeMarker(world, "below", playerFloor > enemyFloor, belowMarker, markerAnchor);
}

}  // namespace game
