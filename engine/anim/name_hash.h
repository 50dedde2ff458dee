#pragma once
// Hashes of parameter and state names. Game code computes them once and passes the
// integer (as it would pass a parameter id); the animator compares them without
// building strings.

#include <cstdint>
#include <string_view>

namespace engine::anim {

/// 32-bit FNV-1a of the bytes of `name`, as an int. Stable across runs and builds.
constexpr int nameHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= uint8_t(c);
    h *= 16777619u;
  }
  return int(h);
}

}  // namespace engine::anim
