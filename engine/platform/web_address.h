#pragma once
// Opening a web address in the user's browser.

#include <string_view>

namespace engine::platform {

/// True for an absolute http:// or https:// address with a host and no spaces or
/// control characters; anything else (file:, javascript:, a bare path) is refused.
bool isWebAddress(std::string_view address);

/// Hands `address` to the desktop's browser without a shell (the address is one
/// argument of xdg-open). @return false, with a log line, when the address is refused
/// or nothing could be started.
bool launchBrowser(std::string_view address);

}  // namespace engine::platform
