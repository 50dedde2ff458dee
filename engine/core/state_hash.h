#pragma once
// A hash of a run's state (positions, flags, settings) for telling two runs apart: FNV-1a
// over 64 bits, fed field by field with floats by their bits, so equal states give equal
// hashes on every machine with the same compiler and libraries, however many cores.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine::core {

class StateHash {
 public:
  void add(std::string_view bytes) {
    addInt(bytes.size());
    for (char c : bytes) mix(uint8_t(c));
  }
  void add(bool v) { mix(v ? 1 : 0); }
  void add(float v) { addInt(std::bit_cast<uint32_t>(v)); }
  void add(double v) { addInt(std::bit_cast<uint64_t>(v)); }
  void add(Vec3 v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  void add(Quat q) {
    add(q.x);
    add(q.y);
    add(q.z);
    add(q.w);
  }
  void addInt(uint64_t v) {
    for (int i = 0; i < 8; ++i) mix(uint8_t(v >> (8 * i)));
  }
  uint64_t value() const { return m_hash; }
  /// Sixteen hex digits (a JSON number would lose bits past 2^53).
  std::string hex() const {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(m_hash));
    return buf;
  }

 private:
  void mix(uint8_t byte) {
    m_hash ^= byte;
    m_hash *= 0x100000001b3ull;
  }
  uint64_t m_hash = 0xcbf29ce484222325ull;
};

}  // namespace engine::core
