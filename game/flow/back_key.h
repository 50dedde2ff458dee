#pragma once
// The device's back key is the key named "escape".

#include "engine/input/input.h"

namespace game {

inline constexpr engine::input::Key kBackKey = engine::input::Key::Escape;

}  // namespace game
