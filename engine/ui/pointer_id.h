#pragma once
#include <climits>

namespace engine::ui {
/// The pointer id widgets hold while no pointer is theirs (real ids are never this).
inline constexpr int kNoPointer = INT_MIN;
}  // namespace engine::ui
