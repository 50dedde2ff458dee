#pragma once
// A seeded generator (xoshiro128**): the same seed gives the same game.

#include <cstdint>

#include "engine/core/math.h"

namespace engine::core {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);

  uint32_t nextU32();
  /// Uniform float in [min, max], both ends included.
  float range(float min, float max);
  /// Uniform integer in [min, max), the upper end excluded; min when max <= min.
  int range(int min, int max);
  /// A uniform point inside the unit sphere.
  Vec3 insideUnitSphere();
  /// Uniform in [0, 1], both ends included.
  float value();

 private:
  uint32_t m_state[4] = {};
};

}  // namespace engine::core
