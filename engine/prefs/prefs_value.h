#pragma once
// Internal to engine/prefs: one stored value and the map that holds them.

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::prefs::detail {

enum class ValueType : uint8_t { Int, Float };

/// An int32 or the bits of a float. Equality is on the bits, so writing -0.0f over 0.0f
/// is a change and writing the same NaN again is not.
struct StoredValue {
  ValueType type = ValueType::Int;
  uint32_t bits = 0;

  static StoredValue fromInt(int32_t v) { return {ValueType::Int, std::bit_cast<uint32_t>(v)}; }
  static StoredValue fromFloat(float v) { return {ValueType::Float, std::bit_cast<uint32_t>(v)}; }
  int32_t asInt() const { return std::bit_cast<int32_t>(bits); }
  float asFloat() const { return std::bit_cast<float>(bits); }
  bool operator==(const StoredValue&) const = default;
};

/// Lets the maps be searched with a string_view without building a std::string.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

using ValueMap = std::unordered_map<std::string, StoredValue, StringHash, std::equal_to<>>;

}  // namespace engine::prefs::detail
