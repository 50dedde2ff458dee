#pragma once
// The advertisement manager's object, as the boot scene carries it: "ADSManager"
// with the manager behaviour, its account values taken from the build settings. It
// survives every scene load; a second one built by a later scene takes itself out.

namespace engine::ads {
class LocalAdNetwork;
}
namespace engine::scene {
class GameObject;
class World;
}  // namespace engine::scene

namespace content {

/// Builds the manager's object in the scene being built (or at once during play).
engine::scene::GameObject& buildAdsManager(engine::scene::World& world);

/// Tells the local ad network which of the game's placements is which kind of ad,
/// as a real network's dashboard would know them.
void defineAdPlacements(engine::ads::LocalAdNetwork& network);

}  // namespace content
