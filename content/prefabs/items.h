#pragma once
// Loose things of the house. Pick objects are carried and thrown by the player: tag
// "Pick", a collider that ordinary rays hit, a body. The key and the donuts are
// trigger volumes that the player collects by walking into them: the key by its
// object name "Key", donuts by their tag "Donut". Hiding places are volumes named
// "Bed" with a view to hide in.

#include <string>

#include "content/level_data.h"
#include "content/palette.h"

namespace engine::scene {
class GameObject;
class World;
}  // namespace engine::scene

namespace content {

/// A loose object that can be carried and thrown (shape box, sphere or cylinder).
engine::scene::GameObject& buildPickObject(engine::scene::World& world, Palette& palette, const LevelItem& item);
/// The key lying at `position` (on the floor): a trigger volume named "Key" that the
/// player's capsule meets when walking over it, with the key drawn inside.
engine::scene::GameObject& buildKey(engine::scene::World& world, Palette& palette, engine::Vec3 position, float yaw = 0);
/// A donut (stamina food) floating at `position`: trigger volume tagged "Donut".
engine::scene::GameObject& buildDonut(engine::scene::World& world, Palette& palette, engine::Vec3 position);
/// A plain trigger volume named `name` (loot, activation items, zones) with an
/// optional visible box of `material` inside.
engine::scene::GameObject& buildTriggerItem(engine::scene::World& world, Palette& palette, const LevelItem& item);

/// A hiding place: a trigger volume named "Bed" of `item.size` (not turned) standing
/// on the floor at `item.position` beside a bed, carrying the hiding camera; its first
/// child is the hiding view, a camera low at that spot facing `item.yaw`, drawn over
/// the player's own while the player hides. The bed itself is a box of the house.
engine::scene::GameObject& buildBed(engine::scene::World& world, const LevelItem& item);

/// Builds one item of level data by its kind: "pick", "key", "donut", "bed"; any other
/// kind becomes a trigger item named by the item (or its kind).
engine::scene::GameObject& buildItem(engine::scene::World& world, Palette& palette, const LevelItem& item);

}  // namespace content
