#pragma once
// Weights of the clips of a blend from the value of its parameters. A 1-D blend
// goes linearly between neighbouring thresholds; a 2-D blend places each clip at a
// point of the plane of two float parameters and weighs them by gradient bands
// (freeform, Cartesian): each point's band falls from 1 at the point to 0 at each
// neighbour, along the line to it, and the weights are the bands normalised.
//
// Both give weights that are >= 0, sum to 1, change continuously with the
// parameters, give a clip the whole weight at its own place, and hold the nearest
// edge outside the points' range. Neither allocates.

#include <span>

#include "engine/core/math.h"

namespace engine::anim {

/// Most clips one blend may hold; a controller keeps the first this many.
inline constexpr int kMaxBlendMotions = 16;

/// `thresholds` ascending. Writes one weight per threshold into `weights` (same size).
void linearBlendWeights(std::span<const float> thresholds, float x, std::span<float> weights);

/// One weight per point into `weights` (same size). Points at the same place should
/// not happen (a controller drops the later one); if they do, they share its weight.
void freeformBlendWeights(std::span<const Vec2> points, Vec2 at, std::span<float> weights);

}  // namespace engine::anim
