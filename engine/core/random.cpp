/*
 * Expands a 64-bit seed into four state words and derives every number from nextU32(), so the same
 * seed and the same calls repeat the same sequence.
 */
#include "engine/core/random.h"

namespace engine::core {
namespace {
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::setSeed(uint64_t seed) {
  uint64_t s = seed;
  uint64_t a = splitmix(s), b = splitmix(s);
  m_state[0] = uint32_t(a);
  m_state[1] = uint32_t(a >> 32);
  m_state[2] = uint32_t(b);
  m_state[3] = uint32_t(b >> 32);
  // An all-zero state would stay zero for good, since the update only shifts, rotates and XORs.
  if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0) m_state[0] = 1;
}

uint32_t Random::nextU32() {
  uint32_t result = rotl(m_state[1] * 5, 7) * 9;
  uint32_t t = m_state[1] << 9;
  m_state[2] ^= m_state[0];
  m_state[3] ^= m_state[1];
  m_state[1] ^= m_state[2];
  m_state[0] ^= m_state[3];
  m_state[2] ^= t;
  m_state[3] = rotl(m_state[3], 11);
  return result;
}

float Random::value() {
  // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
  return float(nextU32() >> 8) / float((1u << 24) - 1);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max) {
  if (max <= min) return min;
  // The upper bound is exclusive, and 64-bit subtraction keeps a range such as INT_MIN to INT_MAX
  // from overflowing.
  uint32_t span = uint32_t(int64_t(max) - int64_t(min));
  // Rejection sampling keeps the distribution uniform.
  uint32_t limit = UINT32_MAX - UINT32_MAX % span;
  // The limit is a multiple of the span: for 6 it is 4294967292, so the top few values are drawn
  // again instead of favouring low remainders.
  uint32_t r;
  do r = nextU32();
  while (r >= limit);
  return int(int64_t(min) + int64_t(r % span));
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    // Points in the cube but outside the sphere are redrawn, so the number of draws varies; about
    // 52% are kept.
    Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine::core
