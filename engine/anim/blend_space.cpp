#include "engine/anim/blend_space.h"

#include <algorithm>

namespace engine::anim {

void linearBlendWeights(std::span<const float> thresholds, float x, std::span<float> weights) {
  std::fill(weights.begin(), weights.end(), 0.0f);
  const size_t n = std::min(thresholds.size(), weights.size());
  if (n == 0) return;
  if (x <= thresholds[0]) {
    weights[0] = 1;
    return;
  }
  if (x >= thresholds[n - 1]) {
    weights[n - 1] = 1;
    return;
  }
  size_t i = 0;
  while (i + 2 < n && x >= thresholds[i + 1]) ++i;
  const float span = thresholds[i + 1] - thresholds[i];
  const float u = span > 0 ? (x - thresholds[i]) / span : 1.0f;
  weights[i] = 1 - u;
  weights[i + 1] = u;
}

void freeformBlendWeights(std::span<const Vec2> points, Vec2 at, std::span<float> weights) {
  std::fill(weights.begin(), weights.end(), 0.0f);
  const size_t n = std::min(points.size(), weights.size());
  if (n == 0) return;
  // The band of point i at `at`: the least, over every other point j, of how far
  // `at` still is from j along the line from i to j (1 at i, 0 at j's end).
  // The point nearest to `at` always keeps a band of at least 1/2, so the sum
  // never vanishes and the normalised weights stay continuous.
  float sum = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 fromI = at - points[i];
    float band = 1;
    for (size_t j = 0; j < n && band > 0; ++j) {
      const Vec2 ij = points[j] - points[i];
      const float length2 = glm::dot(ij, ij);
      if (j == i || length2 <= 0) continue;
      band = std::min(band, 1 - glm::dot(fromI, ij) / length2);
    }
    weights[i] = std::max(band, 0.0f);
    sum += weights[i];
  }
  if (sum <= 0) {  // cannot happen (see above); keep the weights a partition anyway
    weights[0] = 1;
    return;
  }
  for (size_t i = 0; i < n; ++i) weights[i] /= sum;
}

}  // namespace engine::anim
