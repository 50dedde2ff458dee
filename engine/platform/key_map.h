#pragma once
// Internal: SDL scancodes to the engine's keys (by position on the keyboard, so the
// movement keys stay where they are on any layout).

#include "engine/input/input.h"

namespace engine::platform::detail {

/// Key::None for keys the game does not use.
input::Key keyFromScancode(int scancode);

}  // namespace engine::platform::detail
