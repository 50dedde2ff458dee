/*
 * Reads the store page and other-apps addresses from the world's build settings, handing them on
 * unchanged.
 */
#include "content/links.h"

#include "content/build_settings.h"

namespace content {

const std::string& storePageAddress(const engine::scene::World& world) { return buildSettings(world).storePage; }

const std::string& otherAppsAddress(const engine::scene::World& world) { return buildSettings(world).otherAppsUrl; }

}  // namespace content
