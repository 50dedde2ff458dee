#include "engine/physics/internal/capsule_advance.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

/// Bullet's convex cast stops once the gap is at most this (btContinuousConvexCollision).
constexpr float kStopGap = 0.001f;
/// ...and gives up after this many advances.
constexpr int kMaxAdvances = 64;
/// Closer than this the cores are taken to meet.
constexpr float kCoresMeet = 1e-6f;

bool upright(const btMatrix3x3& basis) {
  const btVector3 up = basis.getColumn(1);
  return std::fabs(up.x()) < 1e-5f && std::fabs(up.z()) < 1e-5f;  // either way up: our shapes are symmetric
}

/// Two upright ranges [a0, a1] (the capsule's) and [b0, b1]: the heights of the closest
/// points, the middle of the overlap when they overlap.
void closestHeights(float a0, float a1, float b0, float b1, float& ya, float& yb) {
  if (a0 > b1) {
    ya = a0;
    yb = b1;
  } else if (a1 < b0) {
    ya = a1;
    yb = b0;
  } else {
    ya = yb = 0.5f * (std::max(a0, b0) + std::min(a1, b1));
  }
}

/// From the cores' closest points (`onCapsule`, `onShape`, world), the gap less both
/// margins (`rounding`: the capsule's radius plus the shape's margin).
GapResult finish(const btVector3& onCapsule, const btVector3& onShape, float radius, float shapeMargin,
                 CoreGap& out) {
  const btVector3 v = onCapsule - onShape;
  const float core = v.length();
  if (core < kCoresMeet) return GapResult::CoresMeet;
  out.normal = v / core;
  out.distance = core - radius - shapeMargin;
  out.point = onShape + out.normal * shapeMargin;
  return GapResult::Measured;
}

}  // namespace

GapResult uprightCapsuleGap(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                            float radius, float halfHeight, CoreGap& out) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      if (!upright(pose.getBasis())) return GapResult::Unsupported;
      const auto& box = static_cast<const btBoxShape&>(shape);
      const float m = box.getMargin();
      const btVector3 core = box.getHalfExtentsWithMargin() - btVector3(m, m, m);
      // In the box's frame the capsule's segment is still upright.
      const btVector3 p = pose.invXform(center);
      float ya = 0, yb = 0;
      closestHeights(p.y() - halfHeight, p.y() + halfHeight, -core.y(), core.y(), ya, yb);
      const btVector3 onShape(std::clamp(p.x(), -core.x(), core.x()), yb, std::clamp(p.z(), -core.z(), core.z()));
      const GapResult r = finish(btVector3(p.x(), ya, p.z()), onShape, radius, m, out);
      if (r != GapResult::Measured) return r;
      out.normal = pose.getBasis() * out.normal;
      out.point = pose * out.point;
      return r;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btVector3& c = pose.getOrigin();
      const float y = std::clamp(c.y(), center.y() - halfHeight, center.y() + halfHeight);
      return finish(btVector3(center.x(), y, center.z()), c,
                    radius, static_cast<const btSphereShape&>(shape).getRadius(), out);
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(shape);
      if (cap.getUpAxis() != 1 || !upright(pose.getBasis())) return GapResult::Unsupported;
      const btVector3& c = pose.getOrigin();
      const float h = cap.getHalfHeight();
      float ya = 0, yb = 0;
      closestHeights(center.y() - halfHeight, center.y() + halfHeight, c.y() - h, c.y() + h, ya, yb);
      return finish(btVector3(center.x(), ya, center.z()), btVector3(c.x(), yb, c.z()), radius, cap.getRadius(),
                    out);
    }
    default:
      return GapResult::Unsupported;
  }
}

CastResult advanceUprightCapsule(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                                 const btVector3& motion, float radius, float halfHeight, CastHit& out) {
  CoreGap gap;
  if (uprightCapsuleGap(shape, pose, from, radius, halfHeight, gap) != GapResult::Measured)
    return CastResult::Unsupported;
  // The shape's motion relative to the capsule, as Bullet takes it.
  const btVector3 approach = -motion;
  float lambda = 0, last = 0;
  int advances = 0;
  if (approach.dot(gap.normal) <= SIMD_EPSILON) return CastResult::Miss;
  while (gap.distance > kStopGap) {
    const float speed = approach.dot(gap.normal);
    if (speed <= SIMD_EPSILON) return CastResult::Miss;
    lambda += gap.distance / speed;
    if (lambda > 1 || lambda < 0 || lambda <= last) return CastResult::Miss;
    last = lambda;
    if (uprightCapsuleGap(shape, pose, from + motion * lambda, radius, halfHeight, gap) != GapResult::Measured)
      return CastResult::Unsupported;
    if (++advances > kMaxAdvances) return CastResult::Miss;
  }
  out.t = lambda;
  out.normal = gap.normal;
  out.point = gap.point;
  out.childIndex = -1;
  return CastResult::Hit;
}

}  // namespace engine::physics
