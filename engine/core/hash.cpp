/*
 * Folds input into one 64-bit state a word at a time; value() then mixes in the total length and
 * scrambles a copy, so hashing can continue afterwards.
 */
#include "engine/core/hash.h"

#include <cstring>

namespace engine::core {
namespace {

constexpr uint64_t kMulA = 0x9fb21c651e98df25ull;
constexpr uint64_t kMulB = 0xc2b2ae3d27d4eb4full;

uint64_t mix(uint64_t h, uint64_t word) {
  h ^= word * kMulB;
  h = (h << 31) | (h >> 33);
  return h * kMulA;
}

}  // namespace

Hasher& Hasher::bytes(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  m_length += size;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    m_state = mix(m_state, w);
  }
  if (i < size) {
    uint64_t w = 0;
    std::memcpy(&w, p + i, size - i);
    // The tail's byte count, 1 to 7, goes into the top byte, so a zero-padded tail differs from
    // one with real zeros.
    m_state = mix(m_state, w ^ (uint64_t(size - i) << 56));
  }
  return *this;
}

uint64_t Hasher::value() const {
  uint64_t h = mix(m_state, m_length);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= kMulB;
  h ^= h >> 33;
  return h;
}

}  // namespace engine::core
