#pragma once
// A fast 64-bit hash of bytes, for cache keys and checksums (not for security): eight
// bytes a step, mixed so that any changed, missing or moved byte changes the result.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace engine::core {

class Hasher {
 public:
  explicit Hasher(uint64_t seed = 0x9e3779b97f4a7c15ull) : m_state(seed) {}
  Hasher& bytes(const void* data, size_t size);
  Hasher& text(std::string_view s) { return u64(s.size()).bytes(s.data(), s.size()); }
  Hasher& u64(uint64_t v) { return bytes(&v, sizeof v); }
  Hasher& f32(float v) { return bytes(&v, sizeof v); }
  template <class T>
  Hasher& span(std::span<const T> s) {
    return u64(s.size()).bytes(s.data(), s.size_bytes());
  }
  uint64_t value() const;

 private:
  uint64_t m_state;
  uint64_t m_length = 0;
};

inline uint64_t hashBytes(const void* data, size_t size) { return Hasher().bytes(data, size).value(); }

}  // namespace engine::core
