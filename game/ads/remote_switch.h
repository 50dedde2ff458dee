#pragma once
// The remote advertisement switch document as the ad manager reads it: what a body
// says, and the body as it may go into the log. Plain text in, no state.

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

enum class SwitchAnswer {
  Break,  ///< empty, or an HTML page (a portal's or a server's error page): no answer
  Off,    ///< exactly "off": the interstitials are switched off for the run
  On,     ///< anything else: they stay on
};

/// What the document's body says.
SwitchAnswer readSwitchBody(std::string_view body);

/// The body as it may go into the log: at most `maxShown` bytes, line ends and other
/// control bytes written out (\n, \r, \t, \xNN), so a remote document cannot forge log
/// lines; a longer body ends in "... (N bytes)".
std::string loggableSwitchBody(std::string_view body, size_t maxShown);

}  // namespace game
