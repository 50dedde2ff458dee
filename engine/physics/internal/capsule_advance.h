#pragma once
// Inside engine/physics only: Bullet's convex cast of an upright capsule (or a sphere),
// done with exact distances. Bullet casts by conservative advancement: it measures the
// gap to the shape with its general distance solver, moves along the sweep by the gap
// over the speed of approach, measures again, and stops once the gap is at most 1 mm.
// On a flat face the first move lands on contact; on a rounded edge (a step's nose, which
// every box's margin rounds) each move falls short of the last, so the cast ends up to a
// few millimetres short of touching. The controller's skin and step rules were tuned on
// those answers, so this cast takes the same steps with an exact gap: it stops where
// Bullet's stops, at a fraction of the cost of Bullet's solver.

#include <btBulletCollisionCommon.h>

#include "engine/physics/internal/analytic_casts.h"

namespace engine::physics {

/// The gap between an upright capsule (a segment of `halfHeight` each way along world y,
/// grown by `radius`; a sphere when halfHeight is 0) and one shape, as Bullet's distance
/// solver measures it: between the two shapes' cores, less both margins.
struct CoreGap {
  float distance = 0;  ///< metres between the rounded surfaces; below 0 when they overlap
  btVector3 normal;    ///< unit, from the shape towards the capsule
  btVector3 point;     ///< on the shape's rounded surface
};

enum class GapResult { Measured, Unsupported, CoresMeet };

/// Supports boxes and capsules whose local y stays upright, and spheres. CoresMeet when
/// the cores themselves touch (Bullet then solves for penetration depth instead).
GapResult uprightCapsuleGap(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                            float radius, float halfHeight, CoreGap& out);

/// Bullet's cast of the capsule centred at `from` moving by `motion` (the whole sweep)
/// against one primitive: Hit with `out.t` the fraction of the sweep it stopped at, the
/// last normal and point measured; Miss where Bullet gives no hit; Unsupported for shapes
/// uprightCapsuleGap cannot measure, and when the cores meet on the way.
CastResult advanceUprightCapsule(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                                 const btVector3& motion, float radius, float halfHeight, CastHit& out);

}  // namespace engine::physics
