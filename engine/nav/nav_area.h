#pragma once
// Navigation areas: every walkable triangle of the level carries an area index, and
// queries take a mask of the areas they may use (bit i = area i). A doorway can carry
// an area of its own, so a query can leave a door out without rebuilding the mesh.

#include <cstdint>

namespace engine::nav {

/// Ordinary floor: what "area mask 1" selects.
inline constexpr uint8_t kWalkableArea = 0;
/// Blocks like any solid but is never walked on (furniture tops, wall tops).
inline constexpr uint8_t kNotWalkableArea = 1;
/// Areas 0 to kMaxAreas - 1 exist; higher indices are rejected by the build.
inline constexpr int kMaxAreas = 16;
inline constexpr uint32_t kAllAreas = 0xFFFFFFFFu;

constexpr uint32_t areaBit(uint8_t area) { return area < kMaxAreas ? 1u << area : 0u; }

}  // namespace engine::nav
