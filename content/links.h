#pragma once
// The addresses the game opens: the game's page in the store (rate buttons of the
// menu and of a level) and the page of the maker's other apps. Settings of the build.

#include <string>

namespace content {

/// The game's details page in the store: an https address.
const std::string& storePageAddress();
/// The other-apps page; empty in this build, so the button asks for an empty address
/// and the platform refuses it with a log line.
const std::string& otherAppsAddress();

}  // namespace content
