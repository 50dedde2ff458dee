#pragma once
// The addresses the game opens: the game's page in the store (rate buttons of the
// menu and of a level) and the page of the maker's other apps. Settings of the build
// (content/build_settings.json); empty when the file lacks them or they are malformed,
// so the button asks for an empty address and the platform refuses it with a log line.

#include <string>

namespace engine::scene {
class World;
}

namespace content {

/// The game's details page in the store: an https address.
const std::string& storePageAddress(const engine::scene::World& world);
/// The other-apps page: an https address.
const std::string& otherAppsAddress(const engine::scene::World& world);

}  // namespace content
