#pragma once
// Inside engine/physics only: exact ray and sphere casts against the primitive shapes
// we build (boxes, spheres, upright capsules, compounds of those). Bullet answers
// these with a general convex cast that costs microseconds per shape, and tens of
// microseconds when the cast starts inside a capsule; these cost tens of nanoseconds.
// A cast that starts inside (or, for spheres, touching) a shape does not hit it.

#include <btBulletCollisionCommon.h>

namespace engine::physics {

struct CastHit {
  float t = 0;          ///< distance along the unit direction
  btVector3 normal;     ///< world, unit
  btVector3 point;      ///< world point of contact
  int childIndex = -1;  ///< compound child, or -1
};

enum class CastResult { Miss, Hit, StartsInside, Unsupported };

/// Casts a sphere of `radius` (0 for a ray) from `origin` along unit `dir`, up to maxT.
CastResult castShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                     const btVector3& dir, float radius, float maxT, CastHit& out);

}  // namespace engine::physics
